/*
 * Implements a source as a play position in seconds plus a playing flag. Play sets the flag and
 * sends an entry to the AudioModule, which then calls Advance each frame until the clip ends or
 * Stop clears the flag. Stop also rewinds, and changing the clip, disabling the source and
 * reaching the end without looping all go through it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

uint64_t nextSourceOrder = 0;

} // namespace

// Orders start at 1 and are unique across sources, which lets AudioModule::Add use them as its
// sort key.
AudioSource::AudioSource() : order_(++nextSourceOrder) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip* newClip) {
    // Setting the current clip again returns early, so playback is not interrupted.
    if (newClip == clip.Get()) return;
    Stop();
    clip = newClip != nullptr ? Asset<AudioClip>(newClip, newClip->Name()) : Asset<AudioClip>();
}

float AudioSource::ClipLength() const {
    return clip ? clip->Length() : 0.0f;
}

float AudioSource::Volume() const {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetVolume(float newVolume) {
    if (!std::isfinite(newVolume) || newVolume < 0) {
        Log::Error("{}: the volume must be finite and >= 0, not {}; it stays {}", Describe(), newVolume, Volume());
        return;
    }
    volume = std::min(newVolume, 1.0f);
}

void AudioSource::SetPitch(float newPitch) {
    if (!std::isfinite(newPitch) || newPitch < 0) {
        Log::Error("{}: the pitch must be finite and >= 0, not {}; it stays {}", Describe(), newPitch, pitch);
        return;
    }
    pitch = newPitch;
}

void AudioSource::SetTime(float seconds) {
    if (!clip) {
        Log::Error("{}: cannot set the play position without a clip", Describe());
        return;
    }
    // The exact end is accepted: a playing source then stops at its next advance, or wraps if it
    // loops.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > clip->Length()) {
        Log::Error("{}: the play position {} is outside the clip '{}' (0 to {} s)", Describe(), seconds, clip->Name(),
                   clip->Length());
        return;
    }
    position_ = seconds;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("{}: cannot play a source that is disabled or on an inactive object", Describe());
        return;
    }
    if (!clip) {
        Log::Warning("{}: there is no clip to play", Describe());
        return;
    }
    // A stopped source keeps its position, which is nonzero only if SetTime moved it after the
    // last Stop.
    if (playing_) position_ = 0;
    playing_ = true;
    AudioPlay play;
    play.source = Ref<AudioSource>(this);
    // Path and clip name are copied as text, so the entry stays readable after the source is
    // destroyed.
    play.sourcePath = Owner().Path();
    play.clip = clip.Get();
    play.clipName = clip->Name();
    play.volume = Volume();
    play.pitch = pitch;
    play.frame = detail::World::Get().frame;
    AudioModule::Current().Record(std::move(play));
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
}

void AudioSource::Advance(double seconds) {
    const AudioClip* playingClip = clip.Get();
    // The clip field is public and can be emptied during playback without SetClip.
    if (playingClip == nullptr) {
        Stop();
        return;
    }
    const double length = playingClip->Length();
    // A pitch of 0 holds the position while the source still counts as playing; a non-finite pitch
    // acts the same.
    const double rate = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f;
    position_ += seconds * rate;
    if (position_ < length) return;
    if (loop) {
        // The remainder keeps the overshoot and drops whole loops: with a 0.42 s clip, 0.45
        // becomes about 0.03 and 1.0 about 0.16.
        position_ = std::fmod(position_, length);
    } else {
        Stop();
    }
}

void AudioSource::OnAfterLoad() {
    // Loaded values bypass the setters, so they are checked here. A negative volume throws, while
    // 1.5 is lowered to 1.
    if (!std::isfinite(volume) || volume < 0)
        throw ContentError(fmt::format("{}: field 'volume' must be finite and >= 0, not {}", Describe(), volume));
    volume = std::min(volume, 1.0f);
    if (!std::isfinite(pitch) || pitch < 0)
        throw ContentError(fmt::format("{}: field 'pitch' must be finite and >= 0, not {}", Describe(), pitch));
}

void AudioSource::OnEnable() {
    AudioModule::Current().Add(*this);
    // Testing the clip first avoids Play's warning for a source that has none.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioModule::Current().Remove(*this);
}

} // namespace engine

ENGINE_TYPE(engine::AudioSource, "Engine.AudioSource", engine::Component, FIELD(clip), FIELD(volume), FIELD(pitch),
            FIELD(loop), FIELD(playOnAwake));
