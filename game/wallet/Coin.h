#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>

// The two-currency wallet, kept only in the preference store: every read goes to the store and
// every change is written back at once, so all readers agree. A component type for the scene
// author's sake; nothing needs an instance.
//
// Balances are signed 32-bit and may go negative. Increases and decreases are worked out in 64
// bits and clamped to the 32-bit range (with a warning) so no amount can wrap a balance.
class Coin : public engine::Component {
public:
    static constexpr std::string_view AngelCoin = "AngelCoin";
    static constexpr std::string_view DemonCoin = "DemonCoin";

    // The balance; a missing key is written as 0 first.
    static int32_t GetAngelCoin();
    static void SetAngelCoin(int32_t coin);
    static void IncreaseAngelCoin(int32_t coin);
    static void DecreaseAngelCoin(int32_t coin);

    static int32_t GetDemonCoin();
    static void SetDemonCoin(int32_t coin);
    static void IncreaseDemonCoin(int32_t coin);
    static void DecreaseDemonCoin(int32_t coin);
};
