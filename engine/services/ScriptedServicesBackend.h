#pragma once

#include "engine/services/ServicesBackend.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// When and how a scripted show reports back.
struct ScriptedReply {
    enum class Timing { NextDelivery, AfterFrames, Never };
    Timing timing = Timing::NextDelivery;
    int frames = 0;       // AfterFrames: delivery points to skip after the show's own
    bool result = true;   // watched (rewarded) or shown (interstitial)
    int reports = 1;      // how many times the backend reports: 2 plays a faulty SDK

    static ScriptedReply NextDelivery(bool result = true) { return {Timing::NextDelivery, 0, result, 1}; }
    static ScriptedReply AfterFrames(int frames, bool result = true) { return {Timing::AfterFrames, frames, result, 1}; }
    // Withheld until the test calls CompleteWithheld.
    static ScriptedReply Never() { return {Timing::Never, 0, false, 1}; }
    static ScriptedReply Twice(bool result = true) { return {Timing::NextDelivery, 0, result, 2}; }
};

// One call the facade made, stamped with the frame and the unscaled time.
struct ScriptedServicesCall {
    std::string method;
    std::vector<std::string> arguments;
    int64_t frame = 0;
    double time = 0;
};

// The backend of tests: records every call and answers as the test scripts it. Nothing happens
// by itself: the test finishes the initialisation, sends load notifications, sets availability,
// items, the cohort and the count of games played, and decides each show's reply.
class ScriptedServicesBackend final : public ServicesBackend {
public:
    // --- what the test decides ---
    void SetInterstitialAvailable(bool available) { interstitialAvailable_ = available; }
    void SetRewardedVideoAvailable(bool available) { rewardedAvailable_ = available; }
    // The reply to every later show of that kind.
    void SetInterstitialReply(ScriptedReply reply);
    void SetRewardedReply(ScriptedReply reply);
    // Reported at the next delivery point.
    void FinishInitialization();
    void SendRewardedVideoLoaded(bool loaded);
    // An item as JSON text (ArgumentError when the text is not JSON); replaces the old one.
    void SetRemoteItem(std::string fullTypeName, std::string_view json);
    void RemoveRemoteItem(std::string_view fullTypeName);
    void SetCohortName(std::string name) { cohort_ = std::move(name); }
    void SetGamesPlayed(int count);

    // Shows whose reply is withheld (Never), oldest first.
    int WithheldShows() const { return static_cast<int>(withheld_.size()); }
    // Reports the oldest withheld show now; StateError when none is withheld.
    void CompleteWithheld(bool result);

    // --- what the test reads back ---
    const std::vector<ScriptedServicesCall>& Calls() const { return calls_; }
    // Calls of one method, in order.
    std::vector<ScriptedServicesCall> CallsOf(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    // --- ServicesBackend ---
    void Advance() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardedVideoAvailable() override;
    void ShowInterstitial(uint64_t show, std::string_view placement, bool ignoreConditions) override;
    void ShowRewardedVideo(uint64_t show, std::string_view placement) override;
    void SetInterstitialConditions(const InterstitialConditions& conditions) override;
    void SetBannerShown(bool shown) override;
    void SetCrossPromoShown(bool shown) override;
    void ShowPrivacyConsentBanner() override;
    void ShowPrivacySettings() override;
    void GameStarted(std::string_view level, const EventProperties& properties) override;
    void GameFinished(bool success, int score, std::string_view level, const EventProperties& properties) override;
    void TrackCustomEvent(const CustomEvent& event) override;
    JsonNode RemoteItem(std::string_view fullTypeName) override;
    std::string CohortName() override;
    int GamesPlayed() override;

private:
    struct Due {
        uint64_t show;
        int64_t frame; // the delivery of this frame or a later one reports it
        bool result;
        int reports;
    };
    void Record(std::string method, std::vector<std::string> arguments);
    void Schedule(uint64_t show, const ScriptedReply& reply);

    bool interstitialAvailable_ = false;
    bool rewardedAvailable_ = false;
    ScriptedReply interstitialReply_;
    ScriptedReply rewardedReply_;
    std::vector<Due> due_;
    int64_t lastDeliveryFrame_ = -1;
    bool initializationPending_ = false;
    std::vector<bool> loadsPending_;
    std::deque<uint64_t> withheld_;
    std::unordered_map<std::string, JsonDocument> items_;
    std::string cohort_;
    int gamesPlayed_ = 0;
    std::vector<ScriptedServicesCall> calls_;
};

} // namespace engine
