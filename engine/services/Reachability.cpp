/*
 * Keeps one current reachability value in the engine's module and a frame-ordered list of changes
 * to come. Set writes the current value at once, while SetAt adds to the list, and the input step
 * of a frame moves the due entries into the current value. A scheduled change therefore replaces
 * whatever Set wrote before its frame.
 */
#include "engine/services/Reachability.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

class ReachabilityState final : public EngineModule {
public:
    explicit ReachabilityState(Engine& engine) {
        engine.AddHook(FrameHook::Input, [this] { Apply(); });
    }
    static ReachabilityState& Get() { return Engine::Current().Module<ReachabilityState>(); }

    // Takes the due entries from the front and keeps the value of the last one. With changes at
    // frames 5, 5 and 8, frame 5 applies two, the second wins, and the entry for 8 stays.
    void Apply() {
        const int64_t frame = Time::FrameCount();
        size_t applied = 0;
        while (applied < scheduled.size() && scheduled[applied].first <= frame) current = scheduled[applied++].second;
        scheduled.erase(scheduled.begin(), scheduled.begin() + static_cast<std::ptrdiff_t>(applied));
    }

    NetworkReachability current = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::pair<int64_t, NetworkReachability>> scheduled; // by frame, stable
};

} // namespace

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

NetworkReachability Reachability::Current() { return ReachabilityState::Get().current; }

void Reachability::Set(NetworkReachability reachability) { ReachabilityState::Get().current = reachability; }

void Reachability::SetAt(int64_t frame, NetworkReachability reachability) {
    if (frame <= Time::FrameCount())
        throw ArgumentError(fmt::format("Reachability for frame {0} is scheduled during frame {1}: too late", frame,
                                        Time::FrameCount()));
    auto& scheduled = ReachabilityState::Get().scheduled;
    // upper_bound lands after entries of the same frame, so they keep their calling order. The
    // list stays sorted, which Apply needs because it stops at the first later frame.
    auto after = std::upper_bound(scheduled.begin(), scheduled.end(), frame,
                                  [](int64_t f, const auto& entry) { return f < entry.first; });
    scheduled.insert(after, {frame, reachability});
}

} // namespace engine
