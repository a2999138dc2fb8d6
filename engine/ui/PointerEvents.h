#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Graphic;
class Object;

// One hit of a UI ray cast.
struct UiRaycastHit {
    Object* object = nullptr;   // the graphic's object
    Graphic* graphic = nullptr;
    int layer = 0;              // the object's layer
    int sortingOrder = 0;       // the canvas's
};

// What a pointer handler is told. One lives per pointer from its press to its release.
struct PointerEventData {
    int pointerId = 0;          // a touch's finger id; -1 for the left mouse button
    Vector2 position;           // screen pixels, origin bottom-left
    Vector2 pressPosition;
    Vector2 delta;              // movement since the previous frame
    Camera* pressCamera = nullptr; // the event camera of the canvas pressed on (null: overlay)
    Object* pointerPress = nullptr; // the object that took the press (its down handler)
    bool dragging = false;

    bool isMouse = false;
    Object* pointerEnter = nullptr;   // the object the pointer is over now (top-most hit)
    Object* rawPointerPress = nullptr; // the hit object under the press
    Object* pointerClick = nullptr;   // the click handler found at the press
    Object* pointerDrag = nullptr;    // the drag handler found at the press
    bool eligibleForClick = false;
    UiRaycastHit pressRaycast;        // the top-most hit at the press
    UiRaycastHit currentRaycast;      // the top-most hit now
};

// Interfaces a component may also inherit to receive pointer events. The event system finds
// handlers on the components of the hit object and then of its parents, nearest first; within
// one object, every component implementing the interface is called in component order.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Selection (EventSystem::SetSelected): told to the components of the object itself.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine
