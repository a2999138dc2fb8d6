#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// How a spline joins its control points.
enum class SplineKind {
    Cubic,  // the interpolating cubic of CubicPath, the curve path tweens follow
    Linear, // straight lines from point to point
};

// One point of a spline with its frame. Forward is the unit tangent; right is horizontal
// (normalise(cross(up axis, forward))), so a road along +z has right (1, 0, 0); up completes the
// frame (cross(forward, right)). When forward is vertical there is no horizontal right, and the
// object's own right axis is used instead.
struct SplineSample {
    Vector3 position;
    Vector3 forward;
    Vector3 up;
    Vector3 right;
    double percent = 0.0;
};

// A curve through ordered control points in its object's local space.
//
// Percents run from 0 to 1 uniformly in arc length: percent p is the point at distance
// p x Length() from the start, so Travel(d) is d / Length() and the length between two percents
// is their difference times Length(). Samples are built from the points and kept in local space;
// every world query goes through the object's transform as it is at that moment, so moving or
// turning the object moves the spline without a rebuild. Editing the points (the fields below or
// the setters) needs no explicit rebuild either: the next query rebuilds first.
//
// Distances are world distances for an object with a uniform scale (the local length times that
// scale); under a non-uniform scale they use the largest axis.
//
// A spline with fewer than two points, or of zero length, evaluates to its one point (or the
// object's position) with zero length. Percents outside [0, 1] are clamped. A NaN percent,
// distance or point, or a sample count outside [1, MaxSamplesPerSegment], throws ArgumentError
// naming the spline's object.
class Spline : public Component {
public:
    static constexpr int32_t DefaultSamplesPerSegment = 16;
    static constexpr int32_t MaxSamplesPerSegment = 1024;

    // Content values. Editing them directly is allowed; the next query sees the change.
    std::vector<Vector3> points;
    SplineKind kind = SplineKind::Cubic;
    int32_t samplesPerSegment = DefaultSamplesPerSegment;

    void OnAfterLoad() override;

    // --- evaluation (world space) ---------------------------------------------------------------
    SplineSample Evaluate(double percent) const;
    // The sample at control point `index`; ArgumentError when there is no such point.
    SplineSample EvaluateAtPoint(size_t index) const;
    Vector3 EvaluatePosition(double percent) const;
    // The percent reached after walking `distance` forward from the start: 0 for a distance of
    // 0 or less, 1 past the end.
    double Travel(double distance) const;
    // The whole length, and the length of the part between two percents (in either order).
    double Length() const;
    double Length(double fromPercent, double toPercent) const;
    // The sample of the spline's point nearest to a world point, searched over [0, 1].
    SplineSample Project(Vector3 worldPoint) const;

    // World positions of the first and last control points, and the forward direction at the
    // start and at the end (percent 1).
    Vector3 StartPoint() const;
    Vector3 EndPoint() const;
    Vector3 StartDirection() const;
    Vector3 EndDirection() const;

    // --- the spline in its own local space --------------------------------------------------------
    // For things that live in the spline's space: followers parented to it, generated meshes.
    double LocalLength() const;
    // The local sample at a local distance from the start, clamped to [0, LocalLength()].
    SplineSample LocalSampleAtDistance(double distance) const;
    // The built samples: samplesPerSegment per segment plus the end point, each with its local
    // frame (right from the local up axis) and its percent.
    size_t SampleCount() const;
    SplineSample LocalSample(size_t index) const;

    // --- editing ----------------------------------------------------------------------------------
    size_t PointCount() const { return points.size(); }
    // A control point in local space; ArgumentError when there is no such point.
    Vector3 Point(size_t index) const;
    // Writes a control point, in local space (Space::Self) or world space, and rebuilds at once.
    void SetPoint(size_t index, Vector3 position, Space space = Space::Self);
    void SetPoints(std::vector<Vector3> newPoints);
    // Brings the samples up to date with the points now (a no-op when nothing changed: the
    // samples depend on the points, kind and sample count only). Queries do it themselves, so
    // calling it matters only as the place where a bad point reports its error.
    void Rebuild();
    // Grows at each rebuild, so holders of derived data (meshes) can tell the spline changed.
    uint64_t Version() const;

private:
    struct WorldCache {
        uint64_t stamp = UINT64_MAX;
        Matrix4x4 toWorld;
        Vector3 objectForward;
        Vector3 objectRight;
        double scale = 1.0;
    };

    void EnsureBuilt() const;
    void Build() const;
    const WorldCache& WorldFrame() const;
    [[noreturn]] void Fail(std::string_view problem) const;
    double CheckPercent(double percent) const;
    size_t CheckIndex(size_t index) const;
    bool Degenerate() const { return intervals_ == 0 || length_ <= 0.0; }

    // Local position and unit tangent (zero when the curve stands still) at a segment parameter.
    Vector3 CurvePosition(size_t segment, float t) const;
    Vector3 CurveTangent(size_t segment, float t) const;
    // The position at a place counted in sample intervals from the start (3.5: halfway through
    // the fourth interval).
    Vector3 CurvePosition(double at) const;
    // The local position and tangent at a local distance from the start.
    void LocalAt(double distance, Vector3& position, Vector3& tangent) const;
    SplineSample ToWorld(Vector3 position, Vector3 tangent, double percent) const;
    SplineSample LocalFrame(Vector3 position, Vector3 tangent, double percent) const;
    // The sample of a spline without extent: its one point, or the object's position.
    SplineSample WorldStill(double percent) const;

    // What the samples were built from, to see edits made through the fields.
    mutable std::vector<Vector3> builtPoints_;
    mutable SplineKind builtKind_ = SplineKind::Cubic;
    mutable int32_t builtSamples_ = 0;
    mutable bool built_ = false;
    mutable uint64_t version_ = 0;

    // One sample at the start of each interval plus the end; distances are local and cumulative.
    mutable std::vector<Vector3> samplePositions_;
    mutable std::vector<double> sampleDistances_;
    mutable std::vector<float> chordInverses_; // 1 / squared chord length per interval, for projection
    mutable size_t intervals_ = 0;
    mutable double length_ = 0.0;
    mutable WorldCache world_;
};

} // namespace engine
