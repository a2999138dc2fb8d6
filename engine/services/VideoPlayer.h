#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AudioSource;

// Plays a video file of the streaming-assets folder. Headless: the file is a small JSON
// descriptor, {"length": 12.5, "frameRate": 30} (seconds, frames a second), and the player is
// state that advances with the frame loop:
//
//   - Prepare() reads the file at the next delivery point (start of step 5); then IsPrepared()
//     and the Prepared event, or the ErrorReceived event with the reason and an error log (a
//     missing or invalid file never becomes prepared);
//   - while playing, time advances in unscaled time at FrameHook::TimedState from the frame
//     after Play (a time scale of 0 does not pause a video); at the end the player stops, its
//     time back to 0, and raises Finished;
//   - a player whose component is disabled, or whose object is inactive, does not advance.
//
// Sound: one audio track; track 0, when enabled, plays through its target AudioSource, whose
// volume is the video's sound volume.
class VideoPlayer : public Component {
public:
    VideoPlayer();

    // `path` relative to Device::StreamingAssets(), or an absolute path inside it; a path that
    // leaves the folder is refused with ArgumentError and the source stays as it was. A new
    // source stops the player and forgets the preparation.
    void SetSource(std::string_view path);
    // The joined path; empty before SetSource.
    const std::filesystem::path& Source() const { return source_; }

    void Prepare();
    bool IsPrepared() const { return prepared_; }
    bool IsPreparing() const { return preparing_; }

    // Unprepared, it prepares first and plays once prepared.
    void Play();
    bool IsPlaying() const { return playing_; }
    // Holds the current frame.
    void Pause();
    // Stops and goes back to the start; stays prepared.
    void Stop();
    // Shows the next frame, paused (nothing before preparation or at the last frame).
    void StepForward();

    double Time() const { return time_; }
    int64_t Frame() const { return frame_; }
    // Of the prepared file; 0 before.
    double Length() const { return length_; }
    double FrameRate() const { return frameRate_; }
    int64_t FrameCount() const;

    // One audio track only: any other index is an ArgumentError.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* TargetAudioSource(int track) const;
    // The target's volume while track 0 is enabled and routed; 0 otherwise.
    float SoundVolume() const;

    Event<VideoPlayer&> Prepared;
    Event<VideoPlayer&, const std::string&> ErrorReceived;
    Event<VideoPlayer&> Finished;

    // Engine-internal: called by the video module.
    void CompletePreparation();
    void Advance(double seconds);

private:
    void CheckTrack(int track) const;

    std::filesystem::path source_;
    bool prepared_ = false;
    bool preparing_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    int64_t playFrame_ = 0; // the frame Play took effect in: time advances from the next one
    double time_ = 0;
    int64_t frame_ = 0;
    double length_ = 0;
    double frameRate_ = 0;
    bool audioTrackEnabled_ = true;
    Ref<Component> audioTarget_; // an AudioSource
};

} // namespace engine
