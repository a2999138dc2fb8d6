#pragma once

#include "engine/text/JsonDocument.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One value of an analytics parameter.
using AnalyticsValue = std::variant<int, bool, float, std::string>;

// Parameters of an analytics event or report, in the order given. Keys are unique.
using EventProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

// Which analytics services receive an event: the default (every service) or an explicit list of
// provider values, each 0 to 3. The default is kept apart from an explicit list of all four so
// transcripts show what the caller asked for.
class AnalyticsProviders {
public:
    static constexpr int Count = 4;

    AnalyticsProviders() = default;
    // ArgumentError for an empty list or a value outside 0..3.
    AnalyticsProviders(std::initializer_list<int> values);
    explicit AnalyticsProviders(std::vector<int> values);

    bool IsDefault() const { return values_.empty(); }
    // The providers in the caller's order; every provider for the default.
    std::vector<int> Values() const;

private:
    std::vector<int> values_; // empty: the default
};

// The SDK's rules for when an interstitial may be shown (seconds are unscaled time).
struct InterstitialConditions {
    bool set = false;              // nothing refuses until the game sets them
    int delayBeforeFirst = 0;      // seconds after start before the first interstitial
    int delayBetween = 0;          // seconds between two interstitials
    int gamesBetween = 0;          // finished games between two interstitials
    int delayAfterRewarded = -1;   // seconds after a rewarded video; negative: none
};

// A custom analytics event as the facade hands it to a backend; views valid during the call.
struct CustomEvent {
    std::string_view name;
    const EventProperties& properties;
    std::string_view eventType; // empty: none
    const AnalyticsProviders& providers;
};

// What a backend reports back. The facade queues every report and delivers it at the next
// delivery point (FrameHook::Deliveries), so a backend may report at any time, even inside
// the call that asked.
class ServicesHost {
public:
    virtual ~ServicesHost() = default;
    // The end of a show: watched (rewarded) or shown (interstitial). A second report for the
    // same show is dropped with a warning.
    virtual void CompleteShow(uint64_t show, bool result) = 0;
    virtual void FinishInitialization() = 0;
    // A rewarded video finished loading (true) or failed to load (false).
    virtual void RewardedVideoLoaded(bool loaded) = 0;
};

// The SDK behind the OrvanePlume facade: the scripted backend for tests, the runner backend
// for the command-line program. Shows carry an id the backend reports back through the host.
class ServicesBackend {
public:
    virtual ~ServicesBackend() = default;

    // Called by the facade when the backend takes over; reports go there.
    void Attach(ServicesHost* host) { host_ = host; }

    // Once per frame at the delivery point, before the facade delivers what was reported.
    virtual void Advance() {}

    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowInterstitial(uint64_t show, std::string_view placement, bool ignoreConditions) = 0;
    virtual void ShowRewardedVideo(uint64_t show, std::string_view placement) = 0;
    virtual void SetInterstitialConditions(const InterstitialConditions& conditions) = 0;

    virtual void SetBannerShown(bool shown) = 0;
    virtual void SetCrossPromoShown(bool shown) = 0;
    virtual void ShowPrivacyConsentBanner() = 0;
    virtual void ShowPrivacySettings() = 0;

    virtual void GameStarted(std::string_view level, const EventProperties& properties) = 0;
    virtual void GameFinished(bool success, int score, std::string_view level, const EventProperties& properties) = 0;
    virtual void TrackCustomEvent(const CustomEvent& event) = 0;

    // The remote item of a record type by its registered full type name; absent when none.
    // The node stays valid until the backend's items change.
    virtual JsonNode RemoteItem(std::string_view fullTypeName) = 0;
    // The A/B cohort in force; empty when none.
    virtual std::string CohortName() = 0;
    virtual int GamesPlayed() = 0;

protected:
    ServicesHost* Host() const { return host_; }

private:
    ServicesHost* host_ = nullptr;
};

} // namespace engine
