#pragma once

// Pieces of text the transcript's lines share, whichever part of the runner writes them.

#include <cstdint>
#include <string>
#include <string_view>

class StoreTab;

namespace App {

// The game time a line happened at: "12.34 s".
std::string Now();
// A side's coins as the lines name them: "angel" or "demon".
const char* CoinsOf(bool angel);
// The wallet's balance of a side's coins.
int32_t Wallet(bool angel);
// A store tab's title as the store shows it, else its page's key, else `fallback`.
std::string TabName(const StoreTab& tab, std::string_view fallback);

} // namespace App
