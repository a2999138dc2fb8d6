// The tween kinds: one driver per way of reading and writing a property, and the factories.

#include "engine/core/CubicPath.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

using detail::TweenDriver;
using detail::TweenNode;

namespace {

// The Mix overloads let ValueDriver blend whichever value type it holds. They don't clamp t, so an
// ease that overshoots carries the value past its end: from 0 to 10 at t = 1.1 gives 11. A new
// value type needs a Mix and a Finite overload. The float ones must stay above the templates that
// call them, because a plain float brings no namespace in which a later overload could be found.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// The Finite overloads are picked by value type in CheckEnd and in ValueDriver::StartFrom. One NaN
// or infinite component rejects the whole value, since it would otherwise spread through every
// later blend into the property.
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// A value from its start to its end through a getter and a setter.
template <typename V, typename Get, typename Set>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Get get, Set set, V end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Capture() override { start_ = get_(); }
    // At exactly 1 the stored end value is written instead of a blend, because a + (b - a) can
    // differ from b by a rounding error and the driver contract asks for the exact end.
    void Apply(float eased) override { set_(eased == 1.0f ? end_ : Mix(start_, end_, eased)); }
    // The order matters: the given end has to move to start_ before end_ is overwritten, and the
    // property has to be read before set_ changes it. With the property at 2 and an end of 5, this
    // leaves start_ = 5 and end_ = 2, and the property jumps to 5 at once.
    void ReverseFrom() override {
        start_ = end_;
        end_ = get_();
        set_(start_);
    }
    // The variant must hold exactly V, as nothing is converted: a float offered to a Vector3
    // property returns false. So does a non-finite value. On false neither start_ nor the property
    // has been touched. A Capture after a successful call replaces start_ with whatever the getter
    // then returns.
    bool StartFrom(const TweenValue& start) override {
        const V* value = std::get_if<V>(&start);
        if (value == nullptr || !Finite(*value)) return false;
        start_ = *value;
        set_(start_);
        return true;
    }

private:
    Get get_;
    Set set_;
    V start_{};
    V end_;
};

// A value of its own, handed to a callback.
class VirtualDriver final : public TweenDriver {
public:
    // Both ends are fixed at construction, so Capture has nothing to read. ReverseFrom and
    // StartFrom keep the base behaviour: the first throws StateError, the second returns false.
    VirtualDriver(float from, float to, std::function<void(float)> onValue)
        : from_(from), to_(to), onValue_(std::move(onValue)) {}
    void Capture() override {}
    void Apply(float eased) override {
        // An empty callback is allowed; the tween then just runs its time.
        if (onValue_) onValue_(eased == 1.0f ? to_ : Mix(from_, to_, eased));
    }

private:
    float from_;
    float to_;
    std::function<void(float)> onValue_;
};

// By the shortest arc between two rotations.
class ShortestRotationDriver final : public TweenDriver {
public:
    ShortestRotationDriver(Object* object, bool local, Quaternion end)
        : object_(object), local_(local), end_(end) {}
    void Capture() override { start_ = local_ ? object_->LocalRotation() : object_->Rotation(); }
    // Progress 0 and 1 write the stored rotations untouched, so the ends carry no rounding from
    // the slerp. Values outside [0, 1] go to the unclamped slerp and swing past the ends.
    void Apply(float eased) override {
        const Quaternion q = eased == 0.0f   ? start_
                             : eased == 1.0f ? end_
                                             : Quaternion::SlerpUnclamped(start_, end_, eased);
        if (local_)
            object_->SetLocalRotation(q);
        else
            object_->SetRotation(q);
    }
    // Capture reads the current rotation into start_, the swap makes it the end and the given
    // rotation the start, and Apply(0) writes that start straight away. Swapping before the
    // capture would lose the given rotation.
    void ReverseFrom() override {
        Capture();
        std::swap(start_, end_);
        Apply(0.0f);
    }

private:
    Object* object_;
    bool local_;
    Quaternion start_;
    Quaternion end_;
};

