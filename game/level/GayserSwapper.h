#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>

// The swappable form of a geyser: at the side choice the wall replaces it by the other side's
// geyser, which keeps this one's first delay so the row's rhythm stays as laid out.
class GayserSwapper : public engine::Component {
public:
    // Registered name of the geyser controller whose first delay the copy takes over.
    static constexpr std::string_view GayserControllerType = "GayserController";

    // Raised by each swapper at its first frame, so the wall can list the level's geysers.
    static inline engine::Event<GayserSwapper*> GayserCreated;

    // The side this geyser belongs to (true: angel).
    bool isGood = false;
    // The other side's geyser.
    engine::Asset<engine::Template> opposite;
    // This object's own geyser controller, taken at the first frame (none when the object has
    // no geyser controller).
    engine::Ref<engine::Component> oldGayser;

    void OnFirstFrame() override;

    // Spawns the other side's geyser in this one's place and hides this one. Without a template
    // it warns and leaves the geyser as it is.
    void CreateOpposite();
};
