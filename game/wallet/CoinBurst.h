#pragma once

#include <cstdint>

// How a coin payout flies into the HUD: `icons` icons of `perIcon` coins each, and what the
// icons leave over (`remainder`, with the amount's sign). The wallet always gets the whole
// amount at once; a payer that wants the counter to end on the wallet's balance flies the
// remainder as one more icon (the win panels do, the claw machine and the gift box do not).
struct CoinBurst {
    int32_t icons = 1;
    int32_t perIcon = 0;
    int32_t remainder = 0;

    // Steps of 5 coins up to 100, of 10 up to 500, of 20 above; between 1 and 100 icons.
    static CoinBurst Split(int32_t amount);

    bool operator==(const CoinBurst&) const = default;
};
