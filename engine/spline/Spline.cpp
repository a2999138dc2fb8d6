/*
 * Samples the curve at even parameter steps into a table of local positions and cumulative
 * distances, then answers percent, distance and nearest-point queries by searching that table and
 * evaluating the curve at the place found. Public queries first call EnsureBuilt, which compares
 * the editable fields with the copies taken at the last build; the helpers below read only those
 * copies, so they must run after it. World results pass through WorldFrame, a second cache keyed
 * by the object's transform stamp. Both caches are mutable and are filled inside const methods
 * without a lock.
 */
#include "engine/spline/Spline.h"

#include "engine/core/CubicPath.h"
#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

ENGINE_ENUM(engine::SplineKind, "Engine.SplineKind", Cubic, Linear);
ENGINE_TYPE(engine::Spline, "Engine.Spline", engine::Component, FIELD(points), FIELD(kind), FIELD(samplesPerSegment));

namespace engine {

namespace {

// EnsureBuilt compares the points with memcmp, and padding bytes could differ between two equal
// points.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are compared as bytes");

// Below this the cross product with the up axis is noise: forward counts as vertical.
constexpr float VerticalLimit = 1e-4f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit vector along v (zero when v is, within Normalized's limit), with one division.
Vector3 Unit(Vector3 v) {
    const float length = v.Length();
    // Callers compare the result with exactly zero to learn that there is no direction, so a tiny
    // vector must not come back as a small nonzero one.
    if (length <= 1e-5f) return Vector3::Zero();
    const float inverse = 1.0f / length;
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

// Right and up for a unit forward: right horizontal (cross(up axis, forward), which is
// (forward.z, 0, -forward.x)), or the fallback made perpendicular to forward when forward is
// vertical. Up is cross(forward, right), already of unit length.
void CompleteFrame(SplineSample& sample, Vector3 fallbackRight) {
    const Vector3 forward = sample.forward;
    const float horizontal = std::sqrt(forward.z * forward.z + forward.x * forward.x);
    Vector3 right;
    // For forward (0, 0, 1) horizontal is 1, right becomes (1, 0, 0) and up (0, 1, 0).
    if (horizontal > VerticalLimit) {
        const float inverse = 1.0f / horizontal;
        right = {forward.z * inverse, 0.0f, -forward.x * inverse};
    } else {
        right = Unit(Vector3::ProjectOnPlane(fallbackRight, forward));
        // The projection vanishes when the fallback is itself parallel to forward; the fixed right
        // axis still gives a usable frame, since forward is nearly vertical here.
        if (right == Vector3::Zero()) right = Vector3::Right();
    }
    sample.right = right;
    sample.up = Vector3::Cross(forward, right);
}

} // namespace

// Building at load makes bad content throw here instead of at some later query.
void Spline::OnAfterLoad() { Rebuild(); }

// --- building ------------------------------------------------------------------------------------

void Spline::Rebuild() { EnsureBuilt(); }

// Builds first, so a holder comparing versions also notices field edits that no query has picked
// up yet. The first successful build gives 1.
uint64_t Spline::Version() const {
    EnsureBuilt();
    return version_;
}

void Spline::EnsureBuilt() const {
    // The points are compared on each query, so its cost grows with their number. The empty test
    // keeps memcmp from being handed a null data pointer. Comparing bytes means that changing 0.0
    // to -0.0 counts as an edit, which costs just a rebuild.
    const bool same = built_ && kind == builtKind_ && samplesPerSegment == builtSamples_ &&
                      points.size() == builtPoints_.size() &&
                      (points.empty() || std::memcmp(points.data(), builtPoints_.data(), points.size() * sizeof(Vector3)) == 0);
    if (!same) Build();
}

void Spline::Build() const {
    // Cleared before the checks: if one of them throws, each later query tries again and reports
    // the same error until the fields are corrected, instead of answering from old samples.
    built_ = false;
    if (samplesPerSegment < 1 || samplesPerSegment > MaxSamplesPerSegment)
        Fail(fmt::format("samplesPerSegment {} is outside 1-{}", samplesPerSegment, MaxSamplesPerSegment));
    for (size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i])) Fail(fmt::format("point {} is not finite", i));
    }

