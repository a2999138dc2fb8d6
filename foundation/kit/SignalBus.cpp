/*
 * Keeps one subscriber list per signal type and calls it through type-erased pointers. Add and the
 * clean-up in FireErased both raise the list's version, which a running Fire compares after each
 * call to notice a change beneath its index loop. The firing count tells nested Fires of one type
 * apart from the outermost.
 */
#include "foundation/kit/SignalBus.h"

#include "engine/core/Errors.h"

namespace Orvane::Kit {

std::unordered_map<std::type_index, SignalBus::List>& SignalBus::Lists() {
    static std::unordered_map<std::type_index, List> lists;
    return lists;
}

void SignalBus::Add(std::type_index type, Subscriber subscriber) {
    List& list = Lists()[type];
    list.subscribers.push_back(std::make_shared<const Subscriber>(std::move(subscriber)));
    ++list.version;
}

void SignalBus::FireErased(std::type_index type, const void* signal) {
    auto found = Lists().find(type);
    if (found == Lists().end()) return;
    // The map never erases a list, so this reference stays valid while subscribers run.
    List& list = found->second;
    const uint64_t version = list.version;
    bool skippedDead = false;
    ++list.firing;
    // Lowers the count on every way out, including an exception from a subscriber; a count left
    // raised would stop dead entries from being cleared here again.
    struct Leave {
        List& list;
        ~Leave() { --list.firing; }
    } leave{list};
    for (size_t i = 0; i < list.subscribers.size(); ++i) {
        // Held here: the subscriber may drop its own entry from the list while it runs.
        std::shared_ptr<const Subscriber> subscriber = list.subscribers[i];
        if (subscriber->Dead()) {
            skippedDead = true;
            continue;
        }
        subscriber->call(*subscriber, signal);
        if (list.version != version) {
            throw engine::StateError(
                "SignalBus: the subscriptions of a signal type changed while that signal was being fired");
        }
    }
    // Only the outermost Fire erases. A nested one sees firing at 2 and leaves the dead entries,
    // since erasing would shift the outer loop's indices and make its version check throw.
    if (skippedDead && list.firing == 1) {
        std::erase_if(list.subscribers, [](const auto& s) { return s->Dead(); });
        ++list.version;
    }
}

size_t SignalBus::CountOf(std::type_index type) {
    auto found = Lists().find(type);
    if (found == Lists().end()) return 0;
    size_t count = 0;
    for (const auto& subscriber : found->second.subscribers) {
        if (!subscriber->Dead()) ++count;
    }
    return count;
}

} // namespace Orvane::Kit
