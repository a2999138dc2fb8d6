#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Kit {

// Base of a live-operations feature's small progress record in the preference store. Every
// value of the feature lives under "Orvane_" + KeyPrefix() + "_" + key, so features never
// collide with each other or with the game's plain keys. A feature declares one subclass with
// its prefix and typed properties built on the protected accessors; its controller owns one.
//
//     class Match3PersistenceController : public AbstractPersistenceController {
//     public:
//         std::string KeyPrefix() const override { return "Orvane_Match3"; }
//         int Score() const { return GetInt("Score", 0); }
//         void SetScore(int score) { SetInt("Score", score); }
//     };
//
// Encodings: ints as preference ints; bools as the int 1 or 0 (only a stored 1 reads true);
// strings as preference strings; 64-bit longs as their decimal text. Getters never write,
// not even their defaults. Reading a key that holds another kind of value gives the default.
class AbstractPersistenceController {
public:
    AbstractPersistenceController() = default;
    virtual ~AbstractPersistenceController() = default;

    // The feature's family name, used exactly as returned (no escaping).
    virtual std::string KeyPrefix() const = 0;

    // Asks the preference store to flush. The store already makes every write durable when
    // its setter returns, so this only retries writes the disk refused; false while some are
    // still unwritten (the store logs them). Features call it right after their writes.
    bool Save();

protected:
    // "Orvane_" + KeyPrefix() + "_" + key.
    std::string FullKey(std::string_view key) const;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    bool GetBool(std::string_view key, bool defaultValue) const;
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);
    // A stored text that is not a decimal 64-bit integer (surrounding white space and a sign are
    // accepted) logs a warning naming the key and gives `defaultValue`; the text is left as it is.
    int64_t GetLong(std::string_view key, int64_t defaultValue) const;
    void SetLong(std::string_view key, int64_t value);
    bool HasKey(std::string_view key) const;
};

} // namespace Orvane::Kit
