#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
}

// The bonus splash and the fever wind, shown in front of the camera: the splash for 1 s at the
// start and at the end of every bonus flight, the wind from 2 s into a fever ride to its end.
class CameraParticles : public engine::Component {
public:
    engine::Ref<engine::Object> bonusSplash;
    engine::Ref<engine::Object> feverWind;

    void OnFirstFrame() override;
    void OnDestroy() override;

    void OpenBonusSplash(bool isGood);
    void OpenFeverWind(bool isGood);
    void CloseFeverWind(bool isGood);

private:
    engine::Tween feverWindDelay_;
};
