/*
 * Tracks the enabled audio sources of an engine, moves the playing ones forward once per frame and
 * keeps the list of plays. A source adds itself when enabled and removes itself when disabled, and
 * its Play passes an entry to Record. The static AudioPlays functions read and change the same
 * list and observer through the current engine's module.
 */
#include "engine/audio/AudioModule.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioPlays.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioModule::AudioModule(Engine& engine) {
    // Sources advance after the animators, whose events may start sounds in the same frame.
    engine.Module<AnimModule>();
    engine.AddHook(FrameHook::TimedState, [this] { Advance(); });
}

AudioModule& AudioModule::Current() {
    return Engine::Current().Module<AudioModule>();
}

void AudioModule::Add(AudioSource& source) {
    // Nulls must go before the search, whose comparison dereferences the entries it probes.
    if (holes_ > 0) {
        std::erase(sources_, nullptr);
        holes_ = 0;
    }
    auto at = std::lower_bound(sources_.begin(), sources_.end(), source.CreationOrder(),
                               [](const AudioSource* entry, uint64_t order) { return entry->CreationOrder() < order; });
    // Adding a source already listed changes nothing.
    if (at == sources_.end() || *at != &source) sources_.insert(at, &source);
}

void AudioModule::Remove(AudioSource& source) {
    auto found = std::find(sources_.begin(), sources_.end(), &source);
    if (found == sources_.end()) return;
    *found = nullptr;
    ++holes_;
}

void AudioModule::Record(AudioPlay play) {
    // The observer receives a reference into the vector, valid only until the vector next grows or
    // is cleared.
    plays.push_back(std::move(play));
    if (observer) observer(plays.back());
}

// Advancing calls no code outside the module, so the list cannot change during the pass.
void AudioModule::Advance() {
    const double seconds = detail::World::Get().unscaledDelta;
    for (AudioSource* source : sources_) {
        if (source != nullptr && source->playing_) source->Advance(seconds);
    }
}

// --- the record ----------------------------------------------------------------------------------

const std::vector<AudioPlay>& AudioPlays::All() {
    return AudioModule::Current().plays;
}

void AudioPlays::Clear() {
    AudioModule::Current().plays.clear();
}

void AudioPlays::SetObserver(Observer observer) {
    AudioModule::Current().observer = std::move(observer);
}

} // namespace engine
