#pragma once

#include "engine/promise/Promise.h"
#include "engine/tween/Tween.h"

namespace Orvane::Kit {

// Bridges from the tween library into promise chains. Not engine::Tweens: the kit's own class
// of the same name, so spell out the namespace when both are in sight.
class Tweens {
public:
    // A promise resolved when `tween` completes. The completion callback the tween holds now
    // is kept and runs first, then the promise's callbacks. Throws ArgumentError "Tween is
    // null" for an empty handle.
    //
    // The tween has one completion slot, so a callback set on it after this call replaces the
    // promise's. A tween killed without completing (by Kill, KillTarget or its target's
    // destruction) never resolves the promise, nor does a tween that had already ended: never
    // kill a tween something waits on. A recyclable sequence that completes again resolves
    // nothing more (a promise settles once) but still runs the kept callback.
    static engine::Promise<> GetPromise(engine::Tween tween);
};

} // namespace Orvane::Kit
