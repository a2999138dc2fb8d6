#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip of the legacy animation component: a name and a length; nothing is evaluated.
struct AnimationClipInfo {
    std::string name;
    float length = 1; // seconds, > 0
    bool loop = false;
};

// The legacy animation component: clips by name, one playing at a time, advanced on scaled
// time at FrameHook::TimedState after the animators. A clip that does not loop stops at its end.
class Animation : public Component {
public:
    std::vector<AnimationClipInfo> clips;
    std::string defaultClip; // empty: the first clip
    bool playAutomatically = false;

    Animation();
    ~Animation() override;

    // Adds or replaces a clip; the length must be finite and > 0 (ArgumentError).
    void AddClip(std::string name, float length, bool loop = false);
    const AnimationClipInfo* GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(clips.size()); }

    // Plays the default clip (or the named one) from its start; false, with a warning, when
    // there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing, or empty.
    const std::string& PlayingClip() const;
    // Seconds into the clip playing, 0 when none.
    float Time() const { return static_cast<float>(time_); }

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

    uint64_t CreationOrder() const { return order_; }

private:
    friend class AnimModule;
    void Advance(double seconds);

    int playing_ = -1; // clip index
    double time_ = 0;
    uint64_t order_;
};

} // namespace engine
