#pragma once

#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class Object;

// The UI's pointer dispatch and selection, one per engine (static; state lives in UiModule).
//
// At step 3, after input sampling, every pointer of Input::Pointers() is dispatched:
// - enter / exit follow the top-most hit (the nearest enter and exit handlers at or above it);
// - down goes to the nearest down handler at or above the top-most hit; the click and drag
//   handlers are looked up at the same time, so a later click or drag goes to them;
// - once the pointer has moved more than DragThreshold() pixels from the press, the drag
//   handler gets begin drag, then drag every frame it moves, and end drag at the release;
// - up goes to the object that took the down, wherever the pointer is then; click follows when
//   the pointer is released over the object the click handler was found on at the press
//   (top-most hit at release has that handler at or above it) and no drag began;
// - a press on nothing (or on an object that is not selectable) clears the selection.
// Handlers may destroy or deactivate objects; the dispatch then skips them.
class EventSystem {
public:
    // Every UI hit at a screen point, top-most first: canvas sorting order, then drawing order
    // (later siblings and deeper objects on top). Skips graphics that are not ray-cast targets,
    // disabled or inactive, under a group that does not block ray casts, or on a camera canvas
    // whose camera ray misses them.
    static std::vector<UiRaycastHit> RaycastAll(Vector2 screen);
    // The same into a caller's buffer (cleared first), without allocating once it is warm.
    static void RaycastAll(Vector2 screen, std::vector<UiRaycastHit>& hits);

    // Whether the pointer (finger id, or -1 for the mouse) is over a UI graphic, at its last
    // sampled position. False for a pointer that is not present.
    static bool IsPointerOverUi(int pointerId);
    // The mouse, or any touch.
    static bool IsPointerOverUi();

    static Object* CurrentSelected();
    // Deselects the previous object (IDeselectHandler), then selects (ISelectHandler). Null
    // clears the selection.
    static void SetSelected(Object* object);

    // A direct tap on an object, as if a pointer went down and up over it at its rectangle's
    // centre: down, up and click to the nearest handlers at or above it. Ignores ray casting.
    static void Tap(Object& object);

    // Pixels a pointer must move from its press before dragging begins (default 10).
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // Whether dispatch runs (default true).
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

} // namespace engine
