#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/ServicesBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

using InterstitialCallback = std::function<void(bool shown)>;
using RewardedCallback = std::function<void(bool watched)>;

// The SDK's ads manager, for code that asks it directly rather than through the facade.
// Whatever the backend does, every show calls its callback exactly once, after the show call
// has returned, at a delivery point (FrameHook::Deliveries); a second report from the backend
// is dropped with a warning. A backend may still never report, and then nothing is called.
class AdsManager {
public:
    static bool IsInterstitialAvailable();
    static void ShowInterstitial(InterstitialCallback onComplete = {}, bool ignoreDisplayConditions = false,
                                 std::string_view placement = "Interstitial");
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(RewardedCallback onComplete, std::string_view placement = {});
    // Shows whose callback has not run yet.
    static int PendingShows();
};

namespace detail {
// Fills `record` (a registered record type) from the backend's item; false and an error log
// naming the item and the member when the item is absent or does not fit the type.
bool ReadRemoteItem(const TypeInfo& type, void* record);
Event<>& InitializationSubscribers(bool late);
Event<bool>& RewardedVideoLoadedSubscribers();
bool SdkInitialized();
} // namespace detail

// The publisher's services SDK as the game calls it: initialisation, remote configuration and
// cohorts, ads, banner, cross-promotion, privacy screens, reports and analytics. The state lives
// in the live engine; the backend decides the answers (ScriptedServicesBackend in tests,
// RunnerServicesBackend in the command-line program, which is also the default).
class OrvanePlume {
public:
    // Replaces the backend. Shows still waiting on the old one complete as failed at the next
    // delivery point, with a warning, so no callback is lost.
    static void UseBackend(std::unique_ptr<ServicesBackend> backend);
    static ServicesBackend& Backend();
    static AdsManager Ads() { return {}; }

    // --- initialisation ---
    // Handlers take the forms of Event<>::Add (a lambda, an owner and a lambda, a component's
    // method); subscribing returns the token. A handler subscribed after the initialisation has
    // finished is called once at the next delivery point, so a late subscriber never waits.
    template <typename... Handler>
    static EventToken SubscribeOnInitializationFinished(Handler&&... handler) {
        return detail::InitializationSubscribers(detail::SdkInitialized()).Add(std::forward<Handler>(handler)...);
    }
    // The forms of Event<>::Remove (a token, an owner and its method, a free function).
    template <typename... Handler>
    static void UnsubscribeOnInitializationFinished(Handler&&... handler) {
        detail::InitializationSubscribers(false).Remove(handler...);
        detail::InitializationSubscribers(true).Remove(handler...);
    }
    static bool IsInitialized() { return detail::SdkInitialized(); }

    // --- remote configuration ---
    // The item keyed by T's registered full type name: members fill the fields, missing members
    // keep T's defaults. Nothing when there is no item, or when one of its members is unknown or
    // of the wrong kind (then an error log names the item and the member).
    template <typename T>
    static std::optional<T> GetItem() {
        T record{};
        if (!detail::ReadRemoteItem(TypeOf<T>(), &record)) return std::nullopt;
        return record;
    }
    // The A/B cohort in force, for the transcript; empty when none.
    static std::string CohortName();

    // --- interstitials and rewarded videos (see AdsManager) ---
    static bool IsInterstitialAvailable() { return AdsManager::IsInterstitialAvailable(); }
    static void ShowInterstitial(InterstitialCallback onComplete = {}, bool ignoreDisplayConditions = false,
                                 std::string_view placement = "Interstitial") {
        AdsManager::ShowInterstitial(std::move(onComplete), ignoreDisplayConditions, placement);
    }
    // Seconds after start before the first interstitial, seconds between two, finished games
    // between two, and seconds after a rewarded video (negative: no such delay).
    static void SetInterstitialAdsDisplayConditions(int delayBeforeFirst, int delayBetween, int gamesBetween,
                                                    int delayAfterRewarded);
    static const InterstitialConditions& InterstitialDisplayConditions();

    static bool IsRewardedVideoAvailable() { return AdsManager::IsRewardedVideoAvailable(); }
    static void ShowRewardedVideo(RewardedCallback onComplete, std::string_view placement = {}) {
        AdsManager::ShowRewardedVideo(std::move(onComplete), placement);
    }
    // Raised at a delivery point: true when a video is ready, false when loading failed.
    template <typename... Handler>
    static EventToken SubscribeOnRewardedVideoLoaded(Handler&&... handler) {
        return detail::RewardedVideoLoadedSubscribers().Add(std::forward<Handler>(handler)...);
    }
    template <typename... Handler>
    static void UnsubscribeOnRewardedVideoLoaded(Handler&&... handler) {
        detail::RewardedVideoLoadedSubscribers().Remove(handler...);
    }

    // --- banner, cross-promotion, privacy: recorded state ---
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShown();
    static void ShowCrossPromo();
    static void HideCrossPromo();
    static bool IsCrossPromoShown();
    static void ShowPrivacyConsentBanner();
    static void ShowPrivacySettings();
    // How many times each privacy screen was asked for.
    static int PrivacyConsentBannerShows();
    static int PrivacySettingsShows();

    // --- reports and analytics ---
    static void OnGameStarted(std::string_view levelText, const EventProperties& properties = {});
    static void OnGameFinished(bool success, int score, std::string_view levelText,
                               const EventProperties& properties = {});
    // ArgumentError for an empty name or a repeated parameter key.
    static void TrackCustomEvent(std::string_view name, const EventProperties& properties = {},
                                 std::string_view eventType = {}, const AnalyticsProviders& providers = {});
    // Game-finished reports ever received, kept in the SDK's own storage.
    static int GamesPlayed();

    // Whether this is the SDK's China build of the app: a setting, false by default.
    static bool IsChinaBuild();
    static void SetChinaBuild(bool on);
};

} // namespace engine
