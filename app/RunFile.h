#pragma once

#include "app/RunOptions.h"
#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace App {

// One recorded run: the options that shape it and the input it was played with. The input's
// frame 0 is the first frame after the start request.
//
//     {
//       "level": 1, "seed": 1, "rewarded": "watched", "cohort": null,
//       "frameLength": null, "screen": [1080, 1920], "density": 400,
//       "input": {"events": [
//         {"frame": 12, "type": "touchDown", "finger": 0, "position": [972, 672]},
//         ...
//       ]}
//     }
//
// "cohort" null: the configuration file's own. "frameLength" null: one over the target frame
// rate the game sets, as play runs without --frame-length.
struct RunFile {
    int32_t level = 1;
    int64_t seed = 1;
    RewardedOutcome rewarded = RewardedOutcome::Watched;
    std::optional<std::string> cohort;
    std::optional<double> frameLength;
    int32_t screenWidth = 1080;
    int32_t screenHeight = 1920;
    float density = 400;
    engine::InputTimeline input;

    // Read strictly: every member above is required ("cohort" and "frameLength" may be null),
    // nothing else is allowed. ContentError naming the source and the member otherwise.
    static RunFile FromJson(std::string_view text, std::string_view source = "run file");
    static RunFile Load(const std::filesystem::path& file);
    // One event a line, so that committed files compare line by line.
    std::string ToJson() const;
    // ContentError when the file cannot be written.
    void Save(const std::filesystem::path& file) const;

    // The command line's options over the file's.
    void ApplyTo(PlayOptions& options) const;
};

} // namespace App
