#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "engine/promise/Promise.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Orvane::Kit {

// A UI overlay that bursts currency icons out of a point and flies them, one after another, to
// a target (typically a currency counter). Each icon is a fresh copy of the hidden template
// image, never of an earlier icon: an earlier icon may already have landed and been destroyed.
//
//     screen.Play(5, coinSprite, chest.Position(), counter.Position()).Then([&] { counter.Bump(); });
class ScreenspaceCurrencyScreen : public engine::Component {
public:
    // Hides the template, switches the screen on and starts the burst on it: `amount` icons
    // (none for 0 or less) from `uiPosition` to `uiEndPosition`, world positions of the UI. The
    // promise resolves once the last icon has arrived, when the screen switches itself off; it
    // stays pending if the screen is switched off or destroyed before then.
    engine::Promise<> Play(int amount, engine::Sprite* sprite, engine::Vector3 uiPosition,
                           engine::Vector3 uiEndPosition);

    // Icons placed and not yet arrived.
    int IconsInFlight() const { return iconsInFlight_; }

    // Raised when an icon is placed, and when one arrives (before it is destroyed).
    engine::Event<> Spawn;
    engine::Event<> Remove;

    // Content fields.
    engine::Ref<engine::Image> prototypeImage; // hidden template of one icon, a child of the screen
    float moveDuration = 0.5f;                 // flight from the burst to the target, seconds
    float explodeDistance = 70.0f;             // radius of the burst, world units of the UI
    float explodeDuration = 0.1f;              // seconds
    float spawnInterval = 0.1f;                // seconds of game time between two icons

private:
    engine::Sequence Burst(int amount, engine::Sprite* sprite, engine::Vector3 uiPosition,
                           engine::Vector3 uiEndPosition, engine::Resolver<> done);
    void LaunchIcon(engine::Sprite* sprite, engine::Vector3 uiPosition, engine::Vector3 uiEndPosition);

    int iconsInFlight_ = 0;
};

} // namespace Orvane::Kit
