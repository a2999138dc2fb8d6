/*
 * Chooses a text line for the active doors at the first frame. Draw gives the index, random or
 * fixed; ShowLine checks it against the line list and the door's children, then sets the text and
 * activates the matching child. An index is stored only when ShowLine succeeds, so a half door
 * that fails keeps -1.
 */
#include "game/level/DoubleDoor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"

ENGINE_TYPE(DoubleDoor, "DoubleDoor", engine::Component, FIELD(isRandom), FIELD(lineIndex), FIELD(options),
            FIELD(goodText), FIELD(badText), FIELD(halfGoodText), FIELD(halfBadText), FIELD(goodDoor),
            FIELD(badDoor), FIELD(halfGoodDoor), FIELD(halfBadDoor));

namespace {
// Looks at the whole hierarchy, so a door under an inactive parent is left out just like an unset
// one.
bool ActiveDoor(const engine::Ref<engine::Object>& door) {
    const engine::Object* object = door.Get();
    return object != nullptr && object->IsActiveInHierarchy();
}
} // namespace

int32_t DoubleDoor::Draw(size_t count) const {
    // A random draw from 4 lines gives 0 to 3; lineIndex is passed on as it is, and ShowLine does
    // the range check.
    return isRandom ? engine::Random::Range(0, static_cast<int32_t>(count)) : lineIndex;
}

void DoubleDoor::OnFirstFrame() {
    const Game::DoorOptions* lines = options.Get();
    if (lines == nullptr) {
        engine::Log::Error("{} has no door options: its doors show no line", Describe());
        return;
    }
    // Drawn once from the good list and used for the bad door too, which keeps the pair together.
    // If the bad list is shorter, ShowLine refuses an index past its end.
    const int32_t index = Draw(lines->good.size());
    if (ActiveDoor(goodDoor) && ShowLine("good", *goodDoor, goodText.Get(), lines->good, index, true))
        pairIndex_ = index;
    if (ActiveDoor(badDoor) && ShowLine("bad", *badDoor, badText.Get(), lines->bad, index, true))
        pairIndex_ = index;
    if (ActiveDoor(halfGoodDoor)) {
        const int32_t half = Draw(lines->halfGood.size());
        if (ShowLine("half good", *halfGoodDoor, halfGoodText.Get(), lines->halfGood, half, false))
            halfGoodIndex_ = half;
    }
    if (ActiveDoor(halfBadDoor)) {
        const int32_t half = Draw(lines->halfBad.size());
        if (ShowLine("half bad", *halfBadDoor, halfBadText.Get(), lines->halfBad, half, false))
            halfBadIndex_ = half;
    }
}

bool DoubleDoor::ShowLine(const char* which, engine::Object& door, engine::Label* text,
                          const std::vector<std::string>& lines, int32_t index, bool localized) {
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
        engine::Log::Error("{}: the {} door has no line {} ({} in {})", Describe(), which, index,
                           lines.size(), options.Path());
        return false;
    }
    // Index 3 on a door with 3 children is refused here, before the text changes.
    if (static_cast<size_t>(index) >= door.ChildCount()) {
        engine::Log::Error("{}: the {} door {} has no child for line {}", Describe(), which, door.Name(),
                           index);
        return false;
    }
    const std::string& line = lines[static_cast<size_t>(index)];
    // Good and bad lines are text keys; the half lines are shown as written.
    if (text != nullptr)
        text->SetText(localized ? LocalizationManager::GetText(line) : line);
    else
        engine::Log::Error("{}: the {} door has no text for its line", Describe(), which);
    door.Child(static_cast<size_t>(index)).SetActive(true);
    return true;
}
