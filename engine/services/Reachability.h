#pragma once

#include <cstdint>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability reachability);

// The device's network reachability: a setting of the device that tests and the runner set at
// once or script for later frames. Local network by default.
class Reachability {
public:
    static NetworkReachability Current();
    // Online means reachable by carrier data or by local network.
    static bool IsOnline() { return Current() != NetworkReachability::NotReachable; }
    static void Set(NetworkReachability reachability);
    // Takes effect at the input step of `frame` (ArgumentError for a frame already begun);
    // changes for one frame apply in the order scheduled.
    static void SetAt(int64_t frame, NetworkReachability reachability);
};

} // namespace engine
