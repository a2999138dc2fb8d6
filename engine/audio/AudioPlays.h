#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// One Play: what sounded, how loud and fast, and in which frame.
struct AudioPlay {
    Ref<AudioSource> source; // null once the source is destroyed
    std::string sourcePath;  // the source's object path at the time, for transcripts
    const AudioClip* clip = nullptr;
    std::string clipName;
    float volume = 1;
    float pitch = 1;
    int64_t frame = 0;
};

// The record of every Play of the live engine, in order. Tests read it; the runner hands an
// observer to the record to write its transcript as sounds start.
class AudioPlays {
public:
    static const std::vector<AudioPlay>& All();
    static void Clear();
    // Called after each play is recorded; an empty function removes the observer.
    using Observer = std::function<void(const AudioPlay&)>;
    static void SetObserver(Observer observer);
};

} // namespace engine