    // From here on the build reads the copies, and so do the queries afterwards; they are what
    // EnsureBuilt compares the fields with.
    builtPoints_ = points;
    builtKind_ = kind;
    builtSamples_ = samplesPerSegment;
    samplePositions_.clear();
    sampleDistances_.clear();
    chordInverses_.clear();
    intervals_ = 0;
    length_ = 0.0;

    // Each segment stores its start and the samples inside it; its end is the next segment's
    // start, and the last control point is added once at the back. Three points at 16 samples per
    // segment give 2 segments, 32 intervals and 33 samples.
    if (builtPoints_.size() >= 2) {
        const size_t perSegment = static_cast<size_t>(builtSamples_);
        const size_t segments = builtPoints_.size() - 1;
        intervals_ = segments * perSegment;
        samplePositions_.resize(intervals_ + 1);
        sampleDistances_.resize(intervals_ + 1);
        const float step = 1.0f / static_cast<float>(perSegment);
        for (size_t segment = 0; segment < segments; ++segment) {
            for (size_t k = 0; k < perSegment; ++k)
                samplePositions_[segment * perSegment + k] = CurvePosition(segment, static_cast<float>(k) * step);
        }
        samplePositions_[intervals_] = builtPoints_.back();

        // Chord lengths, sharpened for the cubic with one Richardson step (the chord sum over
        // halved intervals, minus a third of the difference): the error falls from h^2 to h^4,
        // so the default sampling is well inside 1e-3 on tight curves.
        double distance = 0.0;
        sampleDistances_[0] = 0.0;
        chordInverses_.resize(intervals_);
        for (size_t i = 0; i < intervals_; ++i) {
            const Vector3 a = samplePositions_[i];
            const Vector3 b = samplePositions_[i + 1];
            const float squared = (b - a).SquaredLength();
            // A zero-length chord gets 0 in place of an infinite inverse, so Project sees fraction
            // 0, the chord's start, and not NaN.
            chordInverses_[i] = squared > 0.0f ? 1.0f / squared : 0.0f;
            double interval = std::sqrt(squared);
            if (builtKind_ == SplineKind::Cubic) {
                const size_t segment = i / perSegment;
                // The parameter halfway through the interval. With 16 samples per segment,
                // interval 17 is in segment 1 and t is 1.5 / 16 = 0.09375.
                const float t = (static_cast<float>(i % perSegment) + 0.5f) * step;
                const Vector3 middle = CurvePosition(segment, t);
                const double halves = static_cast<double>(Vector3::Distance(a, middle)) + Vector3::Distance(middle, b);
                // A chord of 1.00 whose halves sum to 1.03 gives (4.12 - 1.00) / 3 = 1.04. The
                // halves are at least as long as the chord, so the interval is not negative and
                // the distances stay in the ascending order that LocalAt's binary search needs.
                interval = (4.0 * halves - interval) / 3.0;
            }
            distance += interval;
            sampleDistances_[i + 1] = distance;
        }
        length_ = distance;
    } else {
        // With no point or one point there are no intervals: the samples hold that point, if there
        // is one, and the distance table stays empty. Degenerate() keeps the queries away from
        // that table.
        samplePositions_ = builtPoints_;
    }
    // Set only once the tables are complete, together with the version, so a failed build does not
    // look like a new shape to holders.
    built_ = true;
    ++version_;
}

Vector3 Spline::CurvePosition(size_t segment, float t) const {
    if (builtKind_ == SplineKind::Linear)
        return Vector3::LerpUnclamped(builtPoints_[segment], builtPoints_[segment + 1], t);
    return CubicPath::Segment(builtPoints_, segment, t);
}

