#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
struct PointerSample;

// The UI's per-engine state: the live graphics and canvases, what is dirty, and the pointers the
// event system tracks. It dispatches pointer events at FrameHook::Input (after the input module
// sampled) and rebuilds at FrameHook::UiRebuild: screen canvases fitted, layout controllers of
// dirty objects (parents first), then dirty graphics. Code reaches it through the components and
// EventSystem; tests and benchmarks may call Dispatch and Rebuild directly.
class UiModule final : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    static UiModule& Get();

    void Rebuild();
    void Dispatch();
    void Dispatch(const std::vector<PointerSample>& pointers);

    // Bumped by anything that may move or resize a rectangle without touching a transform
    // stamp, or that adds or removes a canvas: cached hit placements compare it.
    uint64_t Epoch() const { return epoch_; }
    void Touch() { ++epoch_; }

    size_t LiveGraphicCount() const { return graphics_.size(); }

private:
    friend class Graphic;
    friend class Canvas;
    friend class RectTransform;
    friend class EventSystem;

    struct Pointer {
        PointerEventData data;
        Ref<Object> press, click, drag, enter, rawPress;
        bool pressed = false;
        bool present = false;
    };

    void AddGraphic(Graphic& graphic);
    void RemoveGraphic(Graphic& graphic);
    void QueueGraphic(Graphic& graphic);
    void UnqueueGraphic(Graphic& graphic);
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void QueueLayout(Object& object);
    void RunLayouts();

    void Raycast(Vector2 screen, std::vector<UiRaycastHit>& hits);
    void DispatchPointer(const PointerSample& sample);
    Pointer& PointerFor(int id);

    std::vector<Graphic*> graphics_;
    std::vector<Graphic*> dirty_;
    std::vector<Canvas*> canvases_;
    std::vector<Ref<Object>> layouts_;
    std::vector<std::pair<int, Object*>> layoutScratch_;
    std::vector<Pointer> pointers_;
    std::vector<UiRaycastHit> hitScratch_;
    Ref<Object> selected_;
    float dragThreshold_ = 10.0f;
    bool enabled_ = true;
    uint64_t epoch_ = 1;
    const Object* layingOut_ = nullptr; // the object whose controllers run now
};

} // namespace engine
