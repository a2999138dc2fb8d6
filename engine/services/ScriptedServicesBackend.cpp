/*
 * Stands in for a live services backend: interface calls other than Advance are written to one
 * transcript as text, and answers come from values set beforehand. A show is turned by Schedule
 * into a dated entry in the due list, or into an id in the withheld queue. Advance, run once a
 * frame, drains the pending initialization, load notifications and due shows to the host, in that
 * order. Withheld shows bypass it and are reported by CompleteWithheld at once.
 */
#include "engine/services/ScriptedServicesBackend.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"

#include <fmt/format.h>
#include <limits>

namespace engine {

namespace {

std::string Text(bool value) { return value ? "true" : "false"; }

// Compares exact types, so a bool prints as "true" and not as the int 1; a string passes through
// unchanged.
std::string Text(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) return Text(v);
            else if constexpr (std::is_same_v<V, int>) return IntToText(v);
            else if constexpr (std::is_same_v<V, float>) return FloatToShortestText(v);
            else return v;
        },
        value);
}

// "key=value" per parameter, in order.
void AppendProperties(std::vector<std::string>& arguments, const EventProperties& properties) {
    for (const auto& [key, value] : properties) arguments.push_back(key + "=" + Text(value));
}

// Zero reports is refused because a silent show is expressed with Timing::Never. Both fields are
// checked whatever the timing, even where frames would be ignored.
void CheckReply(const ScriptedReply& reply) {
    if (reply.frames < 0 || reply.reports < 1)
        throw ArgumentError(fmt::format("A scripted reply needs frames >= 0 and reports >= 1 (got {0} and {1})",
                                        reply.frames, reply.reports));
}

} // namespace

void ScriptedServicesBackend::SetInterstitialReply(ScriptedReply reply) {
    // Checked before the assignment, so a refused reply leaves the former one in force.
    CheckReply(reply);
    interstitialReply_ = reply;
}

void ScriptedServicesBackend::SetRewardedReply(ScriptedReply reply) {
    CheckReply(reply);
    rewardedReply_ = reply;
}

void ScriptedServicesBackend::FinishInitialization() { initializationPending_ = true; }

// Each call queues its own notification, whereas repeated FinishInitialization calls before a
// delivery collapse into one flag.
void ScriptedServicesBackend::SendRewardedVideoLoaded(bool loaded) { loadsPending_.push_back(loaded); }

void ScriptedServicesBackend::SetRemoteItem(std::string fullTypeName, std::string_view json) {
    // Parsed into a local first: invalid text throws before the map is touched, so the old item
    // survives.
    JsonDocument document = JsonDocument::Parse(json, JsonSyntax::Strict);
    if (!document.IsValid())
        throw ArgumentError(fmt::format("Scripted remote item {0}: {1}", fullTypeName, document.Error().ToString()));
    items_.insert_or_assign(std::move(fullTypeName), std::move(document));
}

void ScriptedServicesBackend::RemoveRemoteItem(std::string_view fullTypeName) { items_.erase(std::string(fullTypeName)); }

void ScriptedServicesBackend::SetGamesPlayed(int count) {
    if (count < 0) throw ArgumentError(fmt::format("A count of games played cannot be negative ({0})", count));
    gamesPlayed_ = count;
}

void ScriptedServicesBackend::CompleteWithheld(bool result) {
    if (withheld_.empty()) throw StateError("No scripted show is withheld");
    const uint64_t show = withheld_.front();
    // Removed before the host is told, so code reached from CompleteShow already sees the next
    // withheld show at the front.
    withheld_.pop_front();
    if (Host() != nullptr) Host()->CompleteShow(show, result);
}