Vector3 Spline::CurvePosition(double at) const {
    // The end, at == intervals_, belongs to the last interval and comes out as t = 1. Needs at
    // least one interval, or the subtraction wraps. With 16 samples per segment, 17.25 is interval
    // 17, so segment 1 at t = 1.25 / 16.
    const size_t interval = std::min(static_cast<size_t>(at), intervals_ - 1);
    const size_t perSegment = static_cast<size_t>(builtSamples_);
    const double within = static_cast<double>(interval % perSegment) + (at - static_cast<double>(interval));
    return CurvePosition(interval / perSegment, static_cast<float>(within / static_cast<double>(perSegment)));
}

Vector3 Spline::CurveTangent(size_t segment, float t) const {
    const Vector3 p1 = builtPoints_[segment];
    const Vector3 p2 = builtPoints_[segment + 1];
    if (builtKind_ == SplineKind::Linear) return Unit(p2 - p1);
    // The derivative of CubicPath::Segment, from the same end reflections.
    const size_t last = builtPoints_.size() - 1;
    // A missing neighbour is the far point mirrored through the end point. At the start of the
    // curve p2 - p0 is then 2 * (p2 - p1), so the curve leaves straight towards the second point.
    const Vector3 p0 = segment > 0 ? builtPoints_[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 <= last ? builtPoints_[segment + 2] : p2 * 2.0f - p1;
    const Vector3 derivative = 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * t) +
                                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * (3.0f * t * t));
    const Vector3 tangent = Unit(derivative);
    // Where the derivative vanishes the straight direction between the two points stands in. If
    // these coincide as well, the result is zero and ToWorld or LocalFrame picks a forward.
    return tangent == Vector3::Zero() ? Unit(p2 - p1) : tangent;
}

void Spline::LocalAt(double distance, Vector3& position, Vector3& tangent) const {
    distance = std::clamp(distance, 0.0, length_);
    // Finds the first sample beyond the distance; the one before it starts the interval. With
    // distances 0, 2, 5 and a distance of 3, that is interval 1 with fraction 1/3. At the full
    // length nothing lies beyond, so the last interval is used with fraction 1.
    const auto above = std::upper_bound(sampleDistances_.begin(), sampleDistances_.end(), distance);
    size_t interval = above == sampleDistances_.begin() ? 0 : static_cast<size_t>(above - sampleDistances_.begin()) - 1;
    double fraction = 1.0;
    if (interval >= intervals_) {
        interval = intervals_ - 1;
    } else {
        const double span = sampleDistances_[interval + 1] - sampleDistances_[interval];
        fraction = span > 0.0 ? std::clamp((distance - sampleDistances_[interval]) / span, 0.0, 1.0) : 0.0;
    }
    const size_t perSegment = static_cast<size_t>(builtSamples_);
    const size_t segment = interval / perSegment;
    // Distance is turned into curve parameter linearly within one interval, so more samples per
    // segment give a more even speed along the curve.
    const float t = static_cast<float>((static_cast<double>(interval % perSegment) + fraction) / static_cast<double>(perSegment));
    position = CurvePosition(segment, t);
    tangent = CurveTangent(segment, t);
}

// --- world frame ---------------------------------------------------------------------------------

const Spline::WorldCache& Spline::WorldFrame() const {
    const Object& object = Owner();
    const uint64_t stamp = object.TransformStamp();
    // The stamp starts at the largest value, which makes the first query fill the cache. It is
    // stored last, after the values it vouches for.
    if (stamp != world_.stamp) {
        world_.toWorld = object.LocalToWorld();
        world_.objectForward = object.Forward();
        world_.objectRight = object.Right();
        const Vector3 scale = object.LossyScale();
        // Absolute values keep lengths positive on a mirrored object: a scale of (1, -3, 2) gives
        // 3.
        world_.scale = std::max({Abs(scale.x), Abs(scale.y), Abs(scale.z)});
        world_.stamp = stamp;
    }
    return world_;
}