// Which local property a SwingDriver writes. Punches and shakes work on local values, never on the
// world ones.
enum class Channel { Position, Rotation, Scale };

// Offsets from the start value along a polyline of swing points that begins and ends at zero.
class SwingDriver final : public TweenDriver {
public:
    using Points = std::function<std::vector<Vector3>()>;
    SwingDriver(Object* object, Channel channel, Points points)
        : object_(object), channel_(channel), makePoints_(std::move(points)) {}

    // The points are made anew on each capture, so a shake captured again draws fresh random
    // swings, while a punch gets the same ones. The zero at each end makes the motion leave from
    // the start value and return to it, and guarantees at least two points, which the leg
    // arithmetic in Apply depends on.
    void Capture() override {
        startPosition_ = object_->LocalPosition();
        startRotation_ = object_->LocalRotation();
        startScale_ = object_->LocalScale();
        points_ = makePoints_();
        points_.insert(points_.begin(), Vector3::Zero());
        points_.push_back(Vector3::Zero());
    }
    void Apply(float eased) override {
        Vector3 offset;
        // Only progress strictly inside (0, 1) is looked up on the polyline. An ease that
        // overshoots therefore never indexes outside the points.
        if (eased > 0.0f && eased < 1.0f) {
            const float legs = static_cast<float>(points_.size() - 1);
            const float at = eased * legs;
            // Every leg gets an equal share of the eased progress, whatever its length. With four
            // points there are three legs, so 0.5 gives at = 1.5: leg 1, halfway from points_[1]
            // to points_[2]. The min keeps leg + 1 a valid index.
            const size_t leg = std::min(static_cast<size_t>(at), points_.size() - 2);
            offset = Vector3::LerpUnclamped(points_[leg], points_[leg + 1], at - static_cast<float>(leg));
        }
        switch (channel_) {
        case Channel::Position:
            object_->SetLocalPosition(startPosition_ + offset);
            break;
        case Channel::Rotation:
            // A zero offset writes the captured rotation itself, not a product with an identity
            // rotation, so the object returns to exactly where it began. Otherwise the offset is
            // taken as Euler angles and multiplied on the right, which turns about the object's
            // own starting axes.
            object_->SetLocalRotation(offset == Vector3::Zero() ? startRotation_
                                                                : startRotation_ * Quaternion::Euler(offset));
            break;
        case Channel::Scale:
            object_->SetLocalScale(startScale_ + offset);
            break;
        }
    }

private:
    Object* object_;
    Channel channel_;
    // Called by Capture, not at construction; its result lacks the two zero ends, which Capture
    // adds.
    Points makePoints_;
    std::vector<Vector3> points_;
    Vector3 startPosition_;
    Quaternion startRotation_;
    Vector3 startScale_;
};

// World position along a path through points, by arc length.
class PathDriver final : public TweenDriver {
public:
    // A straight segment needs no subdivision, so a linear path takes one sample per segment and
    // ignores the given resolution. resolution_ is a divisor in Capture and Apply and must be at
    // least 1, which Tweens::Path checks.
    PathDriver(Object* object, std::vector<Vector3> points, PathKind kind, int resolution)
        : object_(object), given_(std::move(points)), kind_(kind),
          resolution_(kind == PathKind::Linear ? 1 : resolution) {}

