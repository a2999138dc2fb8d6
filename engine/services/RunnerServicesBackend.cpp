/*
 * Simulates the services SDK on the unscaled clock and records requests and reports as JSON lines.
 * Construction reads the remote items and the stored count of games; Advance then drives the two
 * ad slots, each of which loads, is shown, ends and loads again. A refused show reports to the
 * host at once, an accepted one from Advance when its time is up. Lines are built between
 * BeginLine and EndLine, collect in buffer_ and reach the log file through Flush.
 */
#include "engine/services/RunnerServicesBackend.h"

#include "engine/core/Device.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/JsonWriter.h"

#include <fmt/format.h>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Buffered text of this size or more is written out by EndLine, so the file is not touched for
// each line.
constexpr size_t kFlushBytes = 64 * 1024;
constexpr const char* kStateFile = "services_sdk_state.json";

// Adds a "properties" member to the object the caller has open; with no properties it is an empty
// object, not a missing member.
void WriteProperties(JsonWriter& out, const EventProperties& properties) {
    out.Key("properties");
    out.BeginObject();
    for (const auto& [key, value] : properties) {
        out.Key(key);
        const std::string_view name = key; // clang 14 cannot capture a structured binding
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The alternatives are told apart by exact type, so a bool is written as true or
                // false and not as a number. What is neither bool, int nor float goes out as a
                // string.
                if constexpr (std::is_same_v<V, bool>) out.Bool(v);
                else if constexpr (std::is_same_v<V, int>) out.Int(v);
                else if constexpr (std::is_same_v<V, float>) out.Float(v, name);
                else out.String(v);
            },
            value);
    }
    out.EndObject();
}

// `ok` tells a file that cannot be opened from an empty one: both give empty text, but the empty
// file leaves `ok` true.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

RunnerServicesBackend::RunnerServicesBackend(RunnerServicesSettings settings)
    : settings_(std::move(settings)), dataDirectory_(Device::DataDirectory()) {
    // Written as a negated >= so that NaN is refused too; a plain < 0 test would let it through.
    if (!(settings_.adLoadSeconds >= 0) || !(settings_.rewardedSeconds >= 0) || !(settings_.interstitialSeconds >= 0))
        throw ArgumentError("Runner services: load and show times must be zero or more");
    ReadConfiguration();
    const double now = Time::UnscaledTimeAsDouble();
    // Both slots start out loading. With adLoadSeconds 2 and a backend built at time 0, neither ad
    // is available before time 2.
    interstitial_.readyAt = now + settings_.adLoadSeconds;
    rewarded_.readyAt = now + settings_.adLoadSeconds;
    // Without a data directory the count starts at 0, no file is opened and the lines stay in
    // buffer_.
    if (dataDirectory_.empty()) return;

    bool ok = false;
    const std::string state = ReadFile(dataDirectory_ / kStateFile, ok);
    // A state file that cannot be opened, as on a first run, leaves the count at 0 without an
    // error.
    if (ok) {
        const JsonDocument document = JsonDocument::Parse(state, JsonSyntax::Strict);
        const JsonNode count = document.Root()["gamesPlayed"];
        const double number = count.Number();
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined. The last comparison refuses fractions: 3.5 becomes 3 and no longer matches.
        if (count.Kind() == JsonKind::Number && number >= 0 && number <= 2147483647.0 && number == static_cast<int>(number))
            gamesPlayed_ = static_cast<int>(number);
        else
            Log::Error("Services SDK state {0} is unreadable: the count of games played starts at 0",
                       (dataDirectory_ / kStateFile).string());
    }
    // Must follow the read above, because the first store truncates the state file. It also opens
    // the stream here rather than at the end of the first game.
    StoreGamesPlayed();
    logFile_ = dataDirectory_ / settings_.logFileName;
    // Truncates, so the log holds the lines of this backend alone.
    file_.open(logFile_, std::ios::binary | std::ios::trunc);
    if (!file_) throw ArgumentError(fmt::format("Runner services: cannot write {0}", logFile_.string()));
}

// Writes the lines still below the flush threshold, which would otherwise be lost.
RunnerServicesBackend::~RunnerServicesBackend() { Flush(); }

