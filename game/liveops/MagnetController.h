#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>

namespace Orvane::Optimisation::Magnet {

// The magnet boost's controller. So far only Hide, called by the finish and the fail state,
// which counts its calls; the boost comes with its own work.
class MagnetController : public Orvane::Kit::SingletonMB<MagnetController> {
public:
    void Hide();
    int32_t HideCalls() const { return hideCalls_; }

private:
    int32_t hideCalls_ = 0;
};

} // namespace Orvane::Optimisation::Magnet
