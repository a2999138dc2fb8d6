/*
 * Simulates video playback from a small JSON descriptor, with no picture or sound decoded. Players
 * register with a per-engine module, whose two frame hooks finish requested preparations and
 * advance active players. Prepare only queues; CompletePreparation reads the file later and starts
 * playback if Play was asked for meanwhile. Event handlers may call back into the player, so its
 * state is settled before an event is raised and tested again where work follows.
 */
#include "engine/services/VideoPlayer.h"

#include "engine/content/Documents.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/VideoAudio.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <system_error>
#include <vector>

ENGINE_TYPE(engine::VideoPlayer, "Engine.VideoPlayer", engine::Component);

namespace engine {
namespace {

constexpr double kMaxFrameRate = 1000;

struct VideoFile {
    double length = 0;
    double frameRate = 0;
};

// Strict like every content file: unknown members and impossible values fail with the field.
VideoFile ReadVideoFile(const std::filesystem::path& file) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    ReadContext context;
    context.file = file.string();
    const JsonNode json = document.Root();
    if (json.Kind() != JsonKind::Object) context.Fail("a video is {\"length\": seconds, \"frameRate\": frames a second}");
    VideoFile video;
    bool hasLength = false;
    bool hasRate = false;
    for (auto [key, value] : json.Members()) {
        // Holds just the current member, so that a failure names it.
        context.fieldPath.assign(1, std::string(key));
        if (key == "length") {
            video.length = detail::ReadNumber(value, context);
            // NaN compares false with everything, so the range test alone would let it through.
            if (!std::isfinite(video.length) || video.length <= 0) context.Fail("the length must be positive seconds");
            hasLength = true;
        } else if (key == "frameRate") {
            video.frameRate = detail::ReadNumber(value, context);
            if (!std::isfinite(video.frameRate) || video.frameRate <= 0 || video.frameRate > kMaxFrameRate)
                context.Fail("the frame rate must be above 0 and at most 1000");
            hasRate = true;
        } else {
            context.Fail(fmt::format("unknown video member \"{}\"", key));
        }
    }
    // A missing member belongs to the whole file, not to the last key read.
    context.fieldPath.clear();
    if (!hasLength) context.Fail("the length is missing");
    if (!hasRate) context.Fail("the frame rate is missing");
    return video;
}

// Purely textual, so both paths must be normalized. For the folder /data/video, /data/other/a
// gives "../other/a" and is refused; the folder itself gives "." and is refused too. An empty
// result means no relative path exists, as with different roots.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    if (relative.empty()) return false;
    const auto first = relative.begin();
    return *first != ".." && *first != ".";
}

// Players in creation order; preparations in request order.
class VideoModule final : public EngineModule {
public:
    explicit VideoModule(Engine& engine) {
        engine.AddHook(FrameHook::Deliveries, [this] { DeliverPreparations(); });
        engine.AddHook(FrameHook::TimedState, [this] { AdvancePlayers(); });
    }

    void DeliverPreparations() {
        // Takes the whole list first, so a Prepare called from a handler waits for the next
        // delivery. The clear is needed because a moved-from vector has no specified content.
        std::vector<Ref<VideoPlayer>> due = std::move(preparing);
        preparing.clear();
        for (Ref<VideoPlayer>& player : due) {
            // An earlier handler may have destroyed this player. Disabled players are not skipped:
            // only advancing depends on being active.
            if (VideoPlayer* live = player.Get()) live->CompletePreparation();
        }
    }

    void AdvancePlayers() {
        std::erase_if(players, [](const Ref<VideoPlayer>& player) { return player == nullptr; });
        const double delta = detail::World::Get().unscaledDelta;
        // A Finished handler may create a player, which appends to players and could reallocate it
        // during the walk. The newcomer is first advanced on the next pass.
        const std::vector<Ref<VideoPlayer>> snapshot = players;
        for (const Ref<VideoPlayer>& player : snapshot) {
            VideoPlayer* live = player.Get();
            if (live != nullptr && live->IsActiveAndEnabled()) live->Advance(delta);
        }
    }

    std::vector<Ref<VideoPlayer>> players;
    std::vector<Ref<VideoPlayer>> preparing;
};

VideoModule& Module() { return Engine::Current().Module<VideoModule>(); }

// Logs whatever a handler throws, so the remaining players are still served and the caller's code
// after the event still runs.
void RaiseSafely(const char* what, const std::function<void()>& raise) {
    try {
        raise();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Exception(fmt::format("unknown exception in a video {} handler", what));
    }
}

} // namespace

VideoPlayer::VideoPlayer() {
    // With no engine there is no module to join, and such a player is not in the list that gets
    // advanced.
    if (Engine::Exists()) Module().players.emplace_back(this);
}

