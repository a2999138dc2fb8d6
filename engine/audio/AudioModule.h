#pragma once

#include "engine/audio/AudioPlays.h"
#include "engine/core/Engine.h"

#include <vector>

namespace engine {

class AudioSource;

// Per-engine audio state: the enabled sources in creation order, advanced at
// FrameHook::TimedState on unscaled time (after the animators), and the play record.
class AudioModule final : public EngineModule {
public:
    explicit AudioModule(Engine& engine);
    static AudioModule& Current();

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Record(AudioPlay play);

    std::vector<AudioPlay> plays;
    AudioPlays::Observer observer;

private:
    void Advance();

    std::vector<AudioSource*> sources_; // sorted by creation order; null entries are removed later
    size_t holes_ = 0;
};

} // namespace engine
