/*
 * Connects the game's calls for ads, analytics, remote items and privacy screens to a replaceable
 * services backend. The static functions forward to it and keep what the engine must remember in
 * one ServicesSdk module. Reports come back through ServicesHost and are not acted on at once:
 * each accepted one becomes a closure in ready_, and Deliver runs the closures at the frame's
 * delivery point. Game callbacks therefore run there, not inside the backend call that reports. A
 * show is tracked by number from BeginShow until its report or until the backend is replaced.
 */
#include "engine/services/OrvanePlume.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/RunnerServicesBackend.h"

#include <fmt/format.h>
#include <map>
#include <vector>

namespace engine {

namespace {

enum class ShowKind { Interstitial, Rewarded };

const char* NameOf(ShowKind kind) { return kind == ShowKind::Interstitial ? "interstitial" : "rewarded video"; }

// The facade's state in the live engine: the backend, the shows waiting for their report, and
// the reports waiting for the next delivery point.
class ServicesSdk final : public EngineModule, public ServicesHost {
public:
    explicit ServicesSdk(Engine& engine) {
        engine.AddHook(FrameHook::Deliveries, [this] { Deliver(); });
    }

    static ServicesSdk& Get() { return Engine::Current().Module<ServicesSdk>(); }

    ServicesBackend& Backend() {
        // Goes through Use rather than a plain assignment, so the default is attached as well.
        // Deliver calls this too, so the default exists from the first delivery point if nothing
        // was installed before.
        if (backend_ == nullptr) Use(std::make_unique<RunnerServicesBackend>());
        return *backend_;
    }

    void Use(std::unique_ptr<ServicesBackend> backend) {
        if (backend == nullptr) throw ArgumentError("OrvanePlume::UseBackend: the backend is null");
        for (auto& [show, pending] : pending_) {
            Log::Warning("Services backend replaced while the {0} \"{1}\" was showing: it completes as failed",
                         NameOf(pending.kind), pending.placement);
            // Queued rather than called, because a callback could start a new show and change
            // pending_ during this loop.
            ready_.push_back([callback = std::move(pending.callback)] {
                if (callback) callback(false);
            });
        }
        pending_.clear();
        // Detached before the assignment below destroys it.
        if (backend_ != nullptr) backend_->Attach(nullptr);
        backend_ = std::move(backend);
        backend_->Attach(this);
    }

    uint64_t BeginShow(ShowKind kind, std::function<void(bool)> callback, std::string_view placement) {
        // Numbers are not reused, even across backends, so a late report for show 3 cannot
        // complete a newer one.
        const uint64_t show = nextShow_++;
        pending_.emplace(show, Pending{kind, std::move(callback), std::string(placement)});
        return show;
    }

    // --- ServicesHost ---
    void CompleteShow(uint64_t show, bool result) override {
        // The first report removes the entry, so a second one for the same number finds nothing
        // and the callback is queued once.
        auto found = pending_.find(show);
        if (found == pending_.end()) {
            Log::Warning("The services backend reported show {0} again or without a show: dropped", show);
            return;
        }
        ready_.push_back([callback = std::move(found->second.callback), result] {
            if (callback) callback(result);
        });
        pending_.erase(found);
    }
    void FinishInitialization() override {
        // Use does not reset this flag, so initSubscribers_ is raised at most once per module,
        // whichever backend reports first.
        if (initReported_) {
            Log::Warning("The services backend finished its initialisation twice: dropped");
            return;
        }
        initReported_ = true;
        // Two flags mark two moments: initReported_ the report, initialized_ its delivery. The
        // second is set before Raise, so a handler that asks SdkInitialized gets true.
        ready_.push_back([this] {
            initialized_ = true;
            initSubscribers_.Raise();
        });
    }
    void RewardedVideoLoaded(bool loaded) override {
        ready_.push_back([this, loaded] { loadedSubscribers_.Raise(loaded); });
    }

    void Deliver() {
        // Comes first, so what the backend reports while advancing goes out at this same point.
        Backend().Advance();
        if (lateSubscribers_.HasHandlers()) {
            // Swapped out first: a late subscriber is called once, and one it adds waits for the next point.
            auto late = std::make_shared<Event<>>(std::move(lateSubscribers_));
            lateSubscribers_ = Event<>();
            // Queued behind the reports already waiting, so when the initialisation is delivered
            // at this point too, its regular subscribers are called first. The shared pointer
            // keeps the closure copyable, which std::function requires.
            ready_.push_back([late] { late->Raise(); });
        }
        std::vector<std::function<void()>> batch;
        // Callbacks may queue more work, which would otherwise grow the vector being walked. If
        // the first of two closures queues a third, the third waits for the next Deliver.
        batch.swap(ready_);
        for (auto& delivery : batch) {
            // One try per closure, so a callback that throws a standard exception does not cost
            // the others their delivery.
            try {
                delivery();
            } catch (const std::exception& error) {
                Log::Exception(error);
            }
        }
    }

