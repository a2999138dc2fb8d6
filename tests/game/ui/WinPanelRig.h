#pragma once

#include "engine/core/Find.h"
#include "game/ui/InGameBadgeCollector.h"

// The shipped UI (Shell/UI, with the win panel's template) in the small game scene of the
// panel-manager tests, the shipped store when asked, and helpers to win a run, stop the pin
// and step until the panels move on.

#include "../flow/GameManagerRig.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/utilities/AutoAnimation.h"
#include "foundation/utilities/DynamicSettings.h"
#include "foundation/widgets/CurrencyHudWidget.h"
#include "game/player/GoodnessController.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreSave.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/PointMultiplyChart.h"
#include "game/ui/ProgressionPanel.h"
#include "game/ui/UIManager.h"

#include <functional>

namespace WinTests {

class WinRig {
public:
    explicit WinRig(bool withStore = true) {
        StoreSave::UnlockedStoreItemIds.clear();
        StoreSave::SelectedStoreItemIds.clear();
        StoreSave::ProgressItemId.reset();
        StoreSave::ProgressPercent = 0;
        shell.Build();
        if (withStore) {
            const engine::Template* storeTemplate = engine::Resources::Load<engine::Template>("Shell/StoreManager");
            if (storeTemplate == nullptr) throw engine::ContentError("Shell/StoreManager is missing");
            this->store = engine::Spawn(storeTemplate->Root()).GetComponent<StoreManager>();
        }
        shell.ToMenu();
        panel = shell.ui->finishSuccessPanel.Get();
        chart = panel->pointMultiplyChart.Get();
        progression = panel->progressionPanel.Get();
        currency = panel->currencyPanel.Get();
        if (panel == nullptr || chart == nullptr || progression == nullptr || currency == nullptr)
            throw engine::ContentError("the win panel's references are not all set");
    }

    GameState State() const { return shell.manager->CurrentGameState(); }
    engine::ScriptedServicesBackend& Sdk() { return *shell.sdk; }

    void Step(int frames = 1, double dt = ShellTests::kFrame) {
        for (int i = 0; i < frames; ++i) shell.engine.Step(dt);
    }
    // Frames until the condition holds (at most a minute of frames).
    bool StepUntil(const std::function<bool()>& done, double dt = ShellTests::kFrame) {
        for (int i = 0; i < 240 && !done(); ++i) shell.engine.Step(dt);
        return done();
    }

    // A won run of the side with these coins: the win panel shows.
    void Win(int32_t money, bool angel = true) {
        GoodnessController::isAngel = angel;
        // The HUD counts the run's coins and hands them to the strip as it hides.
        shell.manager->StartGameplay();
        if (InGameBadgeCollector* hud = engine::FindFirst<InGameBadgeCollector>(engine::Include::Inactive))
            hud->CollectedMoney = money;
        currency->CollectedMoney = money;
        shell.gameplay->FinishGameplay(true);
    }
    // Puts the pin at an angle; it stays there until the pin's next frame.
    void PinAt(float degrees) { chart->pin->Owner().SetRotation(engine::Quaternion::Euler(0, 0, degrees)); }
    engine::Button& Reward() { return *chart->rewardButton; }
    engine::Button& NoThanks() { return *chart->noThanksButton; }
    // The decline fades in first (game time).
    void WaitForNoThanks() {
        StepUntil([&] { return NoThanks().IsInteractable(); });
    }
    void RewardedVideos(bool available, engine::ScriptedReply reply = engine::ScriptedReply::NextDelivery(true)) {
        shell.sdk->SetRewardedVideoAvailable(available);
        shell.sdk->SetRewardedReply(reply);
    }

    // The side's counter, each flight carrying its amount on one icon.
    Pellarin::UI::Widgets::CurrencyHudWidget& Counter(bool angel) {
        auto* widget = angel ? currency->AngelCurrency() : currency->DemonCurrency();
        widget->groupParticleCount = 1;
        return *widget;
    }

    int MenuEntries() const {
        int entries = 0;
        for (const auto& transition : shell.transitions) entries += transition.second == GameState::Menu;
        return entries;
    }

    ShellTests::ShellRig shell;
    StoreManager* store = nullptr;
    FinishSuccessPanel* panel = nullptr;
    UI::PointMultiplyChart* chart = nullptr;
    UI::Panels::ProgressionPanel* progression = nullptr;
    CurrencyPanel* currency = nullptr;
};

// The amounts of the flights in the air, in launch order.
inline std::vector<int> Flights(const Pellarin::UI::Widgets::CurrencyHudWidget& widget) {
    std::vector<int> carried;
    for (const auto& particle : widget.ParticlePool())
        if (particle->IsActive()) carried.push_back(particle->CarriedCurrency());
    return carried;
}

} // namespace WinTests
