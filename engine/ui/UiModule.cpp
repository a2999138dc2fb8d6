/*
 * Keeps the lists of live graphics and canvases, rebuilds what changed once per frame, and finds
 * the graphics under a screen point. Components register and queue themselves; the UiRebuild hook
 * then fits canvases, runs queued layouts and rebuilds dirty graphics, in that order, so later
 * steps see the sizes set by earlier ones. Raycast walks the same graphics list and caches each
 * graphic's placement on the graphic itself. Those caches hold until a transform stamp, the canvas
 * group epoch or epoch_ changes.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

UiModule::UiModule(Engine& engine) {
    engine.Module<InputModule>(); // pointer events follow the input sampling in step 3
    engine.AddHook(FrameHook::Input, [this] { Dispatch(); });
    engine.AddHook(FrameHook::UiRebuild, [this] { Rebuild(); });
}

UiModule& UiModule::Get() { return Engine::Current().Module<UiModule>(); }

// --- registration ------------------------------------------------------------------------------

void UiModule::AddGraphic(Graphic& graphic) {
    // A non-negative listIndex_ means registered, so a second add does nothing.
    if (graphic.listIndex_ >= 0) return;
    graphic.listIndex_ = static_cast<int>(graphics_.size());
    graphics_.push_back(&graphic);
}

// Removes in constant time by moving the last graphic into the gap, so list order says nothing
// about drawing order: removing A from A, B, C leaves C, B.
void UiModule::RemoveGraphic(Graphic& graphic) {
    if (graphic.listIndex_ < 0) return;
    auto index = static_cast<size_t>(graphic.listIndex_);
    graphics_[index] = graphics_.back();
    graphics_[index]->listIndex_ = static_cast<int>(index);
    graphics_.pop_back();
    // Reset last: when the graphic is itself the final entry, the index update above writes to
    // this same graphic.
    graphic.listIndex_ = -1;
}

void UiModule::QueueGraphic(Graphic& graphic) {
    // The flag mirrors membership in dirty_, so duplicates are refused without a search.
    if (graphic.queued_) return;
    graphic.queued_ = true;
    dirty_.push_back(&graphic);
}

void UiModule::UnqueueGraphic(Graphic& graphic) {
    if (!graphic.queued_) return;
    graphic.queued_ = false;
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &graphic), dirty_.end());
}

void UiModule::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    // Cached hit placements hold their root canvas, so a change to the canvas list has to
    // invalidate them.
    Touch();
}

void UiModule::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    Touch();
}

void UiModule::QueueLayout(Object& object) {
    for (const Ref<Object>& queued : layouts_)
        if (queued.Get() == &object) return;
    layouts_.emplace_back(&object);
}

// --- rebuild -----------------------------------------------------------------------------------

namespace {

int DepthOf(const Object& object) {
    int depth = 0;
    for (const Object* at = object.Parent(); at != nullptr; at = at->Parent()) ++depth;
    return depth;
}

// Call only inside a catch block, where current_exception still refers to the error being handled.
void LogEscaped(const Component& component, const char* callback) {
    detail::World::Get().LogException(&component, callback, std::current_exception());
}

} // namespace

void UiModule::RunLayouts() {
    // A layout may dirty nested layouts; they run in a further pass (bounded, so a pair of
    // controllers that keep dirtying each other cannot hang the frame).
    for (int pass = 0; pass < 8 && !layouts_.empty(); ++pass) {
        layoutScratch_.clear();
        for (const Ref<Object>& queued : layouts_) {
            Object* object = queued.Get();
            // Destroyed and inactive objects drop out here and are not kept for a later pass.
            if (object != nullptr && object->IsActiveInHierarchy()) layoutScratch_.emplace_back(DepthOf(*object), object);
        }
        // Cleared before any controller runs, so requests made during SetLayout collect here for
        // the next pass. What remains after eight passes waits for the next Rebuild.
        layouts_.clear();
        // Parents go first because their layout may size their children. Depths 2, 0, 1 run as 0,
        // 1, 2, and the stable sort keeps request order within one depth.
        std::stable_sort(layoutScratch_.begin(), layoutScratch_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < layoutScratch_.size(); ++k) {
            Object* object = layoutScratch_[k].second;
            layingOut_ = object;
            for (size_t i = 0; i < object->ComponentCount(); ++i) {
                Component& component = object->ComponentAt(i);
                if (!component.IsActiveAndEnabled()) continue;
                auto* controller = dynamic_cast<ILayoutController*>(&component);
                if (controller == nullptr) continue;
                try {
                    controller->SetLayout();
                } catch (...) {
                    LogEscaped(component, "SetLayout");
                }
            }
            layingOut_ = nullptr;
        }
    }
}

void UiModule::Rebuild() {
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i];
        if (canvas->GetRenderMode() == Canvas::RenderMode::World) continue;
        // A canvas with a camera is refitted on each rebuild, the others only when the screen size
        // differs from the fitted one.
        if (canvas->WorldCamera() != nullptr || !(canvas->fittedSize_ == screen)) canvas->FitToScreen();
    }
    if (!layouts_.empty()) RunLayouts();
    // Rebuilding may dirty other graphics (a rebuild hook that changes a colour): they wait for
    // the next frame's rebuild rather than loop here.
    if (dirty_.empty()) return;
    std::vector<Graphic*> work;
    work.swap(dirty_);
    // The flags drop before the first rebuild, so a hook can queue any graphic again, even one
    // still ahead in work.
    for (Graphic* graphic : work) graphic->queued_ = false;
    for (size_t i = 0; i < work.size(); ++i) {
        Graphic* graphic = work[i];
        if (graphic == nullptr) continue;
        try {
            graphic->Rebuild();
        } catch (...) {
            LogEscaped(*graphic, "Rebuild");
        }
    }
    // A non-empty dirty_ holds requests made during the loop and must not be swapped away.
    if (dirty_.empty()) {
        work.clear();
        dirty_.swap(work); // keeps the capacity
    }
}

// --- ray casts ---------------------------------------------------------------------------------

namespace {

// Sibling indices from the root: later in drawing order (drawn on top) compares greater,
// depth-first with parents before children.
void PathOf(const Object& object, std::vector<int>& path) {
    path.clear();
    for (const Object* at = &object; at != nullptr; at = at->Parent()) path.push_back(at->SiblingIndex());
    std::reverse(path.begin(), path.end());
}

} // namespace

// Moves the ray into each graphic's local space and meets the plane z = 0 there, so rotated and
// scaled graphics need only a rectangle test.
void UiModule::Raycast(Vector2 screen, std::vector<UiRaycastHit>& hits) {
    hits.clear();
    struct CameraRay {
        Camera* camera;
        Vector3 origin, direction;
    };
    // Holds rays for up to four cameras. A further one overwrites slot 0, which may cost a
    // recomputation but not a wrong ray, since slots are matched by camera.
    CameraRay rays[4];
    int rayCount = 0;
    const Vector3 screenOrigin(screen.x, screen.y, 0);
    const uint64_t groups = CanvasGroup::Epoch();
    for (Graphic* graphic : graphics_) {
        if (!graphic->raycastTarget) continue;
        Object& owner = graphic->Owner();
        uint64_t stamp = owner.TransformStamp();
        // Hidden panels keep their graphics but let casts through: leave them before the geometry.
        if (stamp != graphic->hitGroupsStamp_ || groups != graphic->hitGroups_) {
            graphic->hitGroupsStamp_ = stamp;
            graphic->hitGroups_ = groups;
            graphic->hitBlocks_ = CanvasGroup::BlocksRaycastsAt(owner);
        }
        if (!graphic->hitBlocks_) continue;
        // Placement has its own cache key, apart from the blocking answer above, because groups
        // can change while rectangles stay put.
        if (stamp != graphic->hitStamp_ || epoch_ != graphic->hitEpoch_) {
            graphic->hitStamp_ = stamp;
            graphic->hitEpoch_ = epoch_;
            graphic->hitRoot_ = Canvas::RootOf(owner);
            graphic->hitWorldToLocal_ = owner.WorldToLocal();
            graphic->hitRect_ = graphic->GetRectTransform().LocalRect();
        }
        Canvas* root = graphic->hitRoot_;
        if (root == nullptr || !root->IsActiveAndEnabled()) continue;
        Camera* camera = root->WorldCamera();
        if (camera == nullptr && root->GetRenderMode() == Canvas::RenderMode::World) {
            camera = Camera::Main();
            if (camera == nullptr) continue;
        }
        // Without a camera the screen point is used directly as a world position, with the ray
        // running along z.
        Vector3 origin = screenOrigin, direction(0, 0, 1);
        if (camera != nullptr) {
            int r = 0;
            while (r < rayCount && rays[r].camera != camera) ++r;
            if (r == rayCount) {
                Ray ray = camera->ScreenPointToRay(screenOrigin);
                CameraRay made{camera, ray.origin, ray.direction};
                if (rayCount < 4) rays[rayCount++] = made;
                else r = 0, rays[0] = made;
            }
            origin = rays[r].origin;
            direction = rays[r].direction;
        }
        const Matrix4x4& toLocal = graphic->hitWorldToLocal_;
        Vector3 o = toLocal.MultiplyPoint3x4(origin);
        Vector3 d = toLocal.MultiplyVector(direction);
        if (std::fabs(d.z) < 1e-9f) continue; // edge-on
        // With o = (10, 20, -50) and d = (0.2, 0, 1), t is 50 and the local point is (20, 20).
        float t = -o.z / d.z;
        // Without a camera a negative t still counts, as the graphic may lie on either side of z =
        // 0.
        if (camera != nullptr && t < 0) continue; // behind the camera
        Vector2 local(o.x + d.x * t, o.y + d.y * t);
        const engine::Rect& r = graphic->hitRect_;
        if (local.x < r.x || local.y < r.y || local.x > r.x + r.width || local.y > r.y + r.height) continue;
        if (!graphic->HitsLocalPoint(local)) continue;
        hits.push_back({&owner, graphic, owner.Layer(), root->SortingOrder()});
    }
    if (hits.size() < 2) return;
    // Top-most first: canvas sorting order, then drawing order.
    static thread_local std::vector<std::vector<int>> paths;
    static thread_local std::vector<size_t> order;
    // Grows only, so the path buffers are reused; PathOf clears each one before filling it.
    if (paths.size() < hits.size()) paths.resize(hits.size());
    order.resize(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        PathOf(*hits[i].object, paths[i]);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (hits[a].sortingOrder != hits[b].sortingOrder) return hits[a].sortingOrder > hits[b].sortingOrder;
        // Vectors compare element by element: {0, 2, 1} beats its parent {0, 2}, and {0, 3} beats
        // both.
        if (paths[a] != paths[b]) return paths[a] > paths[b];
        // Equal paths, such as two graphics on one object, keep list order; std::sort alone would
        // not promise that.
        return a < b;
    });
    std::vector<UiRaycastHit> sorted;
    sorted.reserve(hits.size());
    for (size_t i : order) sorted.push_back(hits[i]);
    hits.swap(sorted);
}

} // namespace engine