void VideoPlayer::SetSource(std::string_view path) {
    // Normalizing first exposes a path that climbs out: "a/../../b" becomes "../b" and is refused
    // below, while "a/../b" is simply "b".
    const std::filesystem::path given = std::filesystem::path(path).lexically_normal();
    if (path.empty()) throw ArgumentError("a video source needs a path");
    const std::filesystem::path& folder = Device::StreamingAssets();
    std::filesystem::path joined;
    // Tests for a root rather than for an absolute path, since joining a rooted path can replace
    // the folder instead of extending it.
    if (given.has_root_path()) {
        joined = given;
        if (folder.empty() || !Inside(folder.lexically_normal(), joined))
            throw ArgumentError(fmt::format("the video \"{}\" is not inside the streaming-assets folder", path));
    } else {
        if (given.empty() || *given.begin() == "..")
            throw ArgumentError(fmt::format("the video \"{}\" leaves the streaming-assets folder", path));
        joined = (folder / given).lexically_normal();
    }
    source_ = std::move(joined);
    // Every check has passed by now, so a refused path changes nothing. A queued preparation stays
    // in the module's list, and clearing preparing_ turns it into a no-op.
    prepared_ = preparing_ = playing_ = playWhenPrepared_ = false;
    time_ = length_ = frameRate_ = 0;
    frame_ = 0;
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
    Module().preparing.emplace_back(this);
}

void VideoPlayer::CompletePreparation() {
    if (!preparing_) return; // a new source came meanwhile
    preparing_ = false;
    std::string reason;
    VideoFile video;
    if (source_.empty()) {
        reason = "no source was set";
    } else if (Device::StreamingAssets().empty()) {
        reason = "the device has no streaming-assets folder";
    } else {
        // The error_code overload reports a failed lookup as false, so it ends up as "file not
        // found" instead of an exception.
        std::error_code error;
        if (!std::filesystem::is_regular_file(source_, error)) {
            reason = fmt::format("file not found: {}", source_.string());
        } else {
            try {
                video = ReadVideoFile(source_);
            } catch (const ContentError& failure) {
                reason = failure.what();
            }
        }
    }
    if (!reason.empty()) {
        // Otherwise a later Prepare that succeeds would start playing unasked.
        playWhenPrepared_ = false;
        Log::Error("Video player could not prepare {0}: {1}", source_.string(), reason);
        RaiseSafely("error", [&] { ErrorReceived.Raise(*this, reason); });
        return;
    }
    length_ = video.length;
    frameRate_ = video.frameRate;
    prepared_ = true;
    time_ = 0;
    frame_ = 0;
    RaiseSafely("prepared", [&] { Prepared.Raise(*this); });
    // The handler may have called Pause or Stop, which drops the pending play, or SetSource, which
    // also drops the preparation.
    if (playWhenPrepared_ && prepared_) {
        playWhenPrepared_ = false;
        Play();
    }
}

void VideoPlayer::Play() {
    if (!prepared_) {
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    if (playing_) return;
    playing_ = true;
    // Play in frame 10 makes Advance ignore frame 10 and count time from frame 11.
    playFrame_ = engine::Time::FrameCount();
}

void VideoPlayer::Pause() {
    playing_ = false;
    // Cancels a play still waiting for preparation; the preparation itself goes on.
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    Pause();
    time_ = 0;
    frame_ = 0;
}

void VideoPlayer::StepForward() {
    if (!prepared_) return;
    // Playback pauses even when the last frame is already showing.
    playing_ = false;
    const int64_t last = FrameCount() - 1;
    if (frame_ >= last) return;
    ++frame_;
    time_ = static_cast<double>(frame_) / frameRate_;
}

int64_t VideoPlayer::FrameCount() const {
    if (!prepared_) return 0;
    // A partial last frame counts: 12.34 s at 30 gives 370.2, so 371. Subtracting 1e-9 keeps a
    // rounding excess such as 375.0000000001 at 375.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(length_ * frameRate_ - 1e-9)));
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || engine::Time::FrameCount() <= playFrame_) return;
    time_ += seconds;
    if (time_ >= length_) {
        // Stopped before the event, so a handler can call Play to loop without being undone. Time
        // past the end is dropped.
        Stop();
        RaiseSafely("finished", [&] { Finished.Raise(*this); });
        return;
    }
    // The small addition stops rounding from showing the previous frame when time sits on a
    // boundary. For 12.5 s at 30, time 12.49 gives 374, the last index of 375 frames.
    frame_ = std::min(FrameCount() - 1, static_cast<int64_t>(std::floor(time_ * frameRate_ + 1e-9)));
}

void VideoPlayer::CheckTrack(int track) const {
    if (track != 0) throw ArgumentError(fmt::format("a video has one audio track (0), not track {}", track));
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    CheckTrack(track);
    audioTrackEnabled_ = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    CheckTrack(track);
    return audioTrackEnabled_;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    CheckTrack(track);
    // Held as a Component because AudioSource is only declared here; TargetAudioSource casts it
    // back.
    audioTarget_ = Ref<Component>(detail::AsComponent(source));
}

AudioSource* VideoPlayer::TargetAudioSource(int track) const {
    CheckTrack(track);
    return detail::AsAudioSource(audioTarget_.Get());
}

float VideoPlayer::SoundVolume() const {
    if (!audioTrackEnabled_) return 0;
    // Looked up on each call, so the result follows the target's current volume and falls to 0
    // when there is no target.
    AudioSource* target = detail::AsAudioSource(audioTarget_.Get());
    return target != nullptr ? detail::VolumeOf(*target) : 0.0f;
}

} // namespace engine
