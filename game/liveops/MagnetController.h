#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvane::Optimisation::Magnet {

// The magnet boost's controller. So far only Hide, called by the finish and the fail state,
// which counts its calls; the boost comes with its own work.
class MagnetController : public Orvane::Kit::SingletonMB<MagnetController> {
public:
    void Hide();
    int32_t HideCalls() const { return hideCalls_; }

    // The level-choice hook's offer, 1 s after the side choice. So far it remembers the
    // zero-based level number and side of each offer.
    void TryShow(int32_t level, bool isAngel);
    const std::vector<std::pair<int32_t, bool>>& Offers() const { return offers_; }

private:
    int32_t hideCalls_ = 0;
    std::vector<std::pair<int32_t, bool>> offers_;
};

} // namespace Orvane::Optimisation::Magnet