// Fills items_ in two passes, base items first and the cohort's second, so the cohort wins for a
// shared name. With base items A and B and a cohort that has only B, A stays the base item and B
// is the cohort's whole object; the two are not merged member by member.
void RunnerServicesBackend::ReadConfiguration() {
    const std::filesystem::path& path = settings_.remoteConfiguration;
    if (path.empty()) {
        if (!settings_.cohort.empty())
            throw ContentError(fmt::format("Runner services: the cohort \"{0}\" needs a remote configuration file",
                                           settings_.cohort));
        return;
    }
    const std::string where = fmt::format("Remote configuration {0}", path.string());
    bool ok = false;
    const std::string text = ReadFile(path, ok);
    if (!ok) throw ContentError(where + ": the file cannot be read");
    configuration_ = JsonDocument::Parse(text, JsonSyntax::Strict);
    if (!configuration_.IsValid()) throw ContentError(where + ": " + configuration_.Error().ToString());
    const JsonNode root = configuration_.Root();
    if (root.Kind() != JsonKind::Object) throw ContentError(where + ": expected a JSON object");

    auto readItems = [&](JsonNode items, const std::string& owner) {
        if (items.Kind() != JsonKind::Object) throw ContentError(fmt::format("{0}: {1} is not an object", where, owner));
        for (auto [name, item] : items.Members()) {
            if (item.Kind() != JsonKind::Object)
                throw ContentError(fmt::format("{0}: {1}: item {2} is not an object", where, owner, name));
            // Assignment, not insertion: a name already present is replaced, which is how a cohort
            // overrides a base item.
            items_[std::string(name)] = item;
        }
    };
    JsonNode items, cohorts, cohort;
    // The members are only collected here and handled afterwards, so their order in the file does
    // not matter. An unknown name is an error, which catches a misspelt member.
    for (auto [name, value] : root.Members()) {
        if (name == "items") items = value;
        else if (name == "cohorts") cohorts = value;
        else if (name == "cohort") cohort = value;
        else throw ContentError(fmt::format("{0}: unknown member \"{1}\"", where, name));
    }
    if (!items.IsAbsent()) readItems(items, "\"items\"");
    if (!cohorts.IsAbsent() && cohorts.Kind() != JsonKind::Object)
        throw ContentError(where + ": \"cohorts\" is not an object");
    if (!cohort.IsAbsent() && cohort.Kind() != JsonKind::String)
        throw ContentError(where + ": \"cohort\" is not a string");
    // The setting comes before the file's own choice. With neither, cohort_ stays empty and the
    // base items stand alone, even if the file lists cohorts.
    if (!settings_.cohort.empty()) cohort_ = settings_.cohort;
    else if (!cohort.IsAbsent()) cohort_ = std::string(cohort.Text());
    else return;
    const JsonNode chosen = cohorts[cohort_];
    if (chosen.IsAbsent()) throw ContentError(fmt::format("{0}: the cohort \"{1}\" is not among \"cohorts\"", where, cohort_));
    readItems(chosen, fmt::format("cohort \"{0}\"", cohort_));
}

JsonNode RunnerServicesBackend::RemoteItem(std::string_view fullTypeName) {
    auto found = items_.find(std::string(fullTypeName));
    // A default JsonNode stands for an absent item, so the caller can tell it from an item that is
    // an empty object.
    return found == items_.end() ? JsonNode() : found->second;
}

// --- lines ---

void RunnerServicesBackend::BeginLine(JsonWriter& out, std::string_view type) const {
    // Leaves the object open: the caller adds its own members and must finish with EndLine, which
    // closes it.
    out.BeginObject();
    out.Key("frame");
    out.Int(Time::FrameCount());
    out.Key("time");
    out.Double(Time::UnscaledTimeAsDouble());
    out.Key("type");
    out.String(type);
}

