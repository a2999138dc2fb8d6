#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class CollectibleItemData;

// Which variant child of an angel item to show.
enum class BookAngelOrder : int32_t {
    Harp = 0, Grail = 1, Book = 2, Biblo = 3, Shield = 4, Scroll = 5,
    Hand = 6, Potion = 7, Bandage = 8, Candle = 9, Carrot = 10, Fan = 11,
};

// Which variant child of a devil item to show.
enum class BookDemonOrder : int32_t {
    Trident = 0, Skull = 1, Book = 2, Biblo = 3, Dagger = 4, Chain = 5,
    Knucks = 6, Elixir = 7, Scythe = 8, Bomb = 9, Meat = 10, Shuriken = 11,
};

// The root of one stage object, beside its spline. Carries the stage's items.
class Stage : public engine::Component {
public:
    // The stage id of the table; "RR" and "RL" get no fever badges.
    std::string ID;
    BookAngelOrder bookAngelOrder = BookAngelOrder::Harp;
    BookDemonOrder bookDemonOrder = BookDemonOrder::Trident;

    // Replaces every live Book placeholder of the stage by a copy of the set's pickup (the good
    // list for points of 1 or more, else the bad one; the index, 0 or 1, drawn once per side),
    // carrying over its points and combo flag. Other kinds of item stay as placed.
    void SetAllBooks(const CollectibleItemData& collectibleItemData);
    // Show the chosen variant child of each angel (or devil) Book item.
    void SetAngelBooks();
    void SetDemonBooks();
};