    void Capture() override {
        // From where the object is; a first point there already is not repeated (it would
        // bend the cubic's first segment into a loop).
        points_.clear();
        const Vector3 here = object_->Position();
        if (!Vector3::Approximately(given_.front(), here, 1e-5f)) points_.push_back(here);
        points_.insert(points_.end(), given_.begin(), given_.end());
        // A single given point at the object's own position leaves one point. Doubling it gives
        // the one segment that the rest of the driver expects, with length zero.
        if (points_.size() < 2) points_.push_back(points_.front());
        const size_t segments = points_.size() - 1;
        // Builds the running arc length: lengths_[0] is 0, followed by resolution_ entries per
        // segment, so sample i belongs to segment i / resolution_. Apply relies on this layout. On
        // a curve the lengths are those of the chords between samples, so a higher resolution
        // makes the speed more even.
        lengths_.assign(1, 0.0f);
        Vector3 previous = points_[0];
        for (size_t s = 0; s < segments; ++s) {
            for (int j = 1; j <= resolution_; ++j) {
                const Vector3 p = Evaluate(s, static_cast<float>(j) / static_cast<float>(resolution_));
                lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
                previous = p;
            }
        }
    }
    void Apply(float eased) override {
        // Progress of 1 or more ends on the last point, so an overshooting ease stops there rather
        // than running past as it does in ValueDriver. A path of zero length stays on its first
        // point until then, as there is no distance to divide up.
        if (eased >= 1.0f || points_.size() < 2 || lengths_.back() <= 0.0f) {
            object_->SetPosition(eased >= 1.0f ? points_.back() : points_.front());
            return;
        }
        if (eased <= 0.0f) {
            object_->SetPosition(points_.front());
            return;
        }
        const float distance = eased * lengths_.back();
        // Finds the first sample beyond the wanted distance and steps back one, giving the stretch
        // that contains it. For a linear path with lengths 0, 3 and 7, progress 0.5 is distance
        // 3.5: upper is 2, sample is 1 and within is 0.5 / 4 = 0.125. The min covers a distance
        // equal to the full length, where nothing lies beyond. Since lengths_[0] is 0 and the
        // distance is not negative, upper is at least 1 and the subtraction can't wrap.
        const size_t upper = static_cast<size_t>(
            std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
        const size_t sample = std::min(upper, lengths_.size() - 1) - 1;
        const float span = lengths_[sample + 1] - lengths_[sample];
        // The span can be zero where neighbouring samples coincide, for example with a repeated
        // point at the end of the path.
        const float within = span > 0.0f ? (distance - lengths_[sample]) / span : 0.0f;
        // Turns the sample index back into a segment and a parameter within it. With a resolution
        // of 10, sample 23 is segment 2, and t is (3 + within) / 10.
        const size_t segment = sample / static_cast<size_t>(resolution_);
        const float t = (static_cast<float>(sample - segment * static_cast<size_t>(resolution_)) + within) /
                        static_cast<float>(resolution_);
        object_->SetPosition(Evaluate(segment, t));
    }

private:
    Vector3 Evaluate(size_t segment, float t) const {
        if (kind_ == PathKind::Linear)
            return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], t);
        return CubicPath::Segment(points_, segment, t);
    }

    Object* object_;
    // The points as given, kept apart from points_ because each Capture rebuilds that list from
    // wherever the object then is.
    std::vector<Vector3> given_;
    PathKind kind_;
    int resolution_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_; // arc length at each sample
};

// Always throws, so callers go on without a return. The factories make their checks before calling
// Start, so a refused tween never reaches the running ones.
[[noreturn]] void Refuse(const TweenKey& target, const std::string& what) {
    throw ArgumentError(fmt::format("tween on {}: {}", target.Describe(), what));
}

void CheckDuration(const TweenKey& target, float duration) {
    // The comparison is written as a negation so that NaN, for which every comparison is false, is
    // refused too. Zero is accepted.
    if (!(duration >= 0.0f) || !std::isfinite(duration))
        Refuse(target, fmt::format("the duration must be finite and not negative, got {}", duration));
}

template <typename V>
void CheckEnd(const TweenKey& target, V end) {
    if (!Finite(end)) Refuse(target, "the end value must be finite");
}

// The last step of every factory here: it fills a node and hands it to the current Tweens. Delay,
// loops, ease and callbacks keep the TweenNode defaults until set through the returned handle. The
// drivers hold plain pointers to their objects; the target key stored here is what TweenNode::Gone
// tests to tell that the object is dead.
Tween Start(TweenKey target, float duration, std::unique_ptr<TweenDriver> driver) {
    auto node = std::make_shared<TweenNode>();
    node->target = std::move(target);
    node->duration = duration;
    node->driver = std::move(driver);
    return Tween::Adopt(Tweens::Current().Add(std::move(node)));
}

