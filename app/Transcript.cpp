#include "app/Transcript.h"

#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Label.h"
#include "game/items/CollectibleMoney.h"
#include "game/items/CollectibleObject.h"
#include "game/items/ContinuousCollectibleObject.h"
#include "game/items/ObstacleObject.h"
#include "game/level/CheckPoint.h"
#include "game/level/PropController.h"
#include "game/level/SwapWall.h"
#include "game/level/WheelOfFortune.h"
#include "game/flow/GameplayController.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/level/Stage.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/CharityPointController.h"
#include "game/player/CharityUIController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerCollect.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"
#include "game/player/PlayerStairClimber.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "game/audio/AudioManager.h"
#include "game/store/StoreSave.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <cmath>
#include <fmt/format.h>

namespace App {

// Sits beside the character's contact dispatcher and tells the transcript what it touched. It
// runs after the dispatcher on the same object, so the goodness change of a contact is already
// known when the contact arrives.
class ContactWitness : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (Transcript* transcript = active) transcript->OnContact(other.Owner());
    }
    static inline Transcript* active = nullptr;
};

} // namespace App

ENGINE_TYPE(App::ContactWitness, "App.ContactWitness", engine::Component);

namespace App {
namespace {

std::string Now() { return fmt::format("{:.2f} s", engine::Time::GameTimeAsDouble()); }

// To the centimetre, so a placement off by float noise reads as the round number it is.
std::string Coordinate(float value) {
    return engine::FloatToShortestText(std::round(value * 100.0f) / 100.0f + 0.0f); // + 0: no "-0"
}

std::string Point(engine::Vector3 point) {
    return fmt::format("({}, {}, {})", Coordinate(point.x), Coordinate(point.y), Coordinate(point.z));
}

std::string Fraction(double value) { return fmt::format("{:.2f}", value); }

const SingleFinish* ChosenFinish(const PlayerController* player) {
    if (player == nullptr) return nullptr;
    const PlayerFinishController* finisher = player->playerFinishController.Get();
    const FinishController* finish = finisher != nullptr ? finisher->Finish() : nullptr;
    if (finish == nullptr) return nullptr;
    return (finisher->IsAngelFinish() ? finish->finishAngel : finish->finishDevil).Get();
}

// Where the root stands on a road, 0 to 1.
std::optional<double> FractionOn(const engine::Ref<engine::Spline>& road, const PlayerController& player) {
    const engine::Spline* spline = road.Get();
    if (spline == nullptr) return std::nullopt;
    return spline->Project(player.Owner().Position()).percent;
}

} // namespace

template <class... Args, class F>
void Transcript::Listen(const engine::Component& owner, engine::Event<Args...>& event, F&& handler) {
    const engine::EventToken token = event.Add(owner, std::forward<F>(handler));
    engine::Ref<const engine::Component> alive(&owner);
    unsubscribe_.push_back([alive, &event, token] {
        if (alive != nullptr) event.Remove(token);
    });
}

template <class... Args, class F>
void Transcript::ListenStatic(engine::Event<Args...>& event, F&& handler) {
    const engine::EventToken token = event.Add(std::forward<F>(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

Transcript::Transcript() {
    ContactWitness::active = this;
    // Before the dispatcher's own subscription (made at its first frame), so the change that
    // follows knows it is a road's pay-out.
    ListenStatic(ContinuousCollectibleObject::OnObjectCollected, [this](int32_t) {
        if (running_) nextKind_ = "road";
    });
    ListenStatic(PlayerOutfitController::PlayerChanged, [this](PlayerType tier, float fraction, bool isUp) {
        if (!running_ || tier == tier_) return;
        if (pendingTier_) PrintGoodness("");
        pendingTier_ = fmt::format("run: tier {} -> {} (fraction {}, {}) at {}", engine::EnumName(tier_),
                                   engine::EnumName(tier), Fraction(fraction), isUp ? "up" : "down", Now());
        tier_ = tier; // printed after the goodness line of the same contact, or at the frame's end
    });
    ListenStatic(Game::CollectibleMoney::OnMoneyCollected, [this](int32_t multiplier) {
        if (running_) engine::Log::Info("run: money x{} collected at {}", multiplier, Now());
    });
    ListenStatic(GoldCollector::GoldMultiplied, [this](int32_t multiplier) {
        // The money gates stand on the walk road; after the glide only the landed slot pays.
        if (running_) engine::Log::Info("run: {} x{} at {}", glided_ ? "chart slot" : "money gate", multiplier, Now());
    });
    ListenStatic(GoldCollector::OnJackpot, [this] {
        if (running_) engine::Log::Info("run: jackpot at {}", Now());
    });
    ListenStatic(WheelOfFortune::WheelRewardedDone, [this](engine::Object*) {
        if (running_) engine::Log::Info("run: wheel video watched, spinning at {}", Now());
    });
    ListenStatic(WheelOfFortune::BadgeReward, [this](int32_t amount) {
        if (running_) engine::Log::Info("run: wheel prize: badge {} at {}", amount, Now());
    });
    ListenStatic(WheelOfFortune::WheelCharacter, [this] {
        if (running_) engine::Log::Info("run: wheel prize: character at {}", Now());
    });
    ListenStatic(WheelOfFortune::WheelCollectible, [this] {
        if (running_) engine::Log::Info("run: wheel prize: pickup set at {}", Now());
    });
    ListenStatic(WheelOfFortune::WheelPet, [this] {
        if (running_) engine::Log::Info("run: wheel prize: pet at {}", Now());
    });
    ListenStatic(WheelOfFortune::WheelNoReward, [this] {
        // Without a video the wheel gives up in the frame its bar fills: say so first.
        ReportWheelBars("unavailable");
        if (running_) engine::Log::Info("run: wheel: no prize, walking on at {}", Now());
    });
    ListenStatic(WallTriggerEventSender::Triggered, [this](bool isGood) {
        if (running_ && !sideSeen_ && !sideReported_) sideSeen_ = isGood;
    });
    ListenStatic(PlayerController::OnFinishStarted, [this](int32_t points) {
        engine::Log::Info("run: finish road, {} points, {} finish at {}", points, points <= 0 ? "devil" : "angel", Now());
    });
    ListenStatic(PlayerController::OnFeverStart, [](bool) { engine::Log::Info("run: fever ride started at {}", Now()); });
    ListenStatic(PlayerController::OnFeverEnd, [](bool) { engine::Log::Info("run: fever ride ended at {}", Now()); });
    ListenStatic(PlayerBonusController::OnBonusStarted, [] { engine::Log::Info("run: bonus flight started at {}", Now()); });
    ListenStatic(PlayerBonusController::OnBonusFinished, [] { engine::Log::Info("run: bonus flight ended at {}", Now()); });
    ListenStatic(PlayerRotation::BarActive, [this](bool active) {
        if (!running_) return;
        if (active) engine::Log::Info("run: balance board entered at {}", Now());
        else if (fallen_ == Fall::None) engine::Log::Info("run: balance board left at {}", Now());
    });
    ListenStatic(PlayerFinishController::GlideStarted, [this] {
        if (!running_ || glided_) return;
        glided_ = true;
        const std::optional<double> walked = FractionOn(
            ChosenFinish(player_.Get()) != nullptr ? ChosenFinish(player_.Get())->walkRoad : engine::Ref<engine::Spline>(),
            *player_);
        engine::Log::Info("run: finish walk to {} of the walk road, wings at {}", walked ? Fraction(*walked) : "?", Now());
        engine::Log::Info("run: glide at {}", Now());
    });
    ListenStatic(FinishController::chestOpened, [this](bool) { chest_ = true; });
}

Transcript::~Transcript() {
    if (ContactWitness::active == this) ContactWitness::active = nullptr;
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
}

void Transcript::Attach() {
    // The game scene's objects appear at the end of the frame that activates it, before the
    // state machine's first frame, so nothing of its start is missed.
    if (manager_ == nullptr) {
        if (auto* found = engine::FindFirst<GameManager>()) {
            manager_ = engine::Ref<GameManager>(found);
            Listen(*found, found->OnGameStateChanged,
                   [this](GameState previous, GameState next) { OnStateChanged(previous, next); });
            if (GameplayController* gameplay = found->gameplayController.Get()) {
                Listen(*gameplay, gameplay->OnGameplayStarted, [this] { OnRunStarted(); });
                Listen(*gameplay, gameplay->OnGameplayFinished, [this](bool success) { OnRunReported(success); });
            }
        }
    }
    AttachPanels();
    if (levels_ == nullptr) {
        if (auto* found = engine::FindFirst<LevelController>()) {
            levels_ = engine::Ref<LevelController>(found);
            Listen(*found, found->LevelLoad, [this](LevelManager* level) { OnLevelLoad(level); });
        }
    }
    AttachPlayer();
    PollProps();
    PollRun();
}

void Transcript::PollProps() {
    if (!propsPending_) return;
    const PropController* props = engine::FindFirst<PropController>();
    if (props != nullptr && props->IsGenerating()) return;
    propsPending_ = false;
    if (props != nullptr) engine::Log::Info("level: {} props placed at {}", props->CurrentProps().size(), Now());
}

void Transcript::AttachPlayer() {
    LevelController* levels = levels_.Get();
    LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    PlayerController* player = level != nullptr ? level->player.Get() : nullptr;
    if (player != player_.Get()) {
        player_ = engine::Ref<PlayerController>(player);
        goodness_ = nullptr;
        collect_ = nullptr;
        combo_ = nullptr;
        bar_ = nullptr;
        barShown_.reset();
        fall_ = nullptr;
        rotation_ = nullptr;
        if (player != nullptr) {
            Listen(*player, player->firstSplineFinished, [this] { firstSplineDone_ = true; });
            Listen(*player, player->OnFailFinish, [this](bool roadCompleted) {
                if (running_ && !failRoadCompleted_) failRoadCompleted_ = roadCompleted;
            });
            Listen(*player, player->OpenFirstDoor, [this] {
                walkStarted_ = true;
                if (running_) engine::Log::Info("run: finish door opened at {}", Now());
            });
            Listen(*player, player->FinalWalkFinished, [this](bool) { walkWithout_ = true; });
        }
    }
    if (player == nullptr) return;
    // The character's parts are swapped with the character (the store, the wheel).
    if (player->goodnessController.Get() != goodness_.Get()) {
        goodness_ = player->goodnessController;
        if (GoodnessController* goodness = goodness_.Get()) {
            Listen(*goodness, goodness->GoodnessChanged, [this](int32_t points) { ReportGoodness("", points); });
            Listen(*goodness, goodness->GoodnessSet, [this](int32_t points) { ReportGoodness("set ", points); });
        }
    }
    // The character (with its dispatcher) is swapped by the store and the wheel.
    PlayerCollect* collect = collect_ != nullptr ? collect_.Get()
                             : player->Owner().GetComponentInChildren<PlayerCollect>(engine::Include::Inactive);
    if (collect_ == nullptr && collect != nullptr) {
        collect_ = engine::Ref<PlayerCollect>(collect);
        if (collect != nullptr && collect->Owner().GetComponent<ContactWitness>() == nullptr)
            collect->Owner().AddComponent<ContactWitness>();
    }
    if (combo_ == nullptr)
        combo_ = engine::Ref<CharityPointController>(player->Owner().GetComponentInChildren<CharityPointController>(engine::Include::Inactive));
    if (bar_ == nullptr)
        bar_ = engine::Ref<CharityUIController>(player->Owner().GetComponentInChildren<CharityUIController>(engine::Include::Inactive));
    if (player->playerFall.Get() != fall_.Get()) {
        fall_ = player->playerFall;
        if (PlayerFall* fall = fall_.Get()) Listen(*fall, fall->OnFall, [this] {
            if (!running_ || fallen_ != Fall::None) return;
            fallen_ = Fall::Hole;
            engine::Log::Info("run: fell into a hole at {}", Now());
        });
    }
    if (player->playerRotation.Get() != rotation_.Get()) {
        rotation_ = player->playerRotation;
        if (PlayerRotation* rotation = rotation_.Get()) Listen(*rotation, rotation->OnFall, [this](bool isLeft) {
            if (!running_ || fallen_ != Fall::None) return;
            fallen_ = isLeft ? Fall::BoardLeft : Fall::BoardRight;
            engine::Log::Info("run: fell off the balance board to the {} at {}", isLeft ? "left" : "right", Now());
        });
    }
}

void Transcript::OnStateChanged(GameState previous, GameState next) {
    engine::Log::Info("state: {} -> {} at {}", engine::EnumName(previous), engine::EnumName(next), Now());
}

void Transcript::OnLevelLoad(LevelManager* level) {
    ++levelsBuilt_;
    if (level == nullptr) {
        engine::Log::Info("level: none built (level {})", levels_->levelCount);
        return;
    }
    const size_t stages = level->Owner().GetComponentsInChildren<Stage>(engine::Include::Inactive).size();
    FinishController* finish = level->FinishController();
    const std::string finishText =
        finish != nullptr ? "finish at " + Point(finish->Owner().Position()) : "no finish";
    const PropController* props = engine::FindFirst<PropController>();
    const std::string themeText = props != nullptr ? fmt::format(", theme {}", props->CurrentTheme()) : "";
    engine::Log::Info("level: '{}' (level {}, id {}, {} stages, {}{})", level->Owner().Name(), levels_->levelCount,
                      level->levelID, stages, finishText, themeText);
    // The props are placed one a frame after the build; counted once the generation ends.
    propsPending_ = props != nullptr;
    wheels_.clear();
    for (WheelOfFortune* wheel : level->Owner().GetComponentsInChildren<WheelOfFortune>(engine::Include::Inactive))
        wheels_.emplace_back(engine::Ref<WheelOfFortune>(wheel), wheel->isCompleted);
}

void Transcript::OnRunStarted() {
    running_ = true;
    decided_ = false;
    ending_.clear();
    levelAtStart_ = Save::LevelSaveData::GetLevel();
    sideSeen_.reset();
    sideReported_ = false;
    firstSplineDone_ = false;
    junction_ = stair_ = false;
    fallen_ = Fall::None;
    failRoadCompleted_.reset();
    walkStarted_ = walkWithout_ = glided_ = chest_ = false;
    pendingGoodness_.reset();
    pendingTier_.reset();
    nextKind_.reset();
    taken_.clear();
    AttachPlayer();
    const GoodnessController* goodness = goodness_.Get();
    tier_ = TierOf(goodness != nullptr ? goodness->playerOutfitController.Get() : nullptr,
                   goodness != nullptr ? goodness->GetTotalPoint() : 0);
    const LevelController* levels = levels_.Get();
    const LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    engine::Log::Info("run: level {} (id {}) started at {}", levels != nullptr ? levels->levelCount : 0,
                      level != nullptr ? level->levelID : 0, Now());
}

void Transcript::ReportGoodness(std::string_view how, int32_t points) {
    if (!running_) return;
    const GoodnessController* goodness = goodness_.Get();
    if (goodness == nullptr) return;
    const int32_t total = goodness->GetTotalPoint();
    if (!how.empty()) {
        FlushGoodness();
        engine::Log::Info("run: goodness {}{} at {}", how, total, Now());
        FlushGoodness();
        return;
    }
    if (pendingGoodness_) FlushGoodness();
    pendingGoodness_ = {points, total};
    if (nextKind_) {
        const std::string kind = *nextKind_;
        nextKind_.reset();
        ++taken_[kind];
        PrintGoodness(kind);
    }
}

void Transcript::PrintGoodness(const std::string& what) {
    if (pendingGoodness_) {
        const auto [points, total] = *pendingGoodness_;
        pendingGoodness_.reset();
        if (what.empty()) engine::Log::Info("run: goodness {:+} = {} at {}", points, total, Now());
        else engine::Log::Info("run: goodness {:+} = {} ({}) at {}", points, total, what, Now());
    }
    if (pendingTier_) {
        engine::Log::Info("{}", *pendingTier_);
        pendingTier_.reset();
    }
}

void Transcript::FlushGoodness() { PrintGoodness(""); }

std::string Transcript::ItemKind(const CollectibleObject& item) {
    if (item.isDynamic) return "moving obstacle hit";
    if (item.isMathGate) return "math gate";
    return std::string(engine::EnumName(item.collectableType));
}

void Transcript::OnContact(engine::Object& other) {
    if (!running_) return;
    if (const CollectibleObject* item = other.GetComponent<CollectibleObject>(); item != nullptr && other.CompareTag(PlayerCollect::Collectable)) {
        if (item->IsFeaturePickup()) {
            const char* feature = item->isClawMachineTicket ? "claw machine"
                                  : item->isMatch3Move     ? "match-3"
                                  : item->isChestroomKey   ? "chest room"
                                                           : "stickers";
            ++taken_[std::string(feature) + " pickup"];
            engine::Log::Info("run: {} pickup handed to the {} at {}", engine::EnumName(item->collectableType), feature, Now());
            return;
        }
        if (!pendingGoodness_) return; // nothing scored (a second touch of a consumed item)
        const std::string kind = ItemKind(*item);
        ++taken_[kind];
        const CharityPointController* combo = combo_.Get();
        if (item->canCombo && combo != nullptr) PrintGoodness(fmt::format("{}, combo sum {:+}", kind, combo->ComboSum()));
        else PrintGoodness(kind);
    } else if (const ObstacleObject* obstacle = other.GetComponent<ObstacleObject>(); obstacle != nullptr && other.CompareTag(PlayerCollect::Obstacle)) {
        if (!pendingGoodness_) return;
        const std::string kind = obstacle->obstacleType == ObstacleType::Gayser ? "geyser hit" : "flying obstacle hit";
        ++taken_[kind];
        PrintGoodness(kind);
    } else if (other.GetComponent<CheckPoint>() != nullptr) {
        FlushGoodness();
        engine::Log::Info("run: checkpoint passed, interstitial \"{}\" asked in 1 s at {}", CheckPoint::Placement, Now());
    }
}

// The outfit's own rule, so the line names the tier the character switches to.
PlayerType Transcript::TierOf(const PlayerOutfitController* outfit, int32_t total) {
    return outfit != nullptr ? outfit->GetPlayerType(total) : PlayerType::Neutral;
}

void Transcript::ReportSide(const std::string& bar) {
    if (!sideSeen_) return;
    // The level root forces the side when the first spline ends without a wall.
    // The swap runs over the frames after the choice, so in the choice's frame it is still on.
    const SwapWall* swapWall = engine::FindFirst<SwapWall>();
    const bool swapping = swapWall != nullptr && swapWall->IsSwapping();
    engine::Log::Info("run: side {} ({}), {}{} at {}", *sideSeen_ ? "angel" : "devil", firstSplineDone_ ? "forced" : "wall",
                      swapping ? "swapping" : "no swap", bar, Now());
}

// The bar over the character shown or hidden since the last look; reported on its own line, or
// appended to the side's line when both happen in one frame.
void Transcript::PollBar(std::string& merged) {
    const CharityUIController* bar = bar_.Get();
    if (bar == nullptr) return;
    const bool shown = bar->IsShown();
    const engine::Label* label = bar->text.Get();
    const std::string text = label != nullptr ? label->Text() : "";
    if (barShown_ && *barShown_ == shown && (!shown || text == barLabel_)) return;
    const bool first = !barShown_;
    const bool relabelled = barShown_ && *barShown_ && shown;
    barShown_ = shown;
    barLabel_ = text;
    if (first && !shown) return; // hidden from the start: nothing to say
    if (relabelled) merged = fmt::format("bar label {}", text);
    else merged = shown ? fmt::format("bar shown: {}", text) : "bar hidden";
}

// A wheel whose bar filled since the last look; the video was offered unless the wheel gave up.
void Transcript::ReportWheelBars(std::string_view video) {
    for (auto& [ref, full] : wheels_) {
        const WheelOfFortune* wheel = ref.Get();
        if (wheel == nullptr || wheel->isCompleted == full) continue;
        full = wheel->isCompleted;
        if (full && running_) engine::Log::Info("run: wheel bar full, video {} at {}", video, Now());
    }
}

void Transcript::PollRun() {
    if (!running_) return;
    FlushGoodness();
    std::string bar;
    PollBar(bar);
    if (sideSeen_ && !sideReported_) {
        ReportSide(bar.empty() ? "" : "; " + bar);
        bar.clear();
        sideReported_ = true; // only the first side of a run counts
    }
    if (!bar.empty()) engine::Log::Info("run: {} at {}", bar, Now());
    ReportWheelBars("offered");
    firstSplineDone_ = false;
    const PlayerController* player = player_.Get();
    if (player != nullptr && !decided_) {
        if (player->IsJunction() != junction_) {
            junction_ = player->IsJunction();
            engine::Log::Info("run: junction {} at {}", junction_ ? "entered" : "left", Now());
        }
        const auto* climber = player->Owner().GetComponent<Game::PlayerStairClimber>();
        const bool climbing = climber != nullptr && climber->IsEnabled();
        if (climbing != stair_) {
            stair_ = climbing;
            engine::Log::Info("run: stair {} at {}", stair_ ? "entered" : "left", Now());
        }
    }
    const GameManager* manager = manager_.Get();
    const GameplayController* gameplay = manager != nullptr ? manager->gameplayController.Get() : nullptr;
    if (!decided_ && gameplay != nullptr && gameplay->IsFinishReported()) Decide();
}

std::string Transcript::LandingText() const {
    const PlayerController* player = player_.Get();
    const SingleFinish* finish = ChosenFinish(player);
    if (player == nullptr || finish == nullptr) return "landed";
    const std::optional<double> fraction = FractionOn(finish->flyRoad, *player);
    // The slot under the model: the chart's slots are solid boxes on the finish ground.
    const engine::Object* model = player->player.Get();
    const engine::Vector3 at = model != nullptr ? model->Position() : player->Owner().Position();
    std::optional<int32_t> multiplier;
    float nearest = 0;
    const FinishController* area = player->playerFinishController->Finish();
    for (const FinishPoint* slot : area->Owner().GetComponentsInChildren<FinishPoint>()) {
        const engine::Collider* collider = slot->Owner().GetComponent<engine::Collider>();
        const engine::Vector3 centre = collider != nullptr ? collider->GetBounds().center : slot->Owner().Position();
        const engine::Vector3 extents = collider != nullptr ? collider->GetBounds().extents : engine::Vector3();
        const float dx = std::max(0.0f, std::fabs(at.x - centre.x) - extents.x);
        const float dz = std::max(0.0f, std::fabs(at.z - centre.z) - extents.z);
        const float distance = dx * dx + dz * dz;
        if (multiplier && distance >= nearest) continue;
        nearest = distance;
        multiplier = slot->goldCollector != nullptr ? slot->goldCollector->multiplier : 1;
    }
    std::string text = fmt::format("landed at {} of the fly road", fraction ? Fraction(*fraction) : "?");
    if (multiplier) text += fmt::format(" on x{}", *multiplier);
    text += chest_ ? ", chest opened" : ", no chest";
    return text;
}

void Transcript::Decide() {
    decided_ = true;
    decidedAt_ = engine::Time::UnscaledTimeAsDouble();
    const PlayerController* player = player_.Get();
    bool won = true;
    switch (fallen_) {
    case Fall::Hole: ending_ = "hole fall", won = false; break;
    case Fall::BoardLeft: ending_ = "board fall to the left", won = false; break;
    case Fall::BoardRight: ending_ = "board fall to the right", won = false; break;
    case Fall::None:
        if (failRoadCompleted_) {
            won = false;
            ending_ = *failRoadCompleted_ ? "wrong side at the finish" : "goodness fail";
        } else if (glided_) {
            engine::Log::Info("run: {} at {}", LandingText(), Now());
            ending_ = "glide";
        } else if (walkStarted_) {
            const SingleFinish* finish = ChosenFinish(player);
            const std::optional<double> walked =
                player != nullptr && finish != nullptr ? FractionOn(finish->walkRoad, *player) : std::nullopt;
            engine::Log::Info("run: finish walk to {} of the walk road, no wings at {}",
                              walked ? Fraction(*walked) : "?", Now());
            ending_ = "finish walk";
        } else if (walkWithout_) {
            ending_ = "finish without a walk";
        } else {
            ending_ = "ended by the game";
        }
        break;
    }
    ending_ = fmt::format("{} ({})", won ? "won" : "failed", ending_);
    ReportSummary();
    engine::Log::Info("run: {}; level {} -> {} at {}", ending_, levelAtStart_, Save::LevelSaveData::GetLevel(), Now());
}

void Transcript::ReportSummary() {
    std::string items;
    for (const auto& [kind, count] : taken_) items += fmt::format("{}{} {}", items.empty() ? "" : ", ", kind, count);
    const GoodnessController* goodness = goodness_.Get();
    engine::Log::Info("run: summary: {}; {} points, tier {} at {}", items.empty() ? "nothing taken" : items,
                      goodness != nullptr ? goodness->GetTotalPoint() : 0, engine::EnumName(tier_), Now());
}

void Transcript::OnRunReported(bool success) {
    if (!running_) return;
    if (!decided_) Decide();
    const double delay = engine::Time::UnscaledTimeAsDouble() - decidedAt_;
    engine::Log::Info("run: reported {} after {} s at {}", success ? "won" : "failed", fmt::format("{:.1f}", delay),
                      Now());
    running_ = false;
}

void Transcript::ReportStored() {
    auto list = [](const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
        return text.empty() ? std::string("none") : text;
    };
    auto stored = [](const char* key) {
        return engine::Prefs::HasKey(key) ? (engine::Prefs::GetInt(key) == 1 ? "on" : "off") : "unset";
    };
    const std::string progress =
        StoreSave::ProgressItemId
            ? fmt::format("{} {}%", *StoreSave::ProgressItemId, engine::FloatToShortestText(StoreSave::ProgressPercent))
            : std::string("none");
    engine::Log::Info("stored: level {}, angel coins {}, demon coins {}; store unlocked {}, selected {}, progress {}; "
                      "sound {}, vibration {}; games played {}",
                      Save::LevelSaveData::GetLevel(), Coin::GetAngelCoin(), Coin::GetDemonCoin(),
                      list(StoreSave::UnlockedStoreItemIds), list(StoreSave::SelectedStoreItemIds), progress,
                      stored(AudioManager::SoundEnabledKey), stored("IsVibrationEnabled"), engine::OrvanePlume::GamesPlayed());
}

void Transcript::AttachPanels() {
    if (ui_ != nullptr) return;
    UIManager* ui = engine::FindFirst<UIManager>();
    if (ui == nullptr) return;
    ui_ = engine::Ref<UIManager>(ui);
    for (const engine::Ref<UIPanel>& ref : ui->allPanels) {
        UIPanel* panel = ref.Get();
        if (panel == nullptr) continue;
        const std::string name = panel->Owner().Name();
        Listen(*panel, panel->OnPanelShown, [name] { engine::Log::Info("panel: {} shown at {}", name, Now()); });
        Listen(*panel, panel->OnPanelHidden, [name] { engine::Log::Info("panel: {} hidden at {}", name, Now()); });
    }
}

} // namespace App