void RunnerServicesBackend::EndLine(JsonWriter& out) {
    out.EndObject();
    // Remembers where this line begins, as buffer_ may still hold earlier ones.
    const size_t start = buffer_.size();
    buffer_ += out.Text();
    buffer_ += '\n';
    ++lineCount_;
    // The observer gets the line without its newline, as a view into buffer_. The view holds only
    // during the call, so an observer that keeps the text must copy it.
    if (observer_) observer_(std::string_view(buffer_).substr(start, out.Text().size()));
    // Comes after the observer, because Flush clears the buffer its view points into. With 65,500
    // bytes waiting, a line of 100 with its newline brings the total to 65,600, over the 65,536
    // limit, and everything is written.
    if (buffer_.size() >= kFlushBytes) Flush();
}

void RunnerServicesBackend::Flush() {
    // With no open file the text is kept, not dropped, so BufferedText still has every line.
    if (!file_.is_open() || buffer_.empty()) return;
    file_ << buffer_;
    file_.flush();
    buffer_.clear();
}

void RunnerServicesBackend::WriteAdLine(std::string_view type, std::string_view ad, std::string_view placement,
                                        std::string_view result) {
    JsonWriter out;
    BeginLine(out, type);
    out.Key("ad");
    out.String(ad);
    out.Key("placement");
    out.String(placement);
    // Requests pass an empty result and so get no "result" member.
    if (!result.empty()) {
        out.Key("result");
        out.String(result);
    }
    EndLine(out);
}

// --- frame ---

void RunnerServicesBackend::Advance() {
    // Without a host there is nobody to report to, so initialisation and running shows wait until
    // one is there.
    if (Host() == nullptr) return;
    const double now = Time::UnscaledTimeAsDouble();
    if (!initialized_) {
        initialized_ = true;
        Host()->FinishInitialization();
    }
    // A show ends at the first Advance at or after endsAt. The slot is closed and its next load
    // time set before the host is told, so availability is already right when CompleteShow runs.
    if (interstitial_.showing && now >= interstitial_.endsAt) {
        interstitial_.showing = false;
        // Loading counts from this frame, not from endsAt. A 3 s show begun at 10 and ended by a
        // frame at 13.1 makes the next ad ready at 15.1 with a 2 s load.
        interstitial_.readyAt = now + settings_.adLoadSeconds;
        WriteAdLine("ad_result", "interstitial", interstitial_.placement,
                    settings_.interstitialShown ? "shown" : "not shown");
        Host()->CompleteShow(interstitial_.show, settings_.interstitialShown);
    }
    if (rewarded_.showing && now >= rewarded_.endsAt) {
        rewarded_.showing = false;
        rewarded_.readyAt = now + settings_.adLoadSeconds;
        // Lets the next video be announced once it has loaded.
        rewarded_.announced = false;
        // Set whether or not the video was watched; the delay after a rewarded video runs from its
        // end.
        lastRewardedAt_ = now;
        WriteAdLine("ad_result", "rewarded", rewarded_.placement, rewarded_.watched ? "watched" : "not watched");
        Host()->CompleteShow(rewarded_.show, rewarded_.watched);
    }
    // Runs after the completion above, so with a load time of 0 the next video is announced in the
    // same call. The flag keeps it to one announcement per loaded video.
    if (settings_.rewardedAvailable && !rewarded_.showing && !rewarded_.announced && now >= rewarded_.readyAt) {
        rewarded_.announced = true;
        Host()->RewardedVideoLoaded(true);
    }
}

bool RunnerServicesBackend::IsInterstitialAvailable() {
    return !interstitial_.showing && Time::UnscaledTimeAsDouble() >= interstitial_.readyAt;
}

bool RunnerServicesBackend::IsRewardedVideoAvailable() {
    return settings_.rewardedAvailable && !rewarded_.showing && Time::UnscaledTimeAsDouble() >= rewarded_.readyAt;
}