template <typename V, typename Get, typename Set>
Tween Make(TweenKey target, V end, float duration, Get get, Set set) {
    // The checks come first because they describe target in their errors, and it is moved away in
    // the call to Start.
    CheckDuration(target, duration);
    CheckEnd(target, end);
    return Start(std::move(target), duration,
                 std::make_unique<ValueDriver<V, Get, Set>>(std::move(get), std::move(set), end));
}

// One axis of a vector property.
template <typename Get, typename Set>
Tween MakeAxis(Object& object, int axis, float value, float duration, Get get, Set set) {
    Object* o = &object;
    return Make(
        TweenKey(object), value, duration, [o, get, axis] { return (o->*get)()[axis]; },
        [o, get, set, axis](float v) {
            // The vector is read again on every write and only one component is replaced. MoveX
            // and MoveY can therefore run together on one object; writing back a vector kept from
            // the start would undo the other tween's progress.
            Vector3 whole = (o->*get)();
            whole[axis] = v;
            (o->*set)(whole);
        });
}

// A whole vector property.
template <typename Get, typename Set>
Tween MakeWhole(Object& object, Vector3 value, float duration, Get get, Set set) {
    // All three components are written each time, so a single-axis tween of the same property
    // running alongside is overwritten or overwrites it, depending on which is applied last.
    Object* o = &object;
    return Make(
        TweenKey(object), value, duration, [o, get] { return (o->*get)(); }, [o, set](Vector3 v) { (o->*set)(v); });
}

template <typename T>
TweenKey KeyOf(const T& target) {
    return TweenKey::Of(target);
}

} // namespace

Tween Tween::Adopt(std::shared_ptr<detail::TweenNode> node) {
    return Tween(std::move(node));
}

// --- transforms ------------------------------------------------------------------------------------

Tween Tweens::Move(Object& object, Vector3 position, float duration) {
    return MakeWhole(object, position, duration, &Object::Position, &Object::SetPosition);
}
Tween Tweens::MoveX(Object& object, float x, float duration) {
    return MakeAxis(object, 0, x, duration, &Object::Position, &Object::SetPosition);
}
Tween Tweens::MoveY(Object& object, float y, float duration) {
    return MakeAxis(object, 1, y, duration, &Object::Position, &Object::SetPosition);
}
Tween Tweens::MoveZ(Object& object, float z, float duration) {
    return MakeAxis(object, 2, z, duration, &Object::Position, &Object::SetPosition);
}
Tween Tweens::LocalMove(Object& object, Vector3 position, float duration) {
    return MakeWhole(object, position, duration, &Object::LocalPosition, &Object::SetLocalPosition);
}
Tween Tweens::LocalMoveX(Object& object, float x, float duration) {
    return MakeAxis(object, 0, x, duration, &Object::LocalPosition, &Object::SetLocalPosition);
}
Tween Tweens::LocalMoveY(Object& object, float y, float duration) {
    return MakeAxis(object, 1, y, duration, &Object::LocalPosition, &Object::SetLocalPosition);
}
Tween Tweens::LocalMoveZ(Object& object, float z, float duration) {
    return MakeAxis(object, 2, z, duration, &Object::LocalPosition, &Object::SetLocalPosition);
}
Tween Tweens::Scale(Object& object, Vector3 scale, float duration) {
    return MakeWhole(object, scale, duration, &Object::LocalScale, &Object::SetLocalScale);
}
Tween Tweens::Scale(Object& object, float scale, float duration) {
    return Scale(object, Vector3(scale, scale, scale), duration);
}
Tween Tweens::ScaleX(Object& object, float x, float duration) {
    return MakeAxis(object, 0, x, duration, &Object::LocalScale, &Object::SetLocalScale);
}
Tween Tweens::ScaleY(Object& object, float y, float duration) {
    return MakeAxis(object, 1, y, duration, &Object::LocalScale, &Object::SetLocalScale);
}
Tween Tweens::ScaleZ(Object& object, float z, float duration) {
    return MakeAxis(object, 2, z, duration, &Object::LocalScale, &Object::SetLocalScale);
}

