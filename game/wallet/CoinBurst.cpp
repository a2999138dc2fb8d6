/*
 * Divides a payout into equal icons: 57 uses step 5 and gives 11 icons of 5, remainder 2.
 */
#include "game/wallet/CoinBurst.h"

#include <algorithm>

CoinBurst CoinBurst::Split(int32_t amount) {
    const int32_t step = amount <= 100 ? 5 : amount <= 500 ? 10 : 20;
    CoinBurst burst;
    // The lower bound of 1 keeps the two divisions below valid for amounts smaller than a step,
    // zero or negative.
    burst.icons = std::clamp(amount / step, 1, 100);
    burst.perIcon = amount / burst.icons;
    burst.remainder = amount % burst.icons;
    return burst;
}