// Returns the first condition that fails, as the text of the result line. Before the first
// interstitial only the start delay and the rewarded delay can refuse; afterwards the start delay
// no longer counts.
std::string RunnerServicesBackend::Refusal(double now) const {
    if (!conditions_.set) return {};
    if (!anyInterstitial_ && now < conditions_.delayBeforeFirst)
        return fmt::format("refused: {0} s after start before the first", conditions_.delayBeforeFirst);
    // Measured from the start of the last interstitial. With delayBetween 60 and one begun at 100,
    // a request at 159 is refused and one at 160 passes.
    if (anyInterstitial_ && now - lastInterstitialAt < conditions_.delayBetween)
        return fmt::format("refused: {0} s between interstitials", conditions_.delayBetween);
    if (anyInterstitial_ && gamesSinceInterstitial_ < conditions_.gamesBetween)
        return fmt::format("refused: {0} games between interstitials", conditions_.gamesBetween);
    // Needs both a delay that is not negative and a rewarded video that has ended; lastRewardedAt_
    // stays at -1 until then.
    if (conditions_.delayAfterRewarded >= 0 && lastRewardedAt_ >= 0 && now - lastRewardedAt_ < conditions_.delayAfterRewarded)
        return fmt::format("refused: {0} s after a rewarded video", conditions_.delayAfterRewarded);
    return {};
}

void RunnerServicesBackend::ShowInterstitial(uint64_t show, std::string_view placement, bool ignoreConditions) {
    const double now = Time::UnscaledTimeAsDouble();
    std::string refusal = IsInterstitialAvailable() ? std::string() : std::string("not available");
    // ignoreConditions skips the display conditions only; an ad that is not loaded or is already
    // showing is still refused.
    if (refusal.empty() && !ignoreConditions) refusal = Refusal(now);
    {
        // The request line is written before the outcome is acted on, so in the log it precedes
        // its result.
        JsonWriter out;
        BeginLine(out, "ad_request");
        out.Key("ad");
        out.String("interstitial");
        out.Key("placement");
        out.String(placement);
        out.Key("ignoreConditions");
        out.Bool(ignoreConditions);
        EndLine(out);
    }
    if (!refusal.empty()) {
        WriteAdLine("ad_result", "interstitial", placement, refusal);
        if (Host() != nullptr) Host()->CompleteShow(show, false);
        return;
    }
    // readyAt is carried over unchanged, as Advance sets it when the show ends. The last two
    // values matter only to the rewarded slot.
    interstitial_ = {interstitial_.readyAt, true, show, now + settings_.interstitialSeconds, std::string(placement), false, true};
    // Shows that ignored the conditions count here as well, so they restart the delay and the
    // count of games for the next one.
    anyInterstitial_ = true;
    lastInterstitialAt = now;
    gamesSinceInterstitial_ = 0;
}

void RunnerServicesBackend::ShowRewardedVideo(uint64_t show, std::string_view placement) {
    const double now = Time::UnscaledTimeAsDouble();
    const bool available = IsRewardedVideoAvailable();
    WriteAdLine("ad_request", "rewarded", placement, {});
    if (!available) {
        WriteAdLine("ad_result", "rewarded", placement, "not available");
        if (Host() != nullptr) Host()->CompleteShow(show, false);
        return;
    }
    // The outcome is fixed now, so a later SetRewardedOutcomes does not change a show already
    // running.
    rewarded_ = {rewarded_.readyAt, true, show, now + settings_.rewardedSeconds, std::string(placement), true,
                 RewardedWatched(placement)};
}

// Replaces the whole set of named placements; those from an earlier call are forgotten. Load times
// are untouched, so a video that had loaded is available again as soon as `available` is true.
void RunnerServicesBackend::SetRewardedOutcomes(bool available, bool watched,
                                                std::map<std::string, bool, std::less<>> watchedFor) {
    settings_.rewardedAvailable = available;
    settings_.rewardedWatched = watched;
    settings_.rewardedWatchedFor = std::move(watchedFor);
}

// A named placement overrides the default. With the default true and "Shop" set to false, "Shop"
// ends declined and other placements end watched.
bool RunnerServicesBackend::RewardedWatched(std::string_view placement) const {
    const auto named = settings_.rewardedWatchedFor.find(placement);
    return named != settings_.rewardedWatchedFor.end() ? named->second : settings_.rewardedWatched;
}