namespace {

// Shortest blends quaternions; the other modes blend the three Euler angles as plain numbers.
// Going from a reading of 10 degrees to 350 about one axis, Shortest turns 20 degrees backwards,
// while the others turn 340 forwards. The checks stand here because the Shortest branch doesn't go
// through Make, and the angles must be finite before they become a quaternion.
Tween MakeRotation(Object& object, Vector3 degrees, float duration, RotateMode mode, bool local) {
    const TweenKey key(object);
    CheckDuration(key, duration);
    CheckEnd(key, degrees);
    Object* o = &object;
    if (mode == RotateMode::Shortest)
        return Start(key, duration,
                     std::make_unique<ShortestRotationDriver>(o, local, Quaternion::Euler(degrees)));
    if (local) return MakeWhole(object, degrees, duration, &Object::LocalEulerAngles, &Object::SetLocalEulerAngles);
    return MakeWhole(object, degrees, duration, &Object::EulerAngles, &Object::SetEulerAngles);
}

} // namespace

Tween Tweens::Rotate(Object& object, Vector3 degrees, float duration, RotateMode mode) {
    return MakeRotation(object, degrees, duration, mode, false);
}
Tween Tweens::LocalRotate(Object& object, Vector3 degrees, float duration, RotateMode mode) {
    return MakeRotation(object, degrees, duration, mode, true);
}

Tween Tweens::Path(Object& object, std::vector<Vector3> points, float duration, PathKind kind,
                   int resolution) {
    const TweenKey key(object);
    CheckDuration(key, duration);
    // PathDriver reads the first given point without testing for one, so an empty list has to be
    // stopped here.
    if (points.empty()) Refuse(key, "a path needs at least one point");
    for (const Vector3& p : points)
        CheckEnd(key, p);
    if (resolution < 1)
        Refuse(key, fmt::format("the path resolution must be at least 1, got {}", resolution));
    return Start(key, duration, std::make_unique<PathDriver>(&object, std::move(points), kind, resolution));
}

// --- punch and shake ---------------------------------------------------------------------------------

namespace {

Tween MakePunch(Object& object, Channel channel, Vector3 punch, float duration, PunchOptions options) {
    const TweenKey key(object);
    CheckDuration(key, duration);
    CheckEnd(key, punch);
    if (options.vibrato < 0)
        Refuse(key, fmt::format("the vibrato must not be negative, got {}", options.vibrato));
    if (!(options.elasticity >= 0.0f && options.elasticity <= 1.0f))
        Refuse(key, fmt::format("the elasticity must be in [0, 1], got {}", options.elasticity));
    // The swing extremes alternate in sign and shrink evenly, with those on the far side scaled by
    // the elasticity. A vibrato of 3 and an elasticity of 0.5 give four swings at 1, -0.375, 0.5
    // and -0.125 times the punch. An elasticity of 0 never crosses to the far side, and a vibrato
    // of 0 is a single move out and back.
    auto points = [punch, options] {
        const int swings = options.vibrato + 1;
        std::vector<Vector3> extremes;
        extremes.reserve(static_cast<size_t>(swings));
        for (int k = 0; k < swings; ++k) {
            const float reach = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
            extremes.push_back(punch * (k % 2 == 0 ? reach : -reach * options.elasticity));
        }
        return extremes;
    };
    return Start(key, duration, std::make_unique<SwingDriver>(&object, channel, points));
}

Tween MakeShake(Object& object, Channel channel, float duration, Vector3 strength, ShakeOptions options) {
    const TweenKey key(object);
    CheckDuration(key, duration);
    CheckEnd(key, strength);
    if (options.vibrato < 0)
        Refuse(key, fmt::format("the vibrato must not be negative, got {}", options.vibrato));
    if (!std::isfinite(options.randomness)) Refuse(key, "the randomness must be finite");
    // Looked up once, when the tween is made, and kept as a pointer by the lambda, which runs at
    // each capture. The generator must outlive the tween.
    RandomGenerator* random = &Tweens::Current().ShakeRandom();
    auto points = [=] {
        // The vibrato counts swings per second of duration: 10 over 0.5 seconds gives 5. At least
        // one swing is kept for short or zero durations, which also keeps the fade's divisor above
        // zero.
        const int swings = std::max(1, static_cast<int>(static_cast<float>(options.vibrato) * duration));
        // Maps 0 to 180 degrees onto 0 to 2, the radius of the random vector added to the reversed
        // direction. At 0 the shake goes back and forth along one line; from 1 upwards the random
        // part can outweigh the reversal.
        const float deviation = Clamp(options.randomness, 0.0f, 180.0f) / 90.0f;
        std::vector<Vector3> offsets;
        offsets.reserve(static_cast<size_t>(swings));
        Vector3 direction = random->OnUnitSphere();
        for (int i = 0; i < swings; ++i) {
            if (i > 0) {
                // Roughly back the way it came, turned by up to the randomness.
                const Vector3 turned = direction * -1.0f + random->InsideUnitSphere() * deviation;
                // The random part can almost cancel the reversed direction, leaving nothing usable
                // to normalize, so a new direction is drawn instead.
                direction = turned.Length() > 1e-4f ? turned.Normalized() : random->OnUnitSphere();
            }
            // With five swings the fade runs 1, 0.8, 0.6, 0.4, 0.2. It stops short of zero because
            // SwingDriver adds the final return itself.
            const float fade =
                options.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
            Vector3 offset = Vector3::Scale(direction, strength) * fade;
            // Rounds only the extremes, and only for positions; the movement between them is still
            // interpolated and passes through fractions.
            if (options.snapping && channel == Channel::Position)
                offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
            offsets.push_back(offset);
        }
        return offsets;
    };
    return Start(key, duration, std::make_unique<SwingDriver>(&object, channel, points));
}

} // namespace

