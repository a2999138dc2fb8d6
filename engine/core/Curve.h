#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of a Curve. Tangents are slopes in value per unit of time: inTangent on the side
// before the key, outTangent on the side after it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

// What a curve does before its first key (pre) or after its last key (post).
enum class CurveWrap {
    Clamp,    // hold the end key's value
    Loop,     // repeat the span of the keys
    PingPong, // repeat it forward, then backward
};

// An animation curve: keys sorted by time, cubic Hermite interpolation between neighbours
// (each segment from the left key's value and outTangent to the right key's value and
// inTangent). A curve with no key evaluates to 0, one with a single key to its value.
// Content describes curves as key lists; the wrap modes default to Clamp on both sides.
//
//     Curve fade = Curve::EaseInOut(0, 1, 0.5f, 0);
//     alpha = fade.Evaluate(elapsed);
class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time. Of keys sharing a time the last one given
    // wins. Throws ArgumentError for a key with a non-finite time.
    explicit Curve(std::vector<Keyframe> keys);

    // Flat at `value` from t0 to t1.
    static Curve Constant(float t0, float t1, float value);
    // A straight line from (t0, v0) to (t1, v1): both tangents are its slope.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends (smoothstep-shaped).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts the key at its place by time and returns its index; a key already at that time is
    // replaced. Throws ArgumentError for a non-finite time.
    size_t AddKey(Keyframe key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }

    CurveWrap PreWrap() const { return preWrap_; }
    CurveWrap PostWrap() const { return postWrap_; }
    void SetPreWrap(CurveWrap wrap) { preWrap_ = wrap; }
    void SetPostWrap(CurveWrap wrap) { postWrap_ = wrap; }

    // The curve's value at `time`; NaN gives NaN.
    float Evaluate(float time) const;

    friend bool operator==(const Curve& a, const Curve& b) = default;

private:
    std::vector<Keyframe> keys_;
    CurveWrap preWrap_ = CurveWrap::Clamp;
    CurveWrap postWrap_ = CurveWrap::Clamp;
};

} // namespace engine