void RunnerServicesBackend::SetInterstitialConditions(const InterstitialConditions& conditions) {
    // Applies from the next request; the times and the count of games gathered so far are kept.
    conditions_ = conditions;
    JsonWriter out;
    BeginLine(out, "interstitial_conditions");
    out.Key("delayBeforeFirst");
    out.Int(conditions.delayBeforeFirst);
    out.Key("delayBetween");
    out.Int(conditions.delayBetween);
    out.Key("gamesBetween");
    out.Int(conditions.gamesBetween);
    out.Key("delayAfterRewarded");
    out.Int(conditions.delayAfterRewarded);
    EndLine(out);
}

// Keeps no state: each call writes a line, even when it repeats the last one.
void RunnerServicesBackend::SetBannerShown(bool shown) {
    JsonWriter out;
    BeginLine(out, shown ? "banner_show" : "banner_hide");
    EndLine(out);
}

void RunnerServicesBackend::SetCrossPromoShown(bool shown) {
    JsonWriter out;
    BeginLine(out, shown ? "cross_promo_show" : "cross_promo_hide");
    EndLine(out);
}

void RunnerServicesBackend::ShowPrivacyConsentBanner() {
    JsonWriter out;
    BeginLine(out, "privacy_consent_banner");
    EndLine(out);
}

void RunnerServicesBackend::ShowPrivacySettings() {
    JsonWriter out;
    BeginLine(out, "privacy_settings");
    EndLine(out);
}

// --- reports and analytics ---

void RunnerServicesBackend::GameStarted(std::string_view level, const EventProperties& properties) {
    JsonWriter out;
    BeginLine(out, "game_started");
    out.Key("level");
    out.String(level);
    WriteProperties(out, properties);
    EndLine(out);
}

void RunnerServicesBackend::GameFinished(bool success, int score, std::string_view level,
                                         const EventProperties& properties) {
    // Stops at the largest int, since going past it would be undefined. Games count whether won or
    // lost.
    if (gamesPlayed_ < std::numeric_limits<int>::max()) ++gamesPlayed_;
    ++gamesSinceInterstitial_;
    // Stored at once rather than with the buffered lines, so the count on disk does not wait for a
    // flush.
    StoreGamesPlayed();
    JsonWriter out;
    BeginLine(out, "game_finished");
    out.Key("success");
    out.Bool(success);
    out.Key("score");
    out.Int(score);
    out.Key("level");
    out.String(level);
    WriteProperties(out, properties);
    EndLine(out);
}

void RunnerServicesBackend::TrackCustomEvent(const CustomEvent& event) {
    JsonWriter out;
    BeginLine(out, "analytics");
    // Consent is read when the event arrives; changing it later does not alter lines already
    // written.
    if (!consent_) {
        // Declined: the line names the event and says it was withheld, never what it carried.
        out.Key("name");
        out.String(event.name);
        out.Key("withheld");
        out.Bool(true);
        EndLine(out);
        return;
    }
    out.Key("name");
    out.String(event.name);
    if (!event.eventType.empty()) {
        out.Key("eventType");
        out.String(event.eventType);
    }
    out.Key("providers");
    // The default choice is written as the string "default", an explicit one as an array of
    // numbers, so a reader must accept both.
    if (event.providers.IsDefault()) {
        out.String("default");
    } else {
        out.BeginArray();
        for (int provider : event.providers.Values()) out.Int(provider);
        out.EndArray();
    }
    WriteProperties(out, event.properties);
    EndLine(out);
}

void RunnerServicesBackend::StoreGamesPlayed() {
    if (dataDirectory_.empty()) return;
    // Kept open from the start: opening and truncating the file at a game's end cost the report
    // frame several whole frames. The count only grows, so each text covers the one before.
    if (!stateFile_.is_open()) stateFile_.open(dataDirectory_ / kStateFile, std::ios::binary | std::ios::trunc);
    // Overwrites from the start without truncating. That leaves no old characters behind because
    // the text never gets shorter: going from 9 to 10 adds a digit.
    stateFile_.seekp(0);
    stateFile_ << "{\"gamesPlayed\":" << gamesPlayed_ << "}\n";
    stateFile_.flush();
    // A failed write is logged and not thrown, so the game goes on with the count in memory.
    if (!stateFile_) Log::Error("Services SDK state {0} cannot be written", (dataDirectory_ / kStateFile).string());
}

} // namespace engine