SplineSample Spline::ToWorld(Vector3 position, Vector3 tangent, double percent) const {
    const WorldCache& frame = WorldFrame();
    SplineSample sample;
    sample.position = frame.toWorld.MultiplyPoint3x4(position);
    // A direction takes no translation, and scale changes its length, so it is normalised again
    // after the transform.
    sample.forward = Unit(frame.toWorld.MultiplyVector(tangent));
    // Covers both a curve without a tangent and a scale that flattens the tangent to nothing.
    if (sample.forward == Vector3::Zero()) sample.forward = frame.objectForward;
    sample.percent = percent;
    // Right is levelled after the transform, so it is horizontal in the world even when the object
    // is rolled.
    CompleteFrame(sample, frame.objectRight);
    return sample;
}

SplineSample Spline::LocalFrame(Vector3 position, Vector3 tangent, double percent) const {
    SplineSample sample;
    sample.position = position;
    // Here the frame is levelled against the local up axis, so on a tilted object it is not simply
    // the world frame moved into local space.
    sample.forward = tangent == Vector3::Zero() ? Vector3::Forward() : tangent;
    sample.percent = percent;
    CompleteFrame(sample, Vector3::Right());
    return sample;
}

SplineSample Spline::WorldStill(double percent) const {
    // Reads the built copy, so callers run EnsureBuilt first. With no points, local zero maps to
    // the object's position.
    const Vector3 local = builtPoints_.empty() ? Vector3::Zero() : builtPoints_.front();
    return ToWorld(local, Vector3::Zero(), percent);
}

// --- queries -------------------------------------------------------------------------------------

void Spline::Fail(std::string_view problem) const {
    throw ArgumentError(fmt::format("spline on '{}': {}", Owner().Path(), problem));
}

double Spline::CheckPercent(double percent) const {
    // Tested before the clamp because std::clamp lets NaN through; infinities simply become 0 or
    // 1.
    if (std::isnan(percent)) Fail("percent is NaN");
    return std::clamp(percent, 0.0, 1.0);
}

size_t Spline::CheckIndex(size_t index) const {
    // Checks the live field, not the built copy; after EnsureBuilt the two have the same count.
    if (index >= points.size()) Fail(fmt::format("point index {} is out of range (it has {} points)", index, points.size()));
    return index;
}

SplineSample Spline::Evaluate(double percent) const {
    percent = CheckPercent(percent);
    EnsureBuilt();
    if (Degenerate()) return WorldStill(percent);
    Vector3 position, tangent;
    // LocalAt works in local units, so the percent is scaled by the local length_ and not by
    // Length().
    LocalAt(percent * length_, position, tangent);
    return ToWorld(position, tangent, percent);
}

SplineSample Spline::EvaluateAtPoint(size_t index) const {
    CheckIndex(index);
    EnsureBuilt();
    if (Degenerate()) return WorldStill(0.0);
    const size_t last = builtPoints_.size() - 1;
    // The last point starts no segment, so it is taken as the end of the one before: with three
    // points, index 2 is segment 1 at t = 1.
    const size_t segment = std::min(index, last - 1);
    const Vector3 tangent = CurveTangent(segment, index == last ? 1.0f : 0.0f);
    // Control points sit at multiples of the sample count in the table: point 2 at 16 samples per
    // segment is entry 32. The percent follows arc length, so it is generally not index / last.
    const double percent = sampleDistances_[index * static_cast<size_t>(builtSamples_)] / length_;
    return ToWorld(builtPoints_[index], tangent, percent);
}

Vector3 Spline::EvaluatePosition(double percent) const {
    percent = CheckPercent(percent);
    EnsureBuilt();
    if (Degenerate()) return WorldStill(percent).position;
    Vector3 position, tangent;
    LocalAt(percent * length_, position, tangent);
    return WorldFrame().toWorld.MultiplyPoint3x4(position);
}