// Returns copies, which outlive ClearCalls, unlike the reference from Calls.
std::vector<ScriptedServicesCall> ScriptedServicesBackend::CallsOf(std::string_view method) const {
    std::vector<ScriptedServicesCall> found;
    for (const ScriptedServicesCall& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

void ScriptedServicesBackend::Record(std::string method, std::vector<std::string> arguments) {
    calls_.push_back({std::move(method), std::move(arguments), Time::FrameCount(), Time::UnscaledTimeAsDouble()});
}

void ScriptedServicesBackend::Schedule(uint64_t show, const ScriptedReply& reply) {
    // The reply's result and reports are not kept here: CompleteWithheld supplies the result and
    // reports once.
    if (reply.timing == ScriptedReply::Timing::Never) {
        withheld_.push_back(show);
        return;
    }
    // The next delivery point is this frame's unless it has passed (or, before the first frame,
    // the first frame's).
    const int64_t frame = Time::FrameCount();
    // With the last delivery in frame 4, a show asked for in frame 5 is due in 5; asked for after
    // frame 5's delivery, it is due in 6, and AfterFrames(2) makes that 8.
    const int64_t next = lastDeliveryFrame_ >= frame || frame == 0 ? frame + 1 : frame;
    const int64_t skip = reply.timing == ScriptedReply::Timing::AfterFrames ? reply.frames : 0;
    due_.push_back({show, next + skip, reply.result, reply.reports});
}

void ScriptedServicesBackend::Advance() {
    const int64_t frame = Time::FrameCount();
    // Set before any callback, so a show requested from inside one is due next frame at the
    // earliest.
    lastDeliveryFrame_ = frame;
    // Without a host everything stays pending; overdue shows go out at the first delivery that has
    // one.
    if (Host() == nullptr) return;
    if (initializationPending_) {
        initializationPending_ = false;
        Host()->FinishInitialization();
    }
    std::vector<bool> loads;
    // Swapped out first: a notification queued by a callback waits for the next Advance instead of
    // changing the vector being walked.
    loads.swap(loadsPending_);
    for (bool loaded : loads) Host()->RewardedVideoLoaded(loaded);
    // Due entries are moved out before the first report, because a callback may ask for another
    // show and grow due_. Erasing in place keeps the request order.
    std::vector<Due> now;
    for (size_t i = 0; i < due_.size();) {
        if (due_[i].frame <= frame) {
            now.push_back(due_[i]);
            due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const Due& due : now) {
        for (int i = 0; i < due.reports; ++i) Host()->CompleteShow(due.show, due.result);
    }
}

bool ScriptedServicesBackend::IsInterstitialAvailable() {
    // The answer itself is the recorded argument, so a transcript shows what the caller was told
    // at that moment.
    Record("IsInterstitialAvailable", {Text(interstitialAvailable_)});
    return interstitialAvailable_;
}

bool ScriptedServicesBackend::IsRewardedVideoAvailable() {
    Record("IsRewardedVideoAvailable", {Text(rewardedAvailable_)});
    return rewardedAvailable_;
}

void ScriptedServicesBackend::ShowInterstitial(uint64_t show, std::string_view placement, bool ignoreConditions) {
    // The flag is only recorded; no display condition is evaluated here, and the scripted reply
    // applies either way.
    Record("ShowInterstitial", {std::string(placement), ignoreConditions ? "ignoreConditions" : "applyConditions"});
    // Schedule copies what it needs from the reply, so changing the script later does not affect
    // this show.
    Schedule(show, interstitialReply_);
}

void ScriptedServicesBackend::ShowRewardedVideo(uint64_t show, std::string_view placement) {
    Record("ShowRewardedVideo", {std::string(placement)});
    Schedule(show, rewardedReply_);
}

void ScriptedServicesBackend::SetInterstitialConditions(const InterstitialConditions& conditions) {
    // Recorded under a name other than the method's own, which is the one CallsOf must be given.
    // The conditions' set flag is not recorded.
    Record("SetInterstitialAdsDisplayConditions",
           {IntToText(conditions.delayBeforeFirst), IntToText(conditions.delayBetween),
            IntToText(conditions.gamesBetween), IntToText(conditions.delayAfterRewarded)});
}

void ScriptedServicesBackend::SetBannerShown(bool shown) { Record(shown ? "ShowBanner" : "HideBanner", {}); }

void ScriptedServicesBackend::SetCrossPromoShown(bool shown) {
    Record(shown ? "ShowCrossPromo" : "HideCrossPromo", {});
}

void ScriptedServicesBackend::ShowPrivacyConsentBanner() { Record("ShowPrivacyConsentBanner", {}); }

void ScriptedServicesBackend::ShowPrivacySettings() { Record("ShowPrivacySettings", {}); }

void ScriptedServicesBackend::GameStarted(std::string_view level, const EventProperties& properties) {
    // The level comes first even when empty, so properties start at index 1.
    std::vector<std::string> arguments{std::string(level)};
    AppendProperties(arguments, properties);
    Record("OnGameStarted", std::move(arguments));
}

void ScriptedServicesBackend::GameFinished(bool success, int score, std::string_view level,
                                           const EventProperties& properties) {
    // Counts lost games too, and stops at the maximum because signed overflow is undefined.
    if (gamesPlayed_ < std::numeric_limits<int>::max()) ++gamesPlayed_;
    std::vector<std::string> arguments{Text(success), IntToText(score), std::string(level)};
    AppendProperties(arguments, properties);
    Record("OnGameFinished", std::move(arguments));
}

void ScriptedServicesBackend::TrackCustomEvent(const CustomEvent& event) {
    // The word "default" keeps an unspecified list distinct from an explicit one: {2, 0} is
    // written "2,0", in the caller's order.
    std::string providers = "default";
    if (!event.providers.IsDefault()) {
        providers.clear();
        for (int provider : event.providers.Values()) providers += (providers.empty() ? "" : ",") + IntToText(provider);
    }
    // Name and type are copied into strings because the event's views end with the call.
    std::vector<std::string> arguments{std::string(event.name), std::string(event.eventType), providers};
    AppendProperties(arguments, event.properties);
    Record("TrackCustomEvent", std::move(arguments));
}

JsonNode ScriptedServicesBackend::RemoteItem(std::string_view fullTypeName) {
    Record("GetItem", {std::string(fullTypeName)});
    auto found = items_.find(std::string(fullTypeName));
    // An unknown name gives a default node; otherwise the node comes from the document held in
    // items_, which must stay in place while the node is used.
    return found == items_.end() ? JsonNode() : found->second.Root();
}

std::string ScriptedServicesBackend::CohortName() {
    Record("CohortName", {});
    return cohort_;
}

int ScriptedServicesBackend::GamesPlayed() {
    Record("GamesPlayed", {});
    return gamesPlayed_;
}

} // namespace engine