Tween Tweens::PunchPosition(Object& object, Vector3 punch, float duration, PunchOptions options) {
    return MakePunch(object, Channel::Position, punch, duration, options);
}
Tween Tweens::PunchRotation(Object& object, Vector3 punch, float duration, PunchOptions options) {
    return MakePunch(object, Channel::Rotation, punch, duration, options);
}
Tween Tweens::PunchScale(Object& object, Vector3 punch, float duration, PunchOptions options) {
    return MakePunch(object, Channel::Scale, punch, duration, options);
}
Tween Tweens::ShakePosition(Object& object, float duration, Vector3 strength, ShakeOptions options) {
    return MakeShake(object, Channel::Position, duration, strength, options);
}
Tween Tweens::ShakeRotation(Object& object, float duration, Vector3 strength, ShakeOptions options) {
    return MakeShake(object, Channel::Rotation, duration, strength, options);
}
Tween Tweens::ShakeScale(Object& object, float duration, Vector3 strength, ShakeOptions options) {
    return MakeShake(object, Channel::Scale, duration, strength, options);
}

// --- other targets -------------------------------------------------------------------------------------

Tween Tweens::Fade(AlphaTarget& target, float alpha, float duration) {
    AlphaTarget* t = &target;
    return Make(
        KeyOf(target), alpha, duration, [t] { return t->Alpha(); }, [t](float v) { t->SetAlpha(v); });
}
Tween Tweens::ToColor(ColorTarget& target, Color color, float duration) {
    ColorTarget* t = &target;
    return Make(
        KeyOf(target), color, duration, [t] { return t->GetColor(); }, [t](Color v) { t->SetColor(v); });
}
Tween Tweens::ToColor(NamedColorTarget& target, std::string property, Color color, float duration) {
    NamedColorTarget* t = &target;
    // Both lambdas share one string, which lives as long as either of them. The target's methods
    // take a string_view, so the text has to be held somewhere for the whole tween.
    auto name = std::make_shared<const std::string>(std::move(property));
    return Make(
        KeyOf(target), color, duration, [t, name] { return t->GetColor(*name); },
        [t, name](Color v) { t->SetColor(*name, v); });
}
Tween Tweens::Fill(FillTarget& target, float amount, float duration) {
    FillTarget* t = &target;
    return Make(
        KeyOf(target), amount, duration, [t] { return t->FillAmount(); },
        [t](float v) { t->SetFillAmount(v); });
}
Tween Tweens::AnchorMove(AnchoredTarget& target, Vector2 position, float duration) {
    AnchoredTarget* t = &target;
    return Make(
        KeyOf(target), position, duration, [t] { return t->AnchoredPosition(); },
        [t](Vector2 v) { t->SetAnchoredPosition(v); });
}
Tween Tweens::AnchorMoveX(AnchoredTarget& target, float x, float duration) {
    AnchoredTarget* t = &target;
    return Make(
        KeyOf(target), x, duration, [t] { return t->AnchoredPosition().x; },
        [t](float v) {
            // The other coordinate is read at the time of writing, so AnchorMoveX and AnchorMoveY
            // can run together on one target. ResizeWidth treats the height the same way.
            t->SetAnchoredPosition({v, t->AnchoredPosition().y});
        });
}
Tween Tweens::AnchorMoveY(AnchoredTarget& target, float y, float duration) {
    AnchoredTarget* t = &target;
    return Make(
        KeyOf(target), y, duration, [t] { return t->AnchoredPosition().y; },
        [t](float v) {
            t->SetAnchoredPosition({t->AnchoredPosition().x, v});
        });
}
Tween Tweens::Resize(AnchoredTarget& target, Vector2 size, float duration) {
    AnchoredTarget* t = &target;
    return Make(
        KeyOf(target), size, duration, [t] { return t->SizeDelta(); },
        [t](Vector2 v) { t->SetSizeDelta(v); });
}
Tween Tweens::ResizeWidth(AnchoredTarget& target, float width, float duration) {
    AnchoredTarget* t = &target;
    return Make(
        KeyOf(target), width, duration, [t] { return t->SizeDelta().x; },
        [t](float v) {
            t->SetSizeDelta({v, t->SizeDelta().y});
        });
}
Tween Tweens::Volume(VolumeTarget& target, float volume, float duration) {
    VolumeTarget* t = &target;
    return Make(
        KeyOf(target), volume, duration, [t] { return t->Volume(); }, [t](float v) { t->SetVolume(v); });
}