double Spline::Travel(double distance) const {
    if (std::isnan(distance)) Fail("travel distance is NaN");
    if (distance <= 0.0) return 0.0;
    const double length = Length();
    // With length 40 a distance of 10 gives 0.25. On a spline without length any positive distance
    // is already past the end.
    return length > 0.0 ? std::min(distance / length, 1.0) : 1.0;
}

double Spline::Length() const {
    EnsureBuilt();
    return length_ * WorldFrame().scale;
}

double Spline::Length(double fromPercent, double toPercent) const {
    fromPercent = CheckPercent(fromPercent);
    toPercent = CheckPercent(toPercent);
    // Percents are uniform in arc length, so no table lookup is needed: 0.25 to 0.75 of length 40
    // is 20.
    return std::abs(toPercent - fromPercent) * Length();
}

SplineSample Spline::Project(Vector3 worldPoint) const {
    if (!Finite(worldPoint)) Fail("projected point is not finite");
    EnsureBuilt();
    if (Degenerate()) return WorldStill(0.0);
    // The point is brought to the samples, so none of them has to be transformed.
    const Vector3 point = Owner().InverseTransformPoint(worldPoint);
    size_t best = 0;
    float bestFraction = 0.0f;
    float bestDistance = Infinity;
    for (size_t i = 0; i < intervals_; ++i) {
        const Vector3 a = samplePositions_[i];
        const Vector3 chord = samplePositions_[i + 1] - a;
        // The foot of the perpendicular on the chord, kept between its ends. From a = (0, 0, 0)
        // with chord (4, 0, 0), the point (3, 2, 0) gives 12 / 16 = 0.75.
        const float fraction = Clamp01(Vector3::Dot(point - a, chord) * chordInverses_[i]);
        const float squared = (a + chord * fraction - point).SquaredLength();
        // Strictly less, so among equally near chords the first along the spline wins.
        if (squared < bestDistance) {
            bestDistance = squared;
            best = i;
            bestFraction = fraction;
        }
    }
    // The chords cut corners; on the cubic, refine on the curve itself around the best chord
    // (golden-section search over the neighbouring intervals, in sample units).
    double at = static_cast<double>(best) + bestFraction;
    if (builtKind_ == SplineKind::Cubic) {
        auto squaredAt = [&](double u) {
            const Vector3 offset = CurvePosition(u) - point;
            return static_cast<double>(offset.x) * offset.x + static_cast<double>(offset.y) * offset.y +
                   static_cast<double>(offset.z) * offset.z;
        };
        // The bracket reaches one interval to each side of the best chord, cut off at the spline's
        // ends: best 5 is searched from 4 to 7.
        double low = best > 0 ? static_cast<double>(best - 1) : 0.0;
        double high = std::min(static_cast<double>(best + 2), static_cast<double>(intervals_));
        constexpr double ratio = 0.6180339887498949;
        // This ratio lets the inner point that survives a step serve as a probe of the next one,
        // so each pass costs one new curve evaluation.
        double a = high - ratio * (high - low), b = low + ratio * (high - low);
        double fa = squaredAt(a), fb = squaredAt(b);
        for (int i = 0; i < 28; ++i) { // the bracket shrinks below 1e-5 of an interval
            if (fa <= fb) {
                high = b;
                b = a;
                fb = fa;
                a = high - ratio * (high - low);
                fa = squaredAt(a);
            } else {
                low = a;
                a = b;
                fa = fb;
                b = low + ratio * (high - low);
                fb = squaredAt(b);
            }
        }
        const double refined = (low + high) * 0.5;
        // The bracket can hold more than one local minimum, so the refined place is taken only
        // when it beats the chord's answer.
        if (squaredAt(refined) < squaredAt(at)) at = refined;
    }
    const size_t interval = std::min(static_cast<size_t>(at), intervals_ - 1);
    const double fraction = std::clamp(at - static_cast<double>(interval), 0.0, 1.0);
    // Uses the same linear step between table entries that LocalAt inverts, so LocalAt arrives
    // back at the place found here.
    const double distance =
        sampleDistances_[interval] + fraction * (sampleDistances_[interval + 1] - sampleDistances_[interval]);
    const double percent = std::clamp(distance / length_, 0.0, 1.0);
    Vector3 position, tangent;
    LocalAt(distance, position, tangent);
    return ToWorld(position, tangent, percent);
}

