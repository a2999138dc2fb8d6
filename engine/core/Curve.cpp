/*
 * Builds animation curves and evaluates them. Both ways of adding keys keep the list sorted by
 * time with no two keys at the same time. Evaluate relies on that for its binary search and for
 * dividing by the length of a segment.
 */
#include "engine/core/Curve.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

void CheckTime(float time) {
    if (!std::isfinite(time)) throw ArgumentError(fmt::format("Curve key time {} is not finite", time));
}

// Slope of the straight line between two keys; flat when they share a time.
float Slope(float t0, float v0, float t1, float v1) { return t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f; }

// Needs a span above zero, which Evaluate ensures by returning early for fewer than two keys. With
// keys from 1 to 3, time 4.5 loops to 2.5 and ping-pongs to 1.5.
float Wrap(CurveWrap wrap, float time, float first, float last) {
    const float span = last - first;
    switch (wrap) {
    // Left outside the range on purpose: the end checks in Evaluate then return the end key's
    // value.
    case CurveWrap::Clamp: return time;
    case CurveWrap::Loop: return first + Repeat(time - first, span);
    case CurveWrap::PingPong: return first + PingPong(time - first, span);
    }
    return time;
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys) {
    // Checked before sorting, because a NaN time would break the ordering that the sort requires.
    for (const Keyframe& key : keys) CheckTime(key.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Of keys sharing a time, keep the last one given (the last of each run after the stable sort).
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys_.empty() && keys_.back().time == keys[i].time) {
            keys_.back() = keys[i];
        } else {
            keys_.push_back(keys[i]);
        }
    }
}

Curve Curve::Constant(float t0, float t1, float value) {
    Curve curve;
    curve.AddKey(Keyframe{t0, value, 0.0f, 0.0f});
    curve.AddKey(Keyframe{t1, value, 0.0f, 0.0f});
    return curve;
}

// When t0 equals t1 the second key replaces the first, leaving a single key with value v1.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = Slope(t0, v0, t1, v1);
    Curve curve;
    curve.AddKey(Keyframe{t0, v0, slope, slope});
    curve.AddKey(Keyframe{t1, v1, slope, slope});
    return curve;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve curve;
    curve.AddKey(Keyframe{t0, v0, 0.0f, 0.0f});
    curve.AddKey(Keyframe{t1, v1, 0.0f, 0.0f});
    return curve;
}

size_t Curve::AddKey(Keyframe key) {
    CheckTime(key.time);
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // Taken before the insertion, which can invalidate the iterator.
    const size_t index = static_cast<size_t>(at - keys_.begin());
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        keys_.insert(at, key);
    }
    return index;
}

float Curve::Evaluate(float time) const {
    // Tested first, so even an empty curve returns NaN; further down, a NaN would pass for a time
    // before the first key.
    if (std::isnan(time)) return time;
    if (keys_.empty()) return 0.0f;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    if (keys_.size() == 1) return keys_.front().value;
    if (time < first) time = Wrap(preWrap_, time, first, last);
    else if (time > last) time = Wrap(postWrap_, time, first, last);
    // Written as a negation so that a NaN coming out of the wrapping also ends here instead of
    // reaching the search.
    if (!(time > first)) return keys_.front().value;
    if (!(time < last)) return keys_.back().value;

    // The segment [k0, k1] with k0.time <= time < k1.time.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(after - 1);
    const Keyframe& k1 = *after;
    // Above zero, since no two keys share a time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. EaseInOut(0, 1, 0.5,
    // 0) at 0.125 has s = 0.25 and h00 = 0.84375; the flat tangents and the zero end value add
    // nothing, so the result is 0.84375.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace engine
