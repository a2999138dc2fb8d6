#pragma once

#include "engine/core/Engine.h"
#include "engine/core/RandomGenerator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenTargets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a rotation tween gets to its angles.
enum class RotateMode {
    Shortest,  // by the shortest arc to the target rotation
    FullTurns, // the Euler angles as numbers, from the current ones (each in [0, 360)), so whole turns are
               // kept
};

// How a path tween joins its points.
enum class PathKind { Linear, Cubic };

struct PunchOptions {
    int vibrato = 10;        // swings after the first
    float elasticity = 1.0f; // how far the back swings reach, in [0, 1]
};

struct ShakeOptions {
    int vibrato = 10;         // swings per second
    float randomness = 90.0f; // degrees by which a swing may turn from straight back
    bool snapping = false;    // whole-number positions
    bool fadeOut = true;      // swings shrink toward the end
};

// The tween library: the factories, the global kill and query functions, and the engine
// module that advances every tween and delayed call in step 6 of the frame, scaled and
// unscaled in one pass in creation order.
//
// Timing: a tween's clock starts at 0 when it is made and gains the frame's delta from the
// first update of a later frame on; an update in the frame of creation takes the start value
// and applies the value at 0. Every update checks completion: a tween completes in the first
// update in which its elapsed time reaches its delay plus its duration (times its plays), and
// writes its end value exactly. A duration of 0 completes at the next update. Overlapping
// tweens on one property all run, in creation order, so the latest made writes last.
//
// Safety: a tween or sequence whose target or owner is destroyed is killed silently (no
// completion) before its next update; a tween inside a sequence whose target is gone skips its
// writes and callbacks while the sequence goes on. Callbacks run inside the update; an
// exception from one is logged and ends that callback only.
//
// Bad input (negative or non-finite durations and delays, non-finite end values, a loop count
// below -1) throws ArgumentError naming the target; a destroyed handle throws ReferenceError.
// The default ease is EaseKind::OutQuad.
class Tweens : public EngineModule {
public:
    explicit Tweens(Engine& engine);
    ~Tweens() override;