    struct Pending {
        ShowKind kind;
        std::function<void(bool)> callback;
        std::string placement;
    };

    std::unique_ptr<ServicesBackend> backend_;
    std::map<uint64_t, Pending> pending_;
    std::vector<std::function<void()>> ready_;
    uint64_t nextShow_ = 1;
    bool initReported_ = false;
    bool initialized_ = false;
    Event<> initSubscribers_;
    Event<> lateSubscribers_;
    Event<bool> loadedSubscribers_;
    InterstitialConditions conditions_;
    bool bannerShown_ = false;
    bool crossPromoShown_ = false;
    int consentBannerShows_ = 0;
    int privacySettingsShows_ = 0;
    bool chinaBuild_ = false;
};

// Compares each name with those before it: for a, b, a the third entry meets the first and throws.
// Callers run this before the backend hears of the event, so a refused event sends nothing.
void CheckProperties(const EventProperties& properties, std::string_view what) {
    for (size_t i = 0; i < properties.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (properties[i].first == properties[j].first)
                throw ArgumentError(fmt::format("{0}: the parameter \"{1}\" is given twice", what, properties[i].first));
        }
    }
}

} // namespace

// --- AnalyticsProviders ---

AnalyticsProviders::AnalyticsProviders(std::initializer_list<int> values)
    : AnalyticsProviders(std::vector<int>(values)) {}

AnalyticsProviders::AnalyticsProviders(std::vector<int> values) : values_(std::move(values)) {
    // An explicit list must name at least one provider. Repeated values pass, and the order is
    // kept.
    if (values_.empty()) throw ArgumentError("An explicit analytics provider list cannot be empty");
    for (int value : values_) {
        if (value < 0 || value >= Count)
            throw ArgumentError(fmt::format("Unknown analytics provider {0} (0 to {1})", value, Count - 1));
    }
}

std::vector<int> AnalyticsProviders::Values() const {
    if (!IsDefault()) return values_;
    std::vector<int> all;
    for (int i = 0; i < Count; ++i) all.push_back(i);
    return all;
}

// --- detail ---

namespace detail {

// False means absent or unusable, and just the second is logged. Fields are read straight into the
// record, so after a failure it may be partly filled and should not be used.
bool ReadRemoteItem(const TypeInfo& type, void* record) {
    const JsonNode item = ServicesSdk::Get().Backend().RemoteItem(type.FullName());
    if (item.IsAbsent()) return false;
    ReadContext context;
    context.file = fmt::format("remote item {0}", type.FullName());
    context.rejectUnknownFields = true; // a renamed member would silently keep its default
    try {
        if (item.Kind() != JsonKind::Object) context.Fail("expected a JSON object");
        ReadRecordFields(type, record, item, context);
        // Runs once the fields are in place; an Error thrown by a hook also counts as not
        // delivered.
        RecordHooks(type, record, true);
    } catch (const Error& error) {
        Log::Error("Remote item {0} not delivered: {1}", type.FullName(), error.what());
        return false;
    }
    return true;
}

// Late subscribers are raised at the next delivery point; the others wait for the backend's
// initialisation report.
Event<>& InitializationSubscribers(bool late) {
    ServicesSdk& sdk = ServicesSdk::Get();
    return late ? sdk.lateSubscribers_ : sdk.initSubscribers_;
}

Event<bool>& RewardedVideoLoadedSubscribers() { return ServicesSdk::Get().loadedSubscribers_; }

bool SdkInitialized() { return ServicesSdk::Get().initialized_; }

} // namespace detail

// --- AdsManager ---

bool AdsManager::IsInterstitialAvailable() { return ServicesSdk::Get().Backend().IsInterstitialAvailable(); }

void AdsManager::ShowInterstitial(InterstitialCallback onComplete, bool ignoreDisplayConditions,
                                  std::string_view placement) {
    ServicesSdk& sdk = ServicesSdk::Get();
    // Must come before BeginShow: this may create the default backend through Use, which fails
    // every show already pending and would take the new one with it.
    ServicesBackend& backend = sdk.Backend();
    // Recorded before the backend hears of it, so a backend that completes the show inside the
    // call below still finds its entry.
    const uint64_t show = sdk.BeginShow(ShowKind::Interstitial, std::move(onComplete), placement);
    backend.ShowInterstitial(show, placement, ignoreDisplayConditions);
}

bool AdsManager::IsRewardedVideoAvailable() { return ServicesSdk::Get().Backend().IsRewardedVideoAvailable(); }

void AdsManager::ShowRewardedVideo(RewardedCallback onComplete, std::string_view placement) {
    ServicesSdk& sdk = ServicesSdk::Get();
    // Fetched before BeginShow for the same reason as in ShowInterstitial.
    ServicesBackend& backend = sdk.Backend();
    const uint64_t show = sdk.BeginShow(ShowKind::Rewarded, std::move(onComplete), placement);
    backend.ShowRewardedVideo(show, placement);
}

