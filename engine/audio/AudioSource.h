#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenTargets.h"

#include <cstdint>

namespace engine {

class AudioClip;

// A player of one clip at a time. Nothing sounds: playing is state that advances with the
// frame (FrameHook::TimedState, sources in creation order) by unscaled time x pitch, so the
// time scale never pauses sound. A source that does not loop stops at the clip's end; a
// looping one wraps. Every Play is written to the play record (AudioPlays).
//
// The public fields are the content values; code goes through the setters, which check them.
// Disabling the source (or deactivating its object) stops it; with playOnAwake it plays again
// each time it is enabled.
class AudioSource : public Component, public VolumeTarget {
public:
    Asset<AudioClip> clip;
    float volume = 1;  // [0, 1]
    float pitch = 1;   // >= 0: a multiplier of the playback rate
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    AudioClip* Clip() const { return clip.Get(); }
    // Changing the clip stops the source and rewinds it. nullptr leaves it without a clip.
    void SetClip(AudioClip* newClip);
    // The clip's length in seconds, 0 without a clip.
    float ClipLength() const;

    // Always in [0, 1], whatever was written to the field.
    float Volume() const override;
    // Clamped to [0, 1]; a negative or non-finite volume is an error that changes nothing.
    void SetVolume(float newVolume) override;
    float Pitch() const { return pitch; }
    // Negative or non-finite: an error that changes nothing.
    void SetPitch(float newPitch);
    bool Loop() const { return loop; }
    void SetLoop(bool looping) { loop = looping; }

    // Seconds into the clip. While stopped it is where the next Play starts.
    float Time() const { return static_cast<float>(position_); }
    // Must be finite and within [0, clip length] with a clip set (an error that changes nothing
    // otherwise).
    void SetTime(float seconds);

    // Starts the clip from the play position; a source that is playing restarts from 0. Without
    // a clip, or when the source is not active and enabled, it warns and does nothing.
    void Play();
    // Stops and rewinds to 0.
    void Stop();
    bool IsPlaying() const { return playing_; }

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

    uint64_t CreationOrder() const { return order_; }

private:
    friend class AudioModule;
    void Advance(double seconds);

    double position_ = 0;
    bool playing_ = false;
    uint64_t order_;
};

} // namespace engine
