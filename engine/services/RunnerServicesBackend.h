#pragma once

#include "engine/services/ServicesBackend.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class JsonWriter;

struct RunnerServicesSettings {
    // The remote-configuration file; empty: no remote items. Its form:
    //     {"items": {"Full.Type.Name": {...}, ...},
    //      "cohorts": {"B": {"Full.Type.Name": {...}}}, "cohort": "B"}
    // A cohort's items replace the base items of the same name whole.
    std::filesystem::path remoteConfiguration;
    // The cohort in force instead of the file's own "cohort"; empty: the file's. A name the
    // file's "cohorts" lack (or any name without a file) is a ContentError.
    std::string cohort;
    // Seconds of unscaled time an ad takes to load, at start and again after each show.
    double adLoadSeconds = 2;
    double rewardedSeconds = 5;
    bool rewardedWatched = true;
    // Placements whose rewarded shows end otherwise: watched (true) or declined (false).
    std::map<std::string, bool, std::less<>> rewardedWatchedFor;
    // False: the rewarded slot never loads, so every rewarded show completes as not available.
    // Interstitials are not affected.
    bool rewardedAvailable = true;
    double interstitialSeconds = 3;
    bool interstitialShown = true;
    // The lines' file in Device::DataDirectory(); lines stay in memory when that is empty.
    std::string logFileName = "services.jsonl";
};

// The backend of the command-line runner. Nothing leaves the machine: initialisation finishes
// at the first frame, ads load and complete on the simulation's unscaled clock with the
// configured outcomes, interstitials obey the display conditions unless told to ignore them,
// and every analytics event, report and ad request becomes one JSON line stamped with frame
// and unscaled time (never the wall clock), handed to the observer and written to the data
// directory. While the player has declined consent, analytics lines are marked withheld.
// The count of games played lives in the SDK's own file there, apart from the game's
// preferences.
class RunnerServicesBackend final : public ServicesBackend {
public:
    // ContentError naming the file when the remote configuration is missing or invalid.
    explicit RunnerServicesBackend(RunnerServicesSettings settings = {});
    ~RunnerServicesBackend() override;

    using Observer = std::function<void(std::string_view line)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void SetConsent(bool given) { consent_ = given; }
    bool Consent() const { return consent_; }

    // The rewarded outcomes from now on: availability, the default outcome and the outcome of
    // named placements. The runner changes them between the runs of its plan; a show already
    // on screen ends as it began.
    void SetRewardedOutcomes(bool available, bool watched, std::map<std::string, bool, std::less<>> watchedFor);
    // Whether a rewarded show of `placement` would end watched.
    bool RewardedWatched(std::string_view placement) const;

    // Lines not yet written to the file (all of them without a data directory).
    const std::string& BufferedText() const { return buffer_; }
    int64_t LineCount() const { return lineCount_; }
    // Appends the buffered lines to the file; nothing without a data directory.
    void Flush();
    const std::filesystem::path& LogFile() const { return logFile_; }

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
    std::string CohortName() override { return cohort_; }
    int GamesPlayed() override { return gamesPlayed_; }

private:
    struct Slot {
        double readyAt = 0;    // unscaled time the next ad is loaded
        bool showing = false;
        uint64_t show = 0;
        double endsAt = 0;
        std::string placement;
        bool announced = false; // loaded notification sent for the current ad
        bool watched = true;    // a rewarded show's outcome, fixed when it starts
    };

    void ReadConfiguration();
    // Why the conditions refuse an interstitial now; empty when they allow it.
    std::string Refusal(double now) const;
    void BeginLine(JsonWriter& out, std::string_view type) const;
    void EndLine(JsonWriter& out);
    void WriteAdLine(std::string_view type, std::string_view ad, std::string_view placement, std::string_view result);
    void StoreGamesPlayed();

    RunnerServicesSettings settings_;
    JsonDocument configuration_;
    std::unordered_map<std::string, JsonNode> items_;
    std::string cohort_;
    Observer observer_;
    bool consent_ = true;
    bool initialized_ = false;

    Slot interstitial_;
    Slot rewarded_;
    InterstitialConditions conditions_;
    bool anyInterstitial_ = false;
    double lastInterstitialAt = 0;
    int gamesSinceInterstitial_ = 0;
    double lastRewardedAt_ = -1; // negative: none yet

    std::filesystem::path dataDirectory_;
    std::filesystem::path logFile_;
    std::ofstream file_;
    std::ofstream stateFile_;
    std::string buffer_;
    int64_t lineCount_ = 0;
    int gamesPlayed_ = 0;
};

} // namespace engine
