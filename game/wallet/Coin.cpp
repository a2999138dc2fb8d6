/*
 * Keeps two coin balances under two preference keys, with no copy in memory. The setters write the
 * given value as it is, while increases and decreases go through Change, which reads, adds, clamps
 * and writes back.
 */
#include "game/wallet/Coin.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"


namespace {

int32_t Balance(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) {
        engine::Prefs::SetInt(key, 0);
        return 0;
    }
    return engine::Prefs::GetInt(key, 0);
}

// The balance plus a change worked out in 64 bits, held inside the 32-bit range.
void Change(std::string_view key, int64_t change) {
    // Example: a balance of 2147483600 plus 100 gives 2147483700 here, and 2147483647 is stored
    // with a warning.
    const int64_t wanted = static_cast<int64_t>(Balance(key)) + change;
    const int32_t stored = engine::ClampToInt32(wanted);
    if (stored != wanted) engine::Log::Warning("{0} balance {1} is out of range: {2} is stored", key, wanted, stored);
    engine::Prefs::SetInt(key, stored);
}

} // namespace

int32_t Coin::GetAngelCoin() { return Balance(AngelCoin); }
void Coin::SetAngelCoin(int32_t coin) { engine::Prefs::SetInt(AngelCoin, coin); }
void Coin::IncreaseAngelCoin(int32_t coin) { Change(AngelCoin, coin); }
// Widened before the minus sign, because the negative of the lowest 32-bit value does not fit in
// 32 bits.
void Coin::DecreaseAngelCoin(int32_t coin) { Change(AngelCoin, -static_cast<int64_t>(coin)); }

int32_t Coin::GetDemonCoin() { return Balance(DemonCoin); }
void Coin::SetDemonCoin(int32_t coin) { engine::Prefs::SetInt(DemonCoin, coin); }
void Coin::IncreaseDemonCoin(int32_t coin) { Change(DemonCoin, coin); }
void Coin::DecreaseDemonCoin(int32_t coin) { Change(DemonCoin, -static_cast<int64_t>(coin)); }

ENGINE_TYPE(Coin, "Coin", engine::Component);
