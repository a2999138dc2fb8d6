#pragma once

#include <cstdint>

// The kinds of track items. Book items are the placeholders a stage swaps for the pickups of
// the selected pickup set; Gate, BookBig and LuckGate have point values of their own; the other
// kinds only label the item.
enum class CollectableType : int32_t {
    Book = 0,
    Ghost = 1,
    Gate = 2,
    MatGate = 3,
    BookBig = 4,
    LuckGate = 5,
    BonusGate = 6,
    Wings = 7,
};