// Counts shows without a report; one whose callback is still queued in ready_ no longer counts.
int AdsManager::PendingShows() { return static_cast<int>(ServicesSdk::Get().pending_.size()); }

// --- OrvanePlume ---

void OrvanePlume::UseBackend(std::unique_ptr<ServicesBackend> backend) { ServicesSdk::Get().Use(std::move(backend)); }

ServicesBackend& OrvanePlume::Backend() { return ServicesSdk::Get().Backend(); }

std::string OrvanePlume::CohortName() { return Backend().CohortName(); }

void OrvanePlume::SetInterstitialAdsDisplayConditions(int delayBeforeFirst, int delayBetween, int gamesBetween,
                                                      int delayAfterRewarded) {
    // Checked before conditions_ is touched: (30, 60, 2, -1) is accepted, while (30, -1, 2, 0)
    // throws and the earlier conditions stay.
    if (delayBeforeFirst < 0 || delayBetween < 0 || gamesBetween < 0)
        throw ArgumentError(fmt::format("Interstitial display conditions ({0}, {1}, {2}, {3}): only the last may be negative",
                                        delayBeforeFirst, delayBetween, gamesBetween, delayAfterRewarded));
    ServicesSdk& sdk = ServicesSdk::Get();
    sdk.conditions_ = {true, delayBeforeFirst, delayBetween, gamesBetween, delayAfterRewarded};
    sdk.Backend().SetInterstitialConditions(sdk.conditions_);
}

const InterstitialConditions& OrvanePlume::InterstitialDisplayConditions() { return ServicesSdk::Get().conditions_; }

void OrvanePlume::ShowBanner() {
    ServicesSdk& sdk = ServicesSdk::Get();
    // Records what the game last asked for, and IsBannerShown answers from this without asking the
    // backend.
    sdk.bannerShown_ = true;
    sdk.Backend().SetBannerShown(true);
}

void OrvanePlume::HideBanner() {
    ServicesSdk& sdk = ServicesSdk::Get();
    sdk.bannerShown_ = false;
    sdk.Backend().SetBannerShown(false);
}

bool OrvanePlume::IsBannerShown() { return ServicesSdk::Get().bannerShown_; }

void OrvanePlume::ShowCrossPromo() {
    ServicesSdk& sdk = ServicesSdk::Get();
    sdk.crossPromoShown_ = true;
    sdk.Backend().SetCrossPromoShown(true);
}

void OrvanePlume::HideCrossPromo() {
    ServicesSdk& sdk = ServicesSdk::Get();
    sdk.crossPromoShown_ = false;
    sdk.Backend().SetCrossPromoShown(false);
}

bool OrvanePlume::IsCrossPromoShown() { return ServicesSdk::Get().crossPromoShown_; }

void OrvanePlume::ShowPrivacyConsentBanner() {
    ServicesSdk& sdk = ServicesSdk::Get();
    // Counts requests made by the game; it rises before the backend is called.
    ++sdk.consentBannerShows_;
    sdk.Backend().ShowPrivacyConsentBanner();
}

void OrvanePlume::ShowPrivacySettings() {
    ServicesSdk& sdk = ServicesSdk::Get();
    ++sdk.privacySettingsShows_;
    sdk.Backend().ShowPrivacySettings();
}

int OrvanePlume::PrivacyConsentBannerShows() { return ServicesSdk::Get().consentBannerShows_; }

int OrvanePlume::PrivacySettingsShows() { return ServicesSdk::Get().privacySettingsShows_; }

void OrvanePlume::OnGameStarted(std::string_view levelText, const EventProperties& properties) {
    CheckProperties(properties, "OnGameStarted");
    Backend().GameStarted(levelText, properties);
}

void OrvanePlume::OnGameFinished(bool success, int score, std::string_view levelText,
                                 const EventProperties& properties) {
    CheckProperties(properties, "OnGameFinished");
    Backend().GameFinished(success, score, levelText, properties);
}

void OrvanePlume::TrackCustomEvent(std::string_view name, const EventProperties& properties,
                                   std::string_view eventType, const AnalyticsProviders& providers) {
    // Tested first, as the name labels the error that CheckProperties may throw.
    if (name.empty()) throw ArgumentError("TrackCustomEvent: the event name is empty");
    CheckProperties(properties, name);
    Backend().TrackCustomEvent(CustomEvent{name, properties, eventType, providers});
}

int OrvanePlume::GamesPlayed() { return Backend().GamesPlayed(); }

bool OrvanePlume::IsChinaBuild() { return ServicesSdk::Get().chinaBuild_; }

// Kept in this module alone: the backend is not told.
void OrvanePlume::SetChinaBuild(bool on) { ServicesSdk::Get().chinaBuild_ = on; }

} // namespace engine