Vector3 Spline::StartPoint() const {
    EnsureBuilt();
    // Only the position is used, so this also serves a spline that has extent.
    return WorldStill(0.0).position;
}

Vector3 Spline::EndPoint() const {
    EnsureBuilt();
    const Vector3 local = builtPoints_.empty() ? Vector3::Zero() : builtPoints_.back();
    return WorldFrame().toWorld.MultiplyPoint3x4(local);
}

// Going through Evaluate gives a spline without extent the object's forward direction.
Vector3 Spline::StartDirection() const { return Evaluate(0.0).forward; }

Vector3 Spline::EndDirection() const { return Evaluate(1.0).forward; }

// --- local space ---------------------------------------------------------------------------------

double Spline::LocalLength() const {
    EnsureBuilt();
    return length_;
}

SplineSample Spline::LocalSampleAtDistance(double distance) const {
    if (std::isnan(distance)) Fail("distance is NaN");
    EnsureBuilt();
    if (Degenerate()) return LocalFrame(builtPoints_.empty() ? Vector3::Zero() : builtPoints_.front(), Vector3::Zero(), 0.0);
    // Clamped here as well as in LocalAt, because the returned percent is computed from it.
    distance = std::clamp(distance, 0.0, length_);
    Vector3 position, tangent;
    LocalAt(distance, position, tangent);
    return LocalFrame(position, tangent, distance / length_);
}

size_t Spline::SampleCount() const {
    EnsureBuilt();
    return samplePositions_.size();
}

SplineSample Spline::LocalSample(size_t index) const {
    EnsureBuilt();
    if (index >= samplePositions_.size())
        Fail(fmt::format("sample index {} is out of range (it has {} samples)", index, samplePositions_.size()));
    // Only intervals are tested here, not Degenerate(): coincident points still have a full row of
    // samples, each reported with percent 0.
    if (intervals_ == 0) return LocalFrame(samplePositions_[index], Vector3::Zero(), 0.0);
    const size_t perSegment = static_cast<size_t>(builtSamples_);
    const bool end = index == intervals_;
    // The end sample would index one segment too far. With two segments of 16, index 32 becomes
    // segment 1 at t = 1, while index 16 is segment 1 at t = 0.
    const size_t segment = end ? index / perSegment - 1 : index / perSegment;
    const float t = end ? 1.0f : static_cast<float>(index % perSegment) / static_cast<float>(perSegment);
    const double percent = length_ > 0.0 ? sampleDistances_[index] / length_ : 0.0;
    return LocalFrame(samplePositions_[index], CurveTangent(segment, t), percent);
}

// --- editing -------------------------------------------------------------------------------------

Vector3 Spline::Point(size_t index) const { return points[CheckIndex(index)]; }

void Spline::SetPoint(size_t index, Vector3 position, Space space) {
    // Both checks come before the write, so a rejected index or position leaves the points as they
    // were.
    CheckIndex(index);
    if (!Finite(position)) Fail(fmt::format("point {} set to a non-finite position", index));
    // The world position is converted with the transform of this moment; the point then moves with
    // the object.
    points[index] = space == Space::World ? Owner().InverseTransformPoint(position) : position;
    Rebuild();
}

void Spline::SetPoints(std::vector<Vector3> newPoints) {
    // The whole list is checked before it replaces the old one. One call here also costs one
    // rebuild, where a series of SetPoint calls costs one each.
    for (size_t i = 0; i < newPoints.size(); ++i) {
        if (!Finite(newPoints[i])) Fail(fmt::format("point {} is not finite", i));
    }
    points = std::move(newPoints);
    Rebuild();
}

} // namespace engine
