/*
 * Runs a currency burst as a timed sequence that launches icons and a tween per icon that flies it
 * to the target. The two meet in iconsInFlight_: LaunchIcon raises it, each tween's completion
 * lowers it, and Burst waits for it to reach zero before it ends the show and resolves the
 * promise.
 */
#include "foundation/kit/ScreenspaceCurrencyScreen.h"

#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <utility>

namespace Orvane::Kit {

engine::Promise<> ScreenspaceCurrencyScreen::Play(int amount, engine::Sprite* sprite, engine::Vector3 uiPosition,
                                                  engine::Vector3 uiEndPosition) {
    prototypeImage->Owner().SetActive(false);
    Owner().SetActive(true);
    engine::Resolver<> done;
    // Taken before the resolver is moved into the sequence, which from then on is the one that
    // resolves it.
    engine::Promise<> promise = done.GetPromise();
    StartSequence(Burst(amount, sprite, uiPosition, uiEndPosition, std::move(done)));
    return promise;
}

void ScreenspaceCurrencyScreen::LaunchIcon(engine::Sprite* sprite, engine::Vector3 uiPosition,
                                           engine::Vector3 uiEndPosition) {
    engine::Object& prototype = prototypeImage->Owner();
    engine::Object& icon = engine::Spawn(prototype, &Owner());
    engine::Image* image = icon.GetComponent<engine::Image>();
    if (image == nullptr) throw engine::StateError(Describe() + ": the copy of the icon template has no Image");
    image->SetSprite(sprite);
    // The template was switched off in Play, so its copy has to be switched on to show.
    icon.SetActive(true);
    icon.SetPosition(uiPosition);
    Spawn.Raise();

    const engine::Vector2 disc = engine::Random::InsideUnitCircle();
    // A random point in the unit disc, scaled: (0.5, 0) with the default distance of 70 puts the
    // burst point 35 units along x from the start.
    const engine::Vector3 burstPoint = uiPosition + engine::Vector3(disc.x, disc.y, 0.0f) * explodeDistance;
    engine::Ref<ScreenspaceCurrencyScreen> self(this);
    engine::Ref<engine::Object> iconRef(icon);
    // Growing and moving outward run together, then the flight follows: with the defaults 0.1 s +
    // 0.5 s, so an icon lands about 0.6 s after launch.
    engine::Tweens::NewSequence(engine::TweenKey(icon))
        .Append(engine::Tweens::Scale(icon, prototype.LocalScale(), explodeDuration).From(engine::Vector3::Zero()))
        .Join(engine::Tweens::Move(icon, burstPoint, explodeDuration))
        .Append(engine::Tweens::Move(icon, uiEndPosition, moveDuration).Ease(engine::EaseKind::InOutQuad))
        .OnComplete([self, iconRef] {
            ScreenspaceCurrencyScreen* screen = self.Get();
            // The tween may outlive the screen, so the weak handle is checked before the event and
            // again before the count.
            if (screen != nullptr) screen->Remove.Raise();
            if (engine::Object* landed = iconRef.Get()) landed->Destroy();
            if (screen != nullptr) --screen->iconsInFlight_;
        });
    ++iconsInFlight_;
}

engine::Sequence ScreenspaceCurrencyScreen::Burst(int amount, engine::Sprite* sprite, engine::Vector3 uiPosition,
                                                  engine::Vector3 uiEndPosition, engine::Resolver<> done) {
    for (int i = 0; i < amount; ++i) {
        LaunchIcon(sprite, uiPosition, uiEndPosition);
        co_await engine::WaitSeconds(spawnInterval);
    }
    // Launching ends before the flights do: at the default interval the wait after the last icon
    // is 0.1 s, while its flight takes about 0.6 s.
    co_await engine::WaitUntil([this] { return iconsInFlight_ <= 0; });
    // Switched off before resolving, so a continuation that calls Play again does not have its new
    // burst hidden by this line.
    Owner().SetActive(false);
    done.Resolve();
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::ScreenspaceCurrencyScreen, "Orvane.Kit.ScreenspaceCurrencyScreen", engine::Component,
            FIELD(prototypeImage), FIELD(moveDuration), FIELD(explodeDistance), FIELD(explodeDuration),
            FIELD(spawnInterval));
