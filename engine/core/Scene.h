#pragma once

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
namespace detail {
class World;
struct ObjectBuilder;
}

// A loaded scene document: its root objects in order.
class Scene {
public:
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // The index in the build list, or -1 for scenes loaded by path or made at run time.
    int BuildIndex() const { return buildIndex_; }
    // Built and activated: its objects can be active, found and called.
    bool IsLoaded() const { return activated_; }

    size_t RootCount() const { return roots_.size(); }
    Object& Root(size_t index) const;

private:
    friend class Engine;
    friend class Object;
    friend class Scenes;
    friend class detail::World;
    friend struct detail::ObjectBuilder;
    friend struct SceneAccess;

    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool activated_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    // Scene-wide settings the document carries ("renderSettings"), applied by a single load.
    std::vector<std::function<void()>> singleLoadActions_;
};

enum class LoadMode {
    Single,   // replaces every loaded scene but the kept objects
    Additive, // adds to the loaded scenes
};

// Stored and readable; one loader serves every operation in request order, so neither
// priority changes what happens first.
enum class LoadPriority { Low, BelowNormal, Normal, High };

// A scene load or unload in progress. Deterministic model: the document is read and the scene
// built at the end of the request frame (progress 0.9); activation follows at that same end of
// frame when allowed, or at the end of the frame in which it becomes allowed (progress 1).
// A sequence that awaits the operation resumes at step 5 of the first frame after it is done.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // An unload of a scene that is not loaded is done at once and failed.
    bool Failed() const { return failed_; }

    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Raised once when the operation is done.
    Event<AsyncOperation&> Completed;

    class DoneWait final : public Wait {
    public:
        explicit DoneWait(std::shared_ptr<AsyncOperation> operation) : operation_(std::move(operation)) {}
        bool KeepWaiting() override;

    private:
        std::shared_ptr<AsyncOperation> operation_;
    };
    DoneWait MakeWait() { return DoneWait(self_.lock()); }

private:
    friend class Scenes;
    friend class Engine;
    friend class detail::World;
    friend struct SceneAccess;

    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
    int64_t doneFrame_ = 0;
    std::weak_ptr<AsyncOperation> self_;
};

// Scene loading by build index (assets/scenes/build.json) or by path.
class Scenes {
public:
    // Builds and activates at once; for booting and for tests, outside Engine::Step (StateError
    // inside a frame).
    static Scene& LoadImmediate(int buildIndex, LoadMode mode = LoadMode::Single);
    static Scene& LoadImmediate(std::string_view path, LoadMode mode = LoadMode::Single);
    // Applies at the end of the current frame, like LoadAsync with activation allowed.
    static void Load(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view path, LoadMode mode = LoadMode::Single);
    // Destroys the objects of the loaded scene of that build index (the last loaded copy).
    static std::shared_ptr<AsyncOperation> UnloadAsync(int buildIndex);

    // The scene where new root objects go.
    static Scene& Active();
    static void SetActive(Scene& scene);
    // Loaded scenes in load order (the scene of kept objects not included).
    static size_t Count();
    static Scene& At(size_t index);
    static int BuildListCount();
    static std::string BuildListPath(int buildIndex);

    // Stored and readable (see LoadPriority).
    static LoadPriority BackgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(LoadPriority priority);
};

} // namespace engine
