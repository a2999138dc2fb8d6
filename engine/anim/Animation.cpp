/*
 * Keeps named clip lengths and a clock for the one clip playing, which is held as an index into
 * the list. Enabling registers the component with AnimModule, whose pass calls Advance; disabling
 * stops the clip and unregisters. The clip list is public and can change while a clip plays, so
 * Advance checks the index and the length again before it uses them.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimModule.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

// Incremented before use, so the first component gets order 1.
uint64_t nextAnimationOrder = 0;

// PlayingClip returns a reference, so its empty answer must outlive the call.
const std::string& NoClip() {
    static const std::string none;
    return none;
}

} // namespace

Animation::Animation() : order_(++nextAnimationOrder) {}

Animation::~Animation() = default;

// Replacing a clip keeps its index: if it is playing, it goes on from the same time with the new
// length and loop flag.
void Animation::AddClip(std::string name, float length, bool loop) {
    if (name.empty()) throw ArgumentError(fmt::format("{}: a clip needs a name", Describe()));
    if (!std::isfinite(length) || length <= 0)
        throw ArgumentError(fmt::format("{}: clip '{}' needs a finite length > 0, not {}", Describe(), name, length));
    for (AnimationClipInfo& clip : clips) {
        if (clip.name == name) {
            clip.length = length;
            clip.loop = loop;
            return;
        }
    }
    clips.push_back({std::move(name), length, loop});
}

// The pointer goes into the vector, so an AddClip that appends can leave it dangling.
const AnimationClipInfo* Animation::GetClip(std::string_view name) const {
    for (const AnimationClipInfo& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animation::Play() {
    // A default clip that is set but missing gives a warning and false; there is no fallback to
    // the first clip.
    if (!defaultClip.empty()) return Play(defaultClip);
    if (clips.empty()) {
        Log::Warning("{}: there is no clip to play", Describe());
        return false;
    }
    playing_ = 0;
    time_ = 0;
    return true;
}

bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            return true;
        }
    }
    // A failed Play leaves the clip that was playing untouched.
    Log::Warning("{}: there is no clip '{}'", Describe(), name);
    return false;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && static_cast<size_t>(playing_) < clips.size() && clips[static_cast<size_t>(playing_)].name == name;
}

const std::string& Animation::PlayingClip() const {
    if (playing_ < 0 || static_cast<size_t>(playing_) >= clips.size()) return NoClip();
    return clips[static_cast<size_t>(playing_)].name;
}

void Animation::Advance(double seconds) {
    if (playing_ < 0) return;
    if (static_cast<size_t>(playing_) >= clips.size()) { // the list was changed under it
        Stop();
        return;
    }
    const AnimationClipInfo& clip = clips[static_cast<size_t>(playing_)];
    if (!std::isfinite(clip.length) || clip.length <= 0) {
        Stop();
        return;
    }
    time_ += seconds;
    if (time_ < clip.length) return;
    // The overshoot is kept: a looping 2 s clip that reaches 5.5 s goes on at 1.5 s.
    if (clip.loop) time_ = std::fmod(time_, static_cast<double>(clip.length));
    else Stop();
}

// Clips read from content do not pass through AddClip, so its rules are enforced here.
void Animation::OnAfterLoad() {
    for (size_t i = 0; i < clips.size(); ++i) {
        const AnimationClipInfo& clip = clips[i];
        if (clip.name.empty()) throw ContentError(fmt::format("{}: field 'clips[{}].name' cannot be empty", Describe(), i));
        if (!std::isfinite(clip.length) || clip.length <= 0)
            throw ContentError(fmt::format("{}: field 'clips[{}].length' must be finite and > 0, not {}", Describe(), i,
                                           clip.length));
    }
    if (!defaultClip.empty() && GetClip(defaultClip) == nullptr)
        throw ContentError(fmt::format("{}: field 'defaultClip' names no clip: '{}'", Describe(), defaultClip));
}

void Animation::OnEnable() {
    AnimModule::Current().Add(*this);
    // The check for clips avoids the warning Play would log for an empty list.
    if (playAutomatically && !clips.empty()) Play();
}

void Animation::OnDisable() {
    // The position is lost, so a later enable starts from 0 or, without playAutomatically, not at
    // all.
    Stop();
    AnimModule::Current().Remove(*this);
}

} // namespace engine

ENGINE_RECORD(engine::AnimationClipInfo, "Engine.AnimationClipInfo", FIELD(name), FIELD(length), FIELD(loop));
ENGINE_TYPE(engine::Animation, "Engine.Animation", engine::Component, FIELD(clips), FIELD(defaultClip),
            FIELD(playAutomatically));
