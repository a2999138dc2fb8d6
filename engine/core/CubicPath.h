#pragma once

#include "engine/core/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {

// The uniform interpolating cubic through a list of points (the four-point cardinal spline with
// tension 0.5), shared by path tweens and splines. The end tangents come from reflected end
// points, so the curve starts and ends on the first and last points.
class CubicPath {
public:
    // The point at `t` in [0, 1] on the segment from points[i] to points[i + 1].
    static Vector3 Segment(const std::vector<Vector3>& points, size_t i, float t) {
        const size_t last = points.size() - 1;
        const Vector3 p1 = points[i];
        const Vector3 p2 = points[i + 1];
        const Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
        const Vector3 p3 = i + 2 <= last ? points[i + 2] : p2 * 2.0f - p1;
        const float t2 = t * t;
        const float t3 = t2 * t;
        return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
    }
};

} // namespace engine
