#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>

namespace Orvane::Optimisation::AmbientSfx {

// The side ambience. So far it only keeps what it was asked: which loop plays, if any; the
// audio source and its fades come with the feature's own work.
class AmbientSfxController : public Orvane::Kit::SingletonMB<AmbientSfxController> {
public:
    void StartAmbient(bool isGood, bool fastFade);
    void StopAmbient(bool fastFade);

    bool IsPlaying() const { return playing_; }
    bool IsGood() const { return isGood_; }
    int32_t StopCalls() const { return stopCalls_; }

private:
    bool playing_ = false;
    bool isGood_ = false;
    int32_t stopCalls_ = 0;
};

} // namespace Orvane::Optimisation::AmbientSfx