    // --- transforms ----------------------------------------------------------------------------
    static Tween Move(Object& object, Vector3 position, float duration);
    static Tween MoveX(Object& object, float x, float duration);
    static Tween MoveY(Object& object, float y, float duration);
    static Tween MoveZ(Object& object, float z, float duration);
    static Tween LocalMove(Object& object, Vector3 position, float duration);
    static Tween LocalMoveX(Object& object, float x, float duration);
    static Tween LocalMoveY(Object& object, float y, float duration);
    static Tween LocalMoveZ(Object& object, float z, float duration);
    // Local scale, per axis or uniform.
    static Tween Scale(Object& object, Vector3 scale, float duration);
    static Tween Scale(Object& object, float scale, float duration);
    static Tween ScaleX(Object& object, float x, float duration);
    static Tween ScaleY(Object& object, float y, float duration);
    static Tween ScaleZ(Object& object, float z, float duration);
    // To world or local Euler angles in degrees.
    static Tween Rotate(Object& object, Vector3 degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Object& object, Vector3 degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // World position along the path from where the object is when the tween starts through
    // `points` (a first point at that position is not repeated), at constant speed by arc
    // length, `resolution` samples per segment measuring it. Cubic: engine::CubicPath.
    static Tween Path(Object& object, std::vector<Vector3> points, float duration,
                      PathKind kind = PathKind::Linear, int resolution = 10);

    // Swings around the start value toward `punch` and ends exactly on it: with n = vibrato + 1
    // swings, swing k reaches punch * (1 - k / n) on alternating sides, the back ones scaled by
    // the elasticity, in equal legs. Local position, local Euler degrees, local scale.
    static Tween PunchPosition(Object& object, Vector3 punch, float duration, PunchOptions options = {});
    static Tween PunchRotation(Object& object, Vector3 punch, float duration, PunchOptions options = {});
    static Tween PunchScale(Object& object, Vector3 punch, float duration, PunchOptions options = {});
    // Random swings of up to `strength` per axis around the start value, ending on it. The
    // offsets come from the library's own generator (seeded from the engine's seed), so shakes
    // leave the shared random sequence alone.
    static Tween ShakePosition(Object& object, float duration, Vector3 strength, ShakeOptions options = {});
    static Tween ShakeRotation(Object& object, float duration, Vector3 strength, ShakeOptions options = {});
    static Tween ShakeScale(Object& object, float duration, Vector3 strength, ShakeOptions options = {});

    // --- other targets -------------------------------------------------------------------------
    static Tween Fade(AlphaTarget& target, float alpha, float duration);
    static Tween ToColor(ColorTarget& target, Color color, float duration);
    static Tween ToColor(NamedColorTarget& target, std::string property, Color color, float duration);
    static Tween Fill(FillTarget& target, float amount, float duration);
    static Tween AnchorMove(AnchoredTarget& target, Vector2 position, float duration);
    static Tween AnchorMoveX(AnchoredTarget& target, float x, float duration);
    static Tween AnchorMoveY(AnchoredTarget& target, float y, float duration);
    static Tween Resize(AnchoredTarget& target, Vector2 size, float duration);
    static Tween ResizeWidth(AnchoredTarget& target, float width, float duration);
    static Tween Volume(VolumeTarget& target, float volume, float duration);

    // --- generic values ------------------------------------------------------------------------
    // A value read and written through a getter and a setter; the owner (an object or
    // component) is also the tween's target.
    static Tween To(TweenKey owner, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
    static Tween To(TweenKey owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(TweenKey owner, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration);
    // A value of its own from `from` to `to`, handed to `onValue` at each update.
    static Tween Value(TweenKey owner, float from, float to, float duration,
                       std::function<void(float)> onValue);

    // --- sequences and delayed calls -----------------------------------------------------------
    // An empty sequence; with an owner it ends silently when the owner is destroyed.
    static TweenSequence NewSequence(TweenKey owner = {});
    // Calls `callback` once, `seconds` after now (0: at the next update); KillTarget(owner) finds it.
    static Tween DelayedCall(TweenKey owner, float seconds, std::function<void()> callback);
    // A free timer with no owner: its callback must reach objects only through handles.
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // --- kill and queries ----------------------------------------------------------------------
    // Every tween, sequence or delayed call animating `target` or owned by it, at the top level
    // or inside a sequence (which is then the one killed). Returns how many were killed.
    static int KillTarget(const TweenKey& target, bool complete = false);
    // Every one carrying `id`, with the same reach.
    static int KillId(const TweenKey& id, bool complete = false);
    static int KillAll(bool complete = false);
    // Whether a playing tween animates `target`, at the top level or inside a sequence
    // (delayed calls and sequences only owned by it do not count).
    static bool IsTweening(const TweenKey& target);
    // Playing top-level tweens, sequences and delayed calls.
    static int PlayingCount();

    // --- for the tween kinds -------------------------------------------------------------------
    // Registers a new top-level node in creation order.
    std::shared_ptr<detail::TweenNode> Add(std::shared_ptr<detail::TweenNode> node);
    // The library's own generator for shakes.
    RandomGenerator& ShakeRandom() { return random_; }
    int64_t Frame() const;
    static Tweens& Current();

private:
    friend class Tween;
    friend class TweenSequence;
    void Update();
    void Compact();
    void NoteEnded(detail::TweenNode& node);
    int KillMatching(const std::function<bool(const detail::TweenNode&)>& match, bool complete);

    detail::World* world_;
    std::vector<std::shared_ptr<detail::TweenNode>> running_;
    size_t ended_ = 0; // nodes in running_ that have ended or moved into a sequence
    int busy_ = 0;     // tween code on the stack: ended nodes wait to be dropped
    RandomGenerator random_;
};

} // namespace engine
