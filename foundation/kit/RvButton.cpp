#include "foundation/kit/RvButton.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/promise/Promise.h"
#include "engine/services/OrvanePlume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/kit/OrvanePlumeMediator.h"

#include <utility>
#include <vector>

namespace Orvane::Kit {

namespace {

OrvanePlumeMediator& RequireMediator(const RvButton& button) {
    OrvanePlumeMediator* mediator = OrvanePlumeMediator::Instance();
    if (mediator == nullptr) {
        throw engine::ReferenceError(button.Describe() + ": there is no OrvanePlumeMediator in the loaded scenes");
    }
    return *mediator;
}

} // namespace

void RvButton::SetText(std::string caption) { text->SetText(std::move(caption)); }

// The waiting state. The spinner is rewound with its object switched on as well, so a spinner
// switched off by an earlier ready state can run its per-frame check again; otherwise its
// out-animation would never resolve and the icon would stay hidden once a video loads.
void RvButton::ShowWaiting() {
    rvDisabledOverlay->Rewind(true);
    rvSpinner->Rewind(true);
    rvIconImage->Owner().SetActive(false);
}

void RvButton::OnEnable() {
    OrvanePlumeMediator& mediator = RequireMediator(*this);
    if (mediator.IsRewardedVideoAvailable()) {
        rvDisabledOverlay->Owner().SetActive(false);
        rvSpinner->Owner().SetActive(false);
        rvIconImage->Owner().SetActive(true);
    } else {
        ShowWaiting();
    }
    mediator.SubscribeOnRewardedVideoLoaded(this, &RvButton::OnRewardedVideoLoaded);
}

void RvButton::OnDisable() {
    // Without a mediator (it went first, at shutdown) the handler is dropped from the SDK event
    // it was added to, so a disabled button never hears a load report.
    if (OrvanePlumeMediator* mediator = OrvanePlumeMediator::Instance()) {
        mediator->UnSubscribeOnRewardedVideoLoaded(this, &RvButton::OnRewardedVideoLoaded);
    } else {
        engine::OrvanePlume::UnsubscribeOnRewardedVideoLoaded(this, &RvButton::OnRewardedVideoLoaded);
    }
}

void RvButton::OnRewardedVideoLoaded(bool isRewardedVideoLoaded) {
    if (!isRewardedVideoLoaded) {
        ShowWaiting();
        return;
    }
    std::vector<engine::Promise<>> outro;
    outro.push_back(rvSpinner->Play(true, true));
    outro.push_back(rvDisabledOverlay->Play(true, true));
    engine::Ref<RvButton> self(this);
    engine::Promise<>::All(outro).Then([self] {
        if (RvButton* live = self.Get()) live->rvIconImage->Owner().SetActive(true);
    });
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::RvButton, "Orvane.Kit.RvButton", engine::Component, FIELD(rvDisabledOverlay),
            FIELD(rvIconImage), FIELD(rvSpinner), FIELD(text), FIELD(button), FIELD(currencyIcon));