// --- generic values ----------------------------------------------------------------------------------

namespace {

// A generic tween has only callbacks and no property object of its own, so its lifetime has to
// hang on the owner. The key must be a handle before asking whether it is alive means anything.
void CheckOwner(const TweenKey& owner) {
    if (!owner.IsHandle()) throw ArgumentError("a generic tween's owner must be an object or a component");
    owner.CheckAlive();
}

template <typename V>
Tween MakeGeneric(TweenKey owner, std::function<V()> getter, std::function<void(V)> setter, V end,
                  float duration) {
    CheckOwner(owner);
    // An empty std::function would otherwise throw only when first called, at the capture or a
    // later write, far from the code that made the tween.
    if (!getter || !setter) Refuse(owner, "a generic tween needs a getter and a setter");
    // The key is copied here and moved only in the next statement, as it serves both as the target
    // and as the owner.
    Tween tween = Make(owner, end, duration, std::move(getter), std::move(setter));
    return tween.Owner(std::move(owner));
}

} // namespace

Tween Tweens::To(TweenKey owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return MakeGeneric<float>(std::move(owner), std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenKey owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 end, float duration) {
    return MakeGeneric<Vector3>(std::move(owner), std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenKey owner, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return MakeGeneric<Color>(std::move(owner), std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Value(TweenKey owner, float from, float to, float duration,
                    std::function<void(float)> onValue) {
    CheckOwner(owner);
    CheckDuration(owner, duration);
    if (!Finite(from) || !Finite(to)) Refuse(owner, "the start and end values must be finite");
    // Unlike in To, the start value is given and nothing is read, so no getter is needed, and an
    // empty onValue is accepted because VirtualDriver tests for it.
    Tween tween = Start(owner, duration, std::make_unique<VirtualDriver>(from, to, std::move(onValue)));
    return tween.Owner(std::move(owner));
}

} // namespace engine
