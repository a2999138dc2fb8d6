// Clips among the resources: {"name": "Coin", "length": 0.42}. Loaded with
// Resources::Load<AudioClip>(path) or named by Asset<AudioClip> fields.

#include "engine/audio/AudioClip.h"

#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Errors.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace engine {

// The messages use name_ because the parameter has already been moved from. A NaN length fails no
// comparison, so isfinite has to catch it.
AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds <= 0)
        throw ArgumentError(fmt::format("audio clip '{}': the length must be finite and > 0, not {}", name_, lengthSeconds));
}

namespace {

std::shared_ptr<void> LoadClip(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    const JsonNode json = document.Root();
    ReadContext context;
    context.file = file.string();
    if (json.Kind() != JsonKind::Object) context.Fail("an audio clip is {\"name\": ..., \"length\": seconds}");
    // The path stands in until a "name" member replaces it.
    std::string name = path;
    float length = 0;
    bool hasLength = false;
    for (auto [key, value] : json.Members()) {
        // The field path is a single element, replaced for each member, so an error names the
        // member being read.
        context.fieldPath.assign(1, std::string(key));
        if (key == "name") {
            detail::ReadString(value, name, context);
        } else if (key == "length") {
            detail::ReadValue(value, length, context);
            // The constructor makes the same test, but failing here goes through the context,
            // which holds the file and the member.
            if (!std::isfinite(length) || length <= 0)
                context.Fail(fmt::format("the length must be finite and > 0, not {}", length));
            hasLength = true;
        } else {
            context.Fail(fmt::format("unknown audio clip member \"{}\"", key));
        }
    }
    // After the loop the field path still names the last member read, so it is set to the absent
    // one first.
    context.fieldPath.assign(1, "length");
    if (!hasLength) context.Fail("an audio clip needs a length in seconds");
    return std::make_shared<AudioClip>(std::move(name), length);
}

// The comma expression gives the constant a value, so the loader is registered during static
// initialisation.
const bool clipKind = (Resources::AddKind(typeid(AudioClip), LoadClip), true);

} // namespace
} // namespace engine
