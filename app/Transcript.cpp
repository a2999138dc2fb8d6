/*
 * Writes the log of a play session: state changes, the level built, what a run touched and earned,
 * its ending, and what the panels and the store did. Attach finds the scene's objects as they
 * appear, hooks their events and then polls what has no event, so it is meant to be called again
 * each frame. Handlers either print at once or leave a value pending, which PollRun or PollShell
 * prints later with its cause. OnRunStarted clears the state of the last run and sets running_,
 * Decide names the ending, and OnRunReported prints the coins and clears running_. Many lines
 * depend on the order in which handlers were subscribed.
 */
#include "app/Transcript.h"

#include "app/TranscriptText.h"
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
#include "engine/services/DebugConsole.h"
#include "engine/services/OrvanePlume.h"
#include "game/audio/AudioManager.h"
#include "game/store/StoreSave.h"
#include "engine/ui/Button.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "game/offline/PlaneModeController.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StorePage.h"
#include "game/store/StorePageItem.h"
#include "game/store/StorePanel.h"
#include "game/store/StoreScrollItem.h"
#include "game/store/StoreTab.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/PointMultiplyChart.h"
#include "game/ui/ProgressionPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"
#include "foundation/kit/Collections.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeFollowSystem.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "retention/reminder/PopupReminderCityBuildingPersistenceController.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace App {

// Sits beside the character's contact dispatcher and tells the transcript what it touched. It
// runs after the dispatcher on the same object, so the goodness change of a contact is already
// known when the contact arrives.
class ContactWitness : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        // The witness stays on the character after a transcript is gone; it then finds no receiver
        // and does nothing.
        if (Transcript* transcript = active) transcript->OnContact(other.Owner());
    }
    // Shared by all witnesses; the transcript's constructor sets it and its destructor clears it.
    static inline Transcript* active = nullptr;
};

} // namespace App

ENGINE_TYPE(App::ContactWitness, "App.ContactWitness", engine::Component);

namespace App {
namespace {

// To the centimetre, so a placement off by float noise reads as the round number it is.
std::string Coordinate(float value) {
    // For 1.999997 the rounding gives 200 and the result is 2. A value of -0.001 rounds to minus
    // zero, which the added 0 turns into plain zero.
    return engine::FloatToShortestText(std::round(value * 100.0f) / 100.0f + 0.0f); // + 0: no "-0"
}

std::string Point(engine::Vector3 point) {
    return fmt::format("({}, {}, {})", Coordinate(point.x), Coordinate(point.y), Coordinate(point.z));
}

std::string Fraction(double value) { return fmt::format("{:.2f}", value); }

// To a tenth, as the progression line and the stored line both print it (the bar's float
// arithmetic leaves 39.999996 for 40).
std::string Percent(double value) {
    // 39.999996 times 10 rounds to 400, so the text is built from 40.
    return engine::FloatToShortestText(static_cast<float>(std::round(value * 10.0) / 10.0)) + "%";
}

std::string ItemId(const CustomizableItemData* data) { return data != nullptr ? data->id : std::string("?"); }

// Follows the chain from player to finish and gives null as soon as a link is missing. Callers use
// a result that is not null as proof that the player, its finish controller and the finish area
// all exist.
const SingleFinish* ChosenFinish(const PlayerController* player) {
    if (player == nullptr) return nullptr;
    const PlayerFinishController* finisher = player->playerFinishController.Get();
    const FinishController* finish = finisher != nullptr ? finisher->Finish() : nullptr;
    if (finish == nullptr) return nullptr;
    return (finisher->IsAngelFinish() ? finish->finishAngel : finish->finishDevil).Get();
}

// Where the root stands on a road, 0 to 1.
std::optional<double> FractionOn(const engine::Ref<engine::Spline>& road, const PlayerController& player) {
    // Projects the root's position onto the road. No road gives nullopt, which the callers print
    // as a question mark.
    const engine::Spline* spline = road.Get();
    if (spline == nullptr) return std::nullopt;
    return spline->Project(player.Owner().Position()).percent;
}

} // namespace

// Subscribes to an event that lives inside a scene component and stores how to undo it. The event
// is held by reference and dies with its owner, so the undo step first checks that the owner is
// still alive. The owner passed in must therefore be the object that holds the event.
template <class... Args, class F>
void Transcript::Listen(const engine::Component& owner, engine::Event<Args...>& event, F&& handler) {
    const engine::EventToken token = event.Add(owner, std::forward<F>(handler));
    engine::Ref<const engine::Component> alive(&owner);
    unsubscribe_.push_back([alive, &event, token] {
        if (alive != nullptr) event.Remove(token);
    });
}

// For events that do not belong to a scene object. They outlive the scenes, so the undo step needs
// no check, and it must run before the transcript dies.
template <class... Args, class F>
void Transcript::ListenStatic(engine::Event<Args...>& event, F&& handler) {
    const engine::EventToken token = event.Add(std::forward<F>(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

// Hooks just the static events, as those can be reached before any scene is loaded; events of
// scene objects are hooked in Attach and what it calls. Most handlers test running_, so that what
// happens in menus is not written down as part of a run.
Transcript::Transcript() {
    ContactWitness::active = this;
    // Before the dispatcher's own subscription (made at its first frame), so the change that
    // follows knows it is a road's pay-out.
    ListenStatic(ContinuousCollectibleObject::OnObjectCollected, [this](int32_t) {
        if (running_) nextKind_ = "road";
    });
    ListenStatic(PlayerOutfitController::PlayerChanged, [this](PlayerType tier, float fraction, bool isUp) {
        if (!running_ || tier == tier_) return;
        // An earlier tier change still waiting is printed first, together with its goodness line,
        // so that the new one does not overwrite it.
        if (pendingTier_) PrintGoodness("");
        pendingTier_ = fmt::format("run: tier {} -> {} (fraction {}, {}) at {}", engine::EnumName(tier_),
                                   engine::EnumName(tier), Fraction(fraction), isUp ? "up" : "down", Now());
        tier_ = tier; // printed after the goodness line of the same contact, or at the frame's end
    });
    // These subscriptions come before the HUD's, so each coin event first closes the count of
    // the one before it.
    ListenStatic(Game::CollectibleMoney::OnMoneyCollected, [this](int32_t multiplier) {
        if (!running_) return;
        CoinEvent(Pickups);
        engine::Log::Info("run: money x{} collected at {}", multiplier, Now());
    });
    ListenStatic(GoldCollector::GoldMultiplied, [this](int32_t multiplier) {
        if (!running_) return;
        // Only the first gate of a run multiplies the HUD's coins.
        const bool first = coins_[FirstGate].events == 0;
        // Kept for ReportCoins; later gates must not replace it.
        if (first) firstGate_ = multiplier;
        CoinEvent(first ? FirstGate : LaterGates);
        // The money gates stand on the walk road; after the glide only the landed slot pays.
        engine::Log::Info("run: {} x{} at {}", glided_ ? "chart slot" : "money gate", multiplier, Now());
    });
    ListenStatic(GoldCollector::OnJackpot, [this] {
        if (running_) engine::Log::Info("run: jackpot at {}", Now());
    });
    ListenStatic(WheelOfFortune::WheelRewardedDone, [this](engine::Object*) {
        if (running_) engine::Log::Info("run: wheel video watched, spinning at {}", Now());
    });
    ListenStatic(WheelOfFortune::BadgeReward, [this](int32_t amount) {
        if (running_) CoinEvent(Wheel);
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
        if (running_) CoinEvent(SideChoice);
        // Only noted here. PollRun prints the line at the end of the frame, when the bar's change
        // is known too. Later walls of the same run leave the first choice untouched.
        if (running_ && !sideSeen_ && !sideReported_) sideSeen_ = isGood;
    });
    ListenStatic(PlayerController::OnFinishStarted, [this](int32_t points) {
        // Zero points already count as the devil finish: 0 reads "devil", 1 reads "angel".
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
        // From here on a gold multiplier is logged as a chart slot instead of a money gate, and
        // Decide calls the ending a glide.
        glided_ = true;
        const std::optional<double> walked = FractionOn(
            ChosenFinish(player_.Get()) != nullptr ? ChosenFinish(player_.Get())->walkRoad : engine::Ref<engine::Spline>(),
            *player_);
        engine::Log::Info("run: finish walk to {} of the walk road, wings at {}", walked ? Fraction(*walked) : "?", Now());
        engine::Log::Info("run: glide at {}", Now());
    });
    ListenStatic(FinishController::chestOpened, [this](bool) {
        // Noted even outside a run; OnRunStarted clears it and LandingText reads it.
        chest_ = true;
        if (running_) CoinEvent(Chest);
    });
    ListenStatic(StorePanel::OnUseItem, [](CustomizableItemData* data) {
        engine::Log::Info("store: {} selected (OnUseItem) at {}", ItemId(data), Now());
    });
    ListenStatic(engine::DebugConsole::VisibilityChanged(), [](bool visible) {
        if (visible)
            engine::Log::Info("console: opened, {} debug options listed at {}", engine::DebugConsole::Options().List().size(),
                              Now());
        else
            engine::Log::Info("console: closed at {}", Now());
    });
}

Transcript::~Transcript() {
    // Clears the pointer only if it is still this transcript's own, so destroying an old one does
    // not cut off a newer one.
    if (ContactWitness::active == this) ContactWitness::active = nullptr;
    // The handlers capture this; any left behind would be called on a dead object.
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
}

// Each search repeats until its object is found and stops while the reference holds. AttachPlayer
// comes before the polls because they read the player and the parts it looks up.
void Transcript::Attach() {
    // The game scene's objects appear at the end of the frame that activates it, before the
    // state machine's first frame, so nothing of its start is missed.
    if (manager_ == nullptr) {
        if (auto* found = engine::FindFirst<GameManager>()) {
            manager_ = engine::Ref<GameManager>(found);
            Listen(*found, found->OnGameStateChanged,
                   [this](GameState previous, GameState next) { OnStateChanged(previous, next); });
            // The run's start and end come from the gameplay controller, which is hooked only in
            // the call that finds the manager.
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
    PollShell();
}

// Waits while the generator is still placing props, then prints the count once. If the controller
// has disappeared meanwhile, the wait ends without a line.
void Transcript::PollProps() {
    if (!propsPending_) return;
    const PropController* props = engine::FindFirst<PropController>();
    if (props != nullptr && props->IsGenerating()) return;
    propsPending_ = false;
    if (props != nullptr) engine::Log::Info("level: {} props placed at {}", props->CurrentProps().size(), Now());
}

// Works in two stages. A changed player drops the references to all its parts; then each part is
// compared with the one last seen and hooked again if it differs. This lets a swapped character be
// followed without a new level.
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
        // PollBar then treats its next look as the first one and does not report a difference from
        // the former player's bar.
        barShown_.reset();
        fall_ = nullptr;
        rotation_ = nullptr;
        if (player != nullptr) {
            Listen(*player, player->firstSplineFinished, [this] { firstSplineDone_ = true; });
            Listen(*player, player->OnFailFinish, [this](bool roadCompleted) {
                // The first failure of a run is kept; Decide uses the flag to tell the two kinds
                // of failure apart.
                if (running_ && !failRoadCompleted_) failRoadCompleted_ = roadCompleted;
            });
            Listen(*player, player->OpenFirstDoor, [this] {
                walkStarted_ = true;
                if (running_) engine::Log::Info("run: finish door opened at {}", Now());
            });
            // Matters to Decide only when there was no fall, no failure, no glide and no opened
            // door.
            Listen(*player, player->FinalWalkFinished, [this](bool) { walkWithout_ = true; });
        }
    }
    if (player == nullptr) return;
    // The character's parts are swapped with the character (the store, the wheel).
    if (player->goodnessController.Get() != goodness_.Get()) {
        goodness_ = player->goodnessController;
        if (GoodnessController* goodness = goodness_.Get()) {
            // Both events end in ReportGoodness. The empty text marks a change, which is held
            // until its cause is known; "set " marks a total put in place directly, which is
            // printed at once.
            Listen(*goodness, goodness->GoodnessChanged, [this](int32_t points) { ReportGoodness("", points); });
            Listen(*goodness, goodness->GoodnessSet, [this](int32_t points) { ReportGoodness("set ", points); });
        }
    }
    // The character (with its dispatcher) is swapped by the store and the wheel.
    PlayerCollect* collect = collect_ != nullptr ? collect_.Get()
                             : player->Owner().GetComponentInChildren<PlayerCollect>(engine::Include::Inactive);
    // Searches again only after the old dispatcher is gone, and also accepts an inactive one.
    if (collect_ == nullptr && collect != nullptr) {
        collect_ = engine::Ref<PlayerCollect>(collect);
        // A second witness on the same object would report each contact twice.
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
            // The first fall decides the run's ending; the board's handler below follows the same
            // rule.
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
    // The stored values are printed once the menu is first reached from loading, labelled
    // "loaded", which also makes ReportStored leave out the map line.
    if (previous == GameState::Loading && next == GameState::Menu) ReportStored("loaded");
}

void Transcript::OnLevelLoad(LevelManager* level) {
    ++levelsBuilt_;
    // The controller can announce a load without a level. levels_ was set before this handler was
    // hooked, so its count can still be printed.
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
    // Each wheel is stored with its present state, so ReportWheelBars speaks only of bars that
    // fill from now on.
    wheels_.clear();
    for (WheelOfFortune* wheel : level->Owner().GetComponentsInChildren<WheelOfFortune>(engine::Include::Inactive))
        wheels_.emplace_back(engine::Ref<WheelOfFortune>(wheel), wheel->isCompleted);
}

// Has to clear each value that the last run may have left, or Decide and the summary would mix two
// runs. A new per-run field needs its reset here.
void Transcript::OnRunStarted() {
    running_ = true;
    decided_ = false;
    ending_.clear();
    // The closing line prints this beside the level stored at the end, for example "level 4 -> 5".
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
    // The HUD starts each run from 0.
    coins_ = {};
    coinSource_.reset();
    hudCoins_ = 0;
    firstGate_ = 0;
    // Brings the references to the character's parts up to date first, because the tier below is
    // read through them.
    AttachPlayer();
    const GoodnessController* goodness = goodness_.Get();
    // Starting from the present tier means that a PlayerChanged event naming the same tier prints
    // nothing.
    tier_ = TierOf(goodness != nullptr ? goodness->playerOutfitController.Get() : nullptr,
                   goodness != nullptr ? goodness->GetTotalPoint() : 0);
    const LevelController* levels = levels_.Get();
    const LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    engine::Log::Info("run: level {} (id {}) started at {}", levels != nullptr ? levels->levelCount : 0,
                      level != nullptr ? level->levelID : 0, Now());
}

// A change arrives before its cause, so it waits here. For a math gate worth 10, the pair +10 and
// total 35 is stored; the contact that follows makes OnContact print "goodness +10 = 35 (math
// gate)". If no contact claims it, the flush in PollRun prints it without a cause.
void Transcript::ReportGoodness(std::string_view how, int32_t points) {
    if (!running_) return;
    const GoodnessController* goodness = goodness_.Get();
    if (goodness == nullptr) return;
    const int32_t total = goodness->GetTotalPoint();
    if (!how.empty()) {
        // Prints what was waiting first, so the lines keep the order of the changes.
        FlushGoodness();
        engine::Log::Info("run: goodness {}{} at {}", how, total, Now());
        FlushGoodness();
        return;
    }
    // A second change before the first was explained: the first goes out without a cause, as one
    // slot is all there is.
    if (pendingGoodness_) FlushGoodness();
    pendingGoodness_ = {points, total};
    // Road pay-outs are the exception: their cause is known beforehand, so the line is printed
    // right away. The mark is used up by this one change.
    if (nextKind_) {
        const std::string kind = *nextKind_;
        nextKind_.reset();
        ++taken_[kind];
        PrintGoodness(kind);
    }
}

// Prints the goodness line and then the tier line it led to, and empties both slots. With nothing
// waiting it does nothing, so callers need not check.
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
    // The order matters for an item with both flags: it reads as a moving obstacle, not as a math
    // gate.
    if (item.isDynamic) return "moving obstacle hit";
    if (item.isMathGate) return "math gate";
    return std::string(engine::EnumName(item.collectableType));
}

void Transcript::OnContact(engine::Object& other) {
    if (!running_) return;
    // Component and tag must both match. An item with another tag falls through to the tests
    // below.
    if (const CollectibleObject* item = other.GetComponent<CollectibleObject>(); item != nullptr && other.CompareTag(PlayerCollect::Collectable)) {
        if (item->IsFeaturePickup()) {
            // "stickers" is what remains when none of the three flags is set.
            const char* feature = item->isClawMachineTicket ? "claw machine"
                                  : item->isMatch3Move     ? "match-3"
                                  : item->isChestroomKey   ? "chest room"
                                                           : "stickers";
            ++taken_[std::string(feature) + " pickup"];
            engine::Log::Info("run: {} pickup handed to the {} at {}", engine::EnumName(item->collectableType), feature, Now());
            // Leaves without touching a goodness change that may be waiting, because a feature
            // pickup is not its cause.
            return;
        }
        if (!pendingGoodness_) return; // nothing scored (a second touch of a consumed item)
        const std::string kind = ItemKind(*item);
        // Counted for the list that ReportSummary prints at the end of the run.
        ++taken_[kind];
        const CharityPointController* combo = combo_.Get();
        if (item->canCombo && combo != nullptr) PrintGoodness(fmt::format("{}, combo sum {:+}", kind, combo->ComboSum()));
        else PrintGoodness(kind);
    } else if (const ObstacleObject* obstacle = other.GetComponent<ObstacleObject>(); obstacle != nullptr && other.CompareTag(PlayerCollect::Obstacle)) {
        // As with items, a touch that changed no goodness is neither counted nor printed.
        if (!pendingGoodness_) return;
        const std::string kind = obstacle->obstacleType == ObstacleType::Gayser ? "geyser hit" : "flying obstacle hit";
        ++taken_[kind];
        PrintGoodness(kind);
    } else if (other.GetComponent<CheckPoint>() != nullptr) {
        // A checkpoint changes no goodness itself, so an older change is printed ahead of its line
        // and without a cause.
        FlushGoodness();
        engine::Log::Info("run: checkpoint passed, interstitial \"{}\" asked in 1 s at {}", CheckPoint::Placement, Now());
    }
}

// The outfit's own rule, so the line names the tier the character switches to.
PlayerType Transcript::TierOf(const PlayerOutfitController* outfit, int32_t total) {
    // Without an outfit controller the tier is taken as neutral, whatever the points are.
    return outfit != nullptr ? outfit->GetPlayerType(total) : PlayerType::Neutral;
}

void Transcript::ReportSide(const std::string& bar) {
    if (!sideSeen_) return;
    // The level root forces the side when the first spline ends without a wall.
    // The swap runs over the frames after the choice, so in the choice's frame it is still on.
    const SwapWall* swapWall = engine::FindFirst<SwapWall>();
    // Without a swap wall in the scene the line says "no swap".
    const bool swapping = swapWall != nullptr && swapWall->IsSwapping();
    engine::Log::Info("run: side {} ({}), {}{} at {}", *sideSeen_ ? "angel" : "devil", firstSplineDone_ ? "forced" : "wall",
                      swapping ? "swapping" : "no swap", bar, Now());
}

// The bar over the character shown or hidden since the last look; reported on its own line, or
// appended to the side's line when both happen in one frame.
void Transcript::PollBar(std::string& merged) {
    // Writes into merged only if something changed, so an empty text tells PollRun there is
    // nothing to report.
    const CharityUIController* bar = bar_.Get();
    if (bar == nullptr) return;
    const bool shown = bar->IsShown();
    const engine::Label* label = bar->text.Get();
    const std::string text = label != nullptr ? label->Text() : "";
    // While the bar stays hidden, a new label text is not a change; it is told when the bar
    // appears.
    if (barShown_ && *barShown_ == shown && (!shown || text == barLabel_)) return;
    const bool first = !barShown_;
    // Visible before and now, so the label must be what differs. A bar going from label A to label
    // B gives "bar label B" and not a second "bar shown".
    const bool relabelled = barShown_ && *barShown_ && shown;
    barShown_ = shown;
    barLabel_ = text;
    if (first && !shown) return; // hidden from the start: nothing to say
    if (relabelled) merged = fmt::format("bar label {}", text);
    else merged = shown ? fmt::format("bar shown: {}", text) : "bar hidden";
}

// A wheel whose bar filled since the last look; the video was offered unless the wheel gave up.
void Transcript::ReportWheelBars(std::string_view video) {
    // The entry's flag is bound by reference, so the new state is remembered in the list. That is
    // why a bar reported as "unavailable" by the no-reward handler is not reported again as
    // "offered" by the poll of the same frame. A bar that fills outside a run is remembered but
    // not printed.
    for (auto& [ref, full] : wheels_) {
        const WheelOfFortune* wheel = ref.Get();
        if (wheel == nullptr || wheel->isCompleted == full) continue;
        full = wheel->isCompleted;
        if (full && running_) engine::Log::Info("run: wheel bar full, video {} at {}", video, Now());
    }
}

// Runs at the end of Attach's work on the player. It prints changes that no contact explained,
// then the side with the bar, then wheels, junctions and stairs, and checks last whether the run
// has been decided.
void Transcript::PollRun() {
    if (!running_) return;
    FlushGoodness();
    std::string bar;
    PollBar(bar);
    if (sideSeen_ && !sideReported_) {
        ReportSide(bar.empty() ? "" : "; " + bar);
        // The bar's text has gone onto the side's line, so it must not be printed a second time
        // below.
        bar.clear();
        sideReported_ = true; // only the first side of a run counts
    }
    if (!bar.empty()) engine::Log::Info("run: {} at {}", bar, Now());
    ReportWheelBars("offered");
    // Cleared each time after ReportSide has used it, so "forced" is said only if the first spline
    // ended since the last poll.
    firstSplineDone_ = false;
    const PlayerController* player = player_.Get();
    // Once the ending is named, junction and stair changes no longer belong to the run.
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
    // The finish can be known before the game reports it through OnGameplayFinished. Deciding here
    // fixes the moment from which OnRunReported measures the delay.
    if (!decided_ && gameplay != nullptr && gameplay->IsFinishReported()) Decide();
}

std::string Transcript::LandingText() const {
    const PlayerController* player = player_.Get();
    const SingleFinish* finish = ChosenFinish(player);
    if (player == nullptr || finish == nullptr) return "landed";
    const std::optional<double> fraction = FractionOn(finish->flyRoad, *player);
    // The slot under the model: the chart's slots are solid boxes on the finish ground.
    const engine::Object* model = player->player.Get();
    // The model may stand away from the root, so the slot is looked for under the model, while the
    // road fraction above uses the root.
    const engine::Vector3 at = model != nullptr ? model->Position() : player->Owner().Position();
    std::optional<int32_t> multiplier;
    float nearest = 0;
    // No null check is needed: ChosenFinish gave a finish, which it can do only if both of these
    // exist.
    const FinishController* area = player->playerFinishController->Finish();
    for (const FinishPoint* slot : area->Owner().GetComponentsInChildren<FinishPoint>()) {
        const engine::Collider* collider = slot->Owner().GetComponent<engine::Collider>();
        const engine::Vector3 centre = collider != nullptr ? collider->GetBounds().center : slot->Owner().Position();
        const engine::Vector3 extents = collider != nullptr ? collider->GetBounds().extents : engine::Vector3();
        // Distance from the box on the ground plane, 0 inside it. At x 2.5 beside a box centred on
        // 0 with extent 1 this gives 1.5, and squared 2.25. Comparing squares saves the root;
        // height is ignored.
        const float dx = std::max(0.0f, std::fabs(at.x - centre.x) - extents.x);
        const float dz = std::max(0.0f, std::fabs(at.z - centre.z) - extents.z);
        const float distance = dx * dx + dz * dz;
        // The first slot is taken whatever its distance; after that only a strictly nearer one
        // replaces it, so of equal ones the earlier stays.
        if (multiplier && distance >= nearest) continue;
        nearest = distance;
        // A slot without a gold collector counts as x1.
        multiplier = slot->goldCollector != nullptr ? slot->goldCollector->multiplier : 1;
    }
    std::string text = fmt::format("landed at {} of the fly road", fraction ? Fraction(*fraction) : "?");
    if (multiplier) text += fmt::format(" on x{}", *multiplier);
    text += chest_ ? ", chest opened" : ", no chest";
    return text;
}

// Names the ending from the flags gathered during the run, the strongest first: a fall, then a
// failure, then how far the finish got. It is called once a run, either by PollRun or by
// OnRunReported, and decided_ keeps the two from both doing it.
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
            // The flag tells whether the road was completed: failing after it means the wrong
            // side, failing before it means the goodness ran out.
            ending_ = *failRoadCompleted_ ? "wrong side at the finish" : "goodness fail";
        } else if (glided_) {
            // Tested before the walk, because a run that glided may have opened the finish door as
            // well.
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
            // Nothing was seen that explains the end; it still counts as won, since each known
            // failure sets won to false.
            ending_ = "ended by the game";
        }
        break;
    }
    // Gives texts such as "won (glide)" or "failed (hole fall)".
    ending_ = fmt::format("{} ({})", won ? "won" : "failed", ending_);
    ReportSummary();
    engine::Log::Info("run: {}; level {} -> {} at {}", ending_, levelAtStart_, Save::LevelSaveData::GetLevel(), Now());
}

void Transcript::ReportSummary() {
    std::string items;
    for (const auto& [kind, count] : taken_) items += fmt::format("{}{} {}", items.empty() ? "" : ", ", kind, count);
    const GoodnessController* goodness = goodness_.Get();
    // Uses the tier the transcript has followed, while the points are read fresh.
    engine::Log::Info("run: summary: {}; {} points, tier {} at {}", items.empty() ? "nothing taken" : items,
                      goodness != nullptr ? goodness->GetTotalPoint() : 0, engine::EnumName(tier_), Now());
}

void Transcript::OnRunReported(bool success) {
    if (!running_) return;
    // The report can come before a poll has noticed the finish; the delay printed below is then
    // 0.0.
    if (!decided_) Decide();
    // Must come while the HUD still shows this run's coins, and after the last coin event.
    ReportCoins();
    const double delay = engine::Time::UnscaledTimeAsDouble() - decidedAt_;
    engine::Log::Info("run: reported {} after {} s at {}", success ? "won" : "failed", fmt::format("{:.1f}", delay),
                      Now());
    // From here on the run's handlers stay quiet until OnRunStarted.
    running_ = false;
}

void Transcript::ReportStored(std::string_view label) {
    auto list = [](const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
        return text.empty() ? std::string("none") : text;
    };
    auto stored = [](const char* key) {
        // Keeps a setting never stored apart from one switched off. Any stored number other than 1
        // reads as off.
        return engine::Prefs::HasKey(key) ? (engine::Prefs::GetInt(key) == 1 ? "on" : "off") : "unset";
    };
    const std::string progress =
        StoreSave::ProgressItemId
            ? fmt::format("{} {}", *StoreSave::ProgressItemId, Percent(StoreSave::ProgressPercent))
            : std::string("none");
    engine::Log::Info("{}: level {}, angel coins {}, demon coins {}; store unlocked {}, selected {}, progress {}; "
                      "sound {}, vibration {}; games played {}",
                      label, Save::LevelSaveData::GetLevel(), Coin::GetAngelCoin(), Coin::GetDemonCoin(),
                      list(StoreSave::UnlockedStoreItemIds), list(StoreSave::SelectedStoreItemIds), progress,
                      stored(AudioManager::SoundEnabledKey), stored("IsVibrationEnabled"), engine::OrvanePlume::GamesPlayed());
    if (label != "loaded") ReportStoredMap();
}

namespace {

// The reminder's stored keys, formed as the feature forms them.
struct ReminderKeys : Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingPersistenceController {
    using PopupReminderCityBuildingPersistenceController::FullKey;
};

// "#1 2/3, #2 0/2" from a side's list in the stored "MetaUpgradeSave" text; the level counts
// from the current map when the scene has one.
std::string SavedLevels(const nlohmann::json& save, const char* list, const MetaUpgrade::Map* map) {
    // "missing" means that the list itself is not there, while an empty list gives "no level
    // saved".
    if (!save.is_object() || !save.contains(list) || !save[list].is_array()) return "missing";
    std::string text;
    const nlohmann::json& pairs = save[list];
    for (size_t i = 0; i < pairs.size(); ++i) {
        const nlohmann::json& pair = pairs[i];
        // The value is printed as raw JSON; an entry without it shows a question mark and keeps
        // its number in the list.
        const std::string level = pair.is_object() && pair.contains("y") ? pair["y"].dump() : std::string("?");
        text += fmt::format("{}#{} {}", i == 0 ? "" : ", ", i + 1, level);
        // Saved entries beyond the map's buildings are still printed, just without a maximum.
        if (map != nullptr && i < map->buildings.size()) text += fmt::format("/{}", map->buildings[i].maxLevel);
    }
    return text.empty() ? "no level saved" : text;
}

} // namespace

void Transcript::ReportStoredMap() {
    using MetaUpgrade::MetaUpgradeSystem;
    MetaUpgradeSystem* system = engine::FindFirst<MetaUpgradeSystem>(engine::Include::Inactive);
    // Both lists must be filled, because the code below picks a map from each. Otherwise the line
    // goes without names and maximum levels.
    const bool maps = system != nullptr && !system->mapsAngel.empty() && !system->mapsDevil.empty();
    nlohmann::json save;
    if (engine::Prefs::HasKey("MetaUpgradeSave")) {
        // Parses without exceptions. Text that is not valid JSON is replaced by a null value
        // below, which SavedLevels then reports as "missing".
        save = nlohmann::json::parse(engine::Prefs::GetString("MetaUpgradeSave"), nullptr, false);
        if (save.is_discarded()) save = nlohmann::json();
    }
    auto side = [&](bool angel) {
        const int32_t index = engine::Prefs::GetInt(angel ? MetaUpgradeSystem::AngelMapIndexKey : MetaUpgradeSystem::DevilMapIndexKey, 0);
        const MetaUpgrade::Map* map = nullptr;
        std::string name;
        if (maps) {
            const std::vector<MetaUpgrade::Map>& list = angel ? system->mapsAngel : system->mapsDevil;
            map = &Orvane::Kit::Collections::GetLooped(list, index);
            if (map->container != nullptr) name = fmt::format(" \"{}\"", map->container->Name());
        }
        return fmt::format("{} {}{}: {}", angel ? "angel" : "devil", index, name,
                           SavedLevels(save, angel ? "UpgradeSaveAngel" : "UpgradeSaveDevil", map));
    };
    auto value = [](const std::string& key) {
        // Sets a key that was never stored apart from a stored 0.
        return engine::Prefs::HasKey(key) ? std::to_string(engine::Prefs::GetInt(key)) : std::string("missing");
    };
    const ReminderKeys reminder;
    const std::string last = reminder.FullKey("LastLevelPopupShown"), skips = reminder.FullKey("ConsecutiveSkips");
    engine::Log::Info("stored map: {}; {}; {} {}; {} {}, {} {}", side(true), side(false), MetaUpgradeFollowSystem::UpgradeOpenLevel,
                      value(MetaUpgradeFollowSystem::UpgradeOpenLevel), last, value(last), skips, value(skips));
}

void Transcript::AttachPanels() {
    // The panels are hooked once; while the UI manager lives, later calls end here.
    if (ui_ != nullptr) return;
    UIManager* ui = engine::FindFirst<UIManager>();
    if (ui == nullptr) return;
    ui_ = engine::Ref<UIManager>(ui);
    panels_.reserve(ui->allPanels.size());
    for (const engine::Ref<UIPanel>& ref : ui->allPanels) {
        UIPanel* panel = ref.Get();
        if (panel == nullptr) continue;
        // Takes the state at this moment as the starting point, so a panel that is already open
        // produces no line until it closes.
        panels_.push_back({ref, panel->Owner().Name(), panel->IsShown()});
    }
    // Only changes: the panel manager hides every other panel, shown or not.
    for (size_t i = 0; i < panels_.size(); ++i) {
        UIPanel* panel = panels_[i].panel.Get();
        // Captures the position in panels_ and looks the entry up at each call, so it does not
        // depend on where the vector keeps its storage.
        auto report = [this, i](bool shown) {
            PanelSeen& seen = panels_[i];
            // The events also come for panels that did not change, and those are dropped here.
            if (seen.shown == shown) return;
            seen.shown = shown;
            std::string detail;
            const FinishSuccessPanel* win = ui_ != nullptr ? ui_->finishSuccessPanel.Get() : nullptr;
            // Only the success panel adds the run's coins and the side to its line.
            if (shown && win != nullptr && seen.panel.Get() == win) {
                const CurrencyPanel* currency = win->currencyPanel.Get();
                detail = fmt::format(" (run coins {}, {})", currency != nullptr ? currency->CollectedMoney : 0,
                                     GoodnessController::isAngel ? "angel" : "devil");
            }
            engine::Log::Info("panel: {} {}{} at {}", seen.name, shown ? "shown" : "hidden", detail, Now());
        };
        Listen(*panel, panel->OnPanelShown, [report] { report(true); });
        Listen(*panel, panel->OnPanelHidden, [report] { report(false); });
    }
    AttachShell();
}

// --- the run's coins ------------------------------------------------------------------------

void Transcript::SettleCoins() {
    // Credits what the HUD gained since the last look to the source of the last coin event. With
    // 20 counted, Pickups as the source and 25 on the HUD, Pickups gets 5. Coins that come before
    // any event are credited to no source, but the count still moves on. The difference is taken
    // in 64 bits, so it cannot overflow.
    const UIManager* ui = ui_.Get();
    const GameplayPanel* hud = ui != nullptr ? ui->gameplayPanel.Get() : nullptr;
    if (hud == nullptr) return;
    const int32_t now = hud->CollectedMoney();
    if (now == hudCoins_) return;
    if (coinSource_) coins_[*coinSource_].coins += static_cast<int64_t>(now) - hudCoins_;
    hudCoins_ = now;
}

// Settles before switching: at this moment the HUD has not yet added the new event's coins, so
// what it shows still belongs to the previous source. The other order would credit them wrongly.
void Transcript::CoinEvent(CoinSource source) {
    SettleCoins();
    coinSource_ = source;
    ++coins_[source].events;
}

void Transcript::ReportCoins() {
    // The last event has no successor to close its count, so it is closed here.
    SettleCoins();
    std::string parts;
    auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
    const CoinCount& side = coins_[SideChoice];
    if (side.events > 0) add(fmt::format("side choice {}", side.coins));
    const CoinCount& pickups = coins_[Pickups];
    if (pickups.events > 0) add(fmt::format("{} money pickup{} +{}", pickups.events, pickups.events == 1 ? "" : "s", pickups.coins));
    if (coins_[Chest].events > 0) add(fmt::format("chest +{}", coins_[Chest].coins));
    if (coins_[FirstGate].events > 0) add(fmt::format("first money gate x{} +{}", firstGate_, coins_[FirstGate].coins));
    // Listed by coins and not by events, as later gates normally change nothing. Two pickups worth
    // 10 and a first x3 gate adding 20 read "2 money pickups +10, first money gate x3 +20".
    if (coins_[LaterGates].coins != 0) add(fmt::format("later gates {:+}", coins_[LaterGates].coins));
    if (coins_[Wheel].events > 0) add(fmt::format("wheel {:+}", coins_[Wheel].coins));
    engine::Log::Info("run: coins as the HUD counts them: {}; run coins {} at {}", parts.empty() ? "none" : parts,
                      hudCoins_, Now());
}

// --- the shell ------------------------------------------------------------------------------

void Transcript::AttachShell() {
    if (ui_ == nullptr) return;
    UIManager* ui = ui_.Get();

    if (FinishSuccessPanel* win = ui->finishSuccessPanel.Get()) {
        // Starts from the payouts already made, so PollShell reports new ones only.
        payouts_ = win->Payouts();
        // The handlers hold a reference they can test, not a bare pointer, since a panel may be
        // gone by the time an event arrives.
        engine::Ref<FinishSuccessPanel> winRef(win);
        if (UI::PointMultiplyChart* chart = win->pointMultiplyChart.Get()) {
            // After the panel's own handler, which has set the payout but not paid it yet.
            Listen(*chart, chart->MultiplyEarned, [this, winRef](int32_t multiplier) {
                const FinishSuccessPanel* panel = winRef.Get();
                const CurrencyPanel* currency = panel != nullptr ? panel->currencyPanel.Get() : nullptr;
                // Kept for the payout line, which PollShell prints after the coins have been paid.
                payMultiplier_ = multiplier;
                payMoney_ = currency != nullptr ? currency->CollectedMoney : 0;
                // Has to be read now: once the payout is made, the wallet no longer shows the
                // earlier amount.
                payWalletBefore_ = Wallet(panel != nullptr ? panel->LastPayout().isAngel : GoodnessController::isAngel);
                engine::Log::Info("chart: x{} earned at {}", multiplier, Now());
            });
        }
        if (UI::Panels::ProgressionPanel* progression = win->progressionPanel.Get()) {
            engine::Ref<UI::Panels::ProgressionPanel> ref(progression);
            Listen(*progression, progression->OnPanelShown, [ref] {
                // The two getters use different scales: the earlier value is printed as it is, the
                // new one is a fraction and is multiplied by 100.
                const UI::Panels::ProgressionPanel* panel = ref.Get();
                if (panel == nullptr) return;
                engine::Log::Info("progression: {} {} -> {}{} at {}", ItemId(panel->ItemData()),
                                  Percent(panel->PercentBefore()), Percent(panel->Percent() * 100.0),
                                  panel->IsFull() ? ", full" : "", Now());
            });
            Listen(*progression, progression->Finish, [ref] {
                const UI::Panels::ProgressionPanel* panel = ref.Get();
                // Only a full bar can be claimed, so a partly filled one closes without a line.
                if (panel == nullptr || !panel->IsFull()) return;
                const std::string id = ItemId(panel->ItemData());
                // The stored data tells the outcome: the item is among the unlocked ones, or it is
                // still the one in progress, or it is neither and was given up.
                const auto& unlocked = StoreSave::UnlockedStoreItemIds;
                if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end())
                    engine::Log::Info("progression: {} claimed and unlocked at {}", id, Now());
                else if (StoreSave::ProgressItemId && *StoreSave::ProgressItemId == id)
                    engine::Log::Info("progression: {} not claimed, the full bar comes back at {}", id, Now());
                else
                    engine::Log::Info("progression: {} given up, the next item starts at 0% at {}", id, Now());
            });
        }
    }

    if (FinishFailPanel* fail = ui->finishFailPanel.Get()) {
        engine::Ref<FinishFailPanel> failRef(fail);
        Listen(*fail, fail->OnPanelShown, [this, failRef] {
            const FinishFailPanel* panel = failRef.Get();
            if (panel == nullptr) return;
            auto active = [](const engine::Ref<engine::Object>& object) {
                return object != nullptr && object->IsActiveSelf();
            };
            // Several messages can be active together; they are then joined with "and", which
            // makes an unusual mix visible in the log.
            std::string message;
            if (active(panel->wrongTargetAngel)) message = "wrongTargetAngel";
            if (active(panel->wrongTargetDevil)) message += std::string(message.empty() ? "" : " and ") + "wrongTargetDevil";
            if (active(panel->almost)) message += std::string(message.empty() ? "" : " and ") + "almost";
            // Forgets how the panel was left last time, since the first reason noted wins and an
            // old one would block the new.
            failLeftBy_.clear();
            skipVideo_ = false;
            // Serves two purposes: the level to compare with after the panel closes, and, being
            // other than 0, the sign that the panel was really shown.
            failLevel_ = Save::LevelSaveData::GetLevel();
            const auto* clock = panel->clock.Get();
            engine::Log::Info("fail: message {}, countdown {} s at {}", message.empty() ? "none" : message,
                              clock != nullptr && clock->IsCountdownActive()
                                  ? engine::FloatToShortestText(clock->DurationInSeconds())
                                  : std::string("not running"),
                              Now());
        });
        if (Pellarin::UI::Widgets::CountdownClockWidget* clock = fail->clock.Get()) {
            Listen(*clock, clock->OnCountdownFinished, [this, failRef] {
                const FinishFailPanel* panel = failRef.Get();
                // A countdown that ends after the panel has closed decides nothing.
                if (panel == nullptr || !panel->IsShown()) return;
                if (failLeftBy_ == "skip") {
                    engine::Log::Info("fail: countdown over under the skip, no retry at {}", Now());
                    return;
                }
                // A button pressed earlier has already settled how the panel is left.
                if (!failLeftBy_.empty()) return;
                failLeftBy_ = "countdown";
                engine::Log::Info("fail: countdown over, retrying at {}", Now());
            });
        }
        if (engine::Button* retry = fail->retryButton.Get())
            Listen(*retry, retry->onClick, [this] {
                if (failLeftBy_.empty()) failLeftBy_ = "retry";
            });
        if (engine::Button* skip = fail->skipButton.Get())
            Listen(*skip, skip->onClick, [this] {
                if (!failLeftBy_.empty()) return;
                failLeftBy_ = "skip";
                // The panel's own handler ran first: a video on its way is pending now.
                skipVideo_ = engine::AdsManager::PendingShows() > 0;
            });
        // The buttons' handlers hide the panel before this listener hears their click, so the
        // outcome is told at the end of the frame.
        Listen(*fail, fail->OnPanelHidden, [this] {
            // Ignores a hide that no show came before, as panels are also told to hide when they
            // are not open.
            if (failLevel_ != 0) failHidden_ = true;
        });
    }

    if (StorePanel* store = ui->storePanel.Get()) {
        Listen(*store, store->OnRandomUnlockPaid, [](StoreItem* item, bool angel, int32_t price) {
            const StorePageItem* group = item != nullptr ? item->StorePageItem() : nullptr;
            const std::string id = ItemId(item != nullptr ? item->CustomizableData() : nullptr);
            if (group != nullptr)
                engine::Log::Info("store: roulette over {} locked cell{}: {} highlight{}, winner {} at {}",
                                  group->LockedIds().size(), group->LockedIds().size() == 1 ? "" : "s",
                                  group->HighlightCount(), group->HighlightCount() == 1 ? "" : "s", id, Now());
            // The purchase is already paid here, so the earlier amount is worked out backwards:
            // 120 left after a price of 500 reads "620 -> 120". The sum is made in 64 bits so that
            // it cannot overflow.
            const int32_t after = Wallet(angel);
            engine::Log::Info("store: bought {} for {} {} coins; wallet {} -> {} at {}", id, price, CoinsOf(angel),
                              static_cast<int64_t>(after) + price, after, Now());
        });
    }
}

// Compares the panels' present state with what was last seen and prints the differences. Each
// check updates its remembered value when it prints, so a lasting state gives one line.
void Transcript::PollShell() {
    UIManager* ui = ui_.Get();
    if (ui == nullptr) return;
    // Keeps the coin count close to the HUD between events, so gains are credited while their
    // source is still the latest.
    if (running_) SettleCoins();

    // Waits for both a new payout and its payment. The count is taken over only then, so a payout
    // still on its way is looked at again on the next poll.
    if (const FinishSuccessPanel* win = ui->finishSuccessPanel.Get();
        win != nullptr && win->Payouts() != payouts_ && win->IsPaid()) {
        payouts_ = win->Payouts();
        const FinishSuccessPanel::Payout& payout = win->LastPayout();
        engine::Log::Info("payout: {} x {} = {} {} coins, {} icons of {} + {}; wallet {} -> {} at {}", payMultiplier_,
                          payMoney_, payout.totalCoin, CoinsOf(payout.isAngel), payout.fakeMultiplier, payout.fakeCollect,
                          payout.remaining, payWalletBefore_, Wallet(payout.isAngel), Now());
    }

    if (failHidden_) {
        failHidden_ = false;
        // A skip whose video was watched has raised the stored level by now: 7 before and 8 now
        // means it worked. If the level did not rise, skipVideo_ tells whether a video had been
        // pending at all.
        const int32_t level = Save::LevelSaveData::GetLevel();
        std::string how;
        if (failLeftBy_ == "skip")
            how = level > failLevel_ ? "skipped with the video" : skipVideo_ ? "skip video not watched" : "skip without a video";
        else if (failLeftBy_ == "retry") how = "retried";
        else if (failLeftBy_ == "countdown") how = "retried by the countdown";
        else how = "left";
        engine::Log::Info("fail: {}; level {} -> {} at {}", how, failLevel_, level, Now());
        // Back to 0, so that further hides of the panel are ignored until it is shown again.
        failLevel_ = 0;
    }

    if (const StorePanel* store = ui->storePanel.Get()) {
        const auto& tabs = store->StoreTabs();
        StoreTab* first = tabs.empty() ? nullptr : tabs.front().Get();
        // A new first tab or another number of tabs is taken as a rebuilt store. Changes inside
        // the pages alone, such as an unlocked cell, do not print the list again.
        if (first != storeFirstTab_.Get() || tabs.size() != storeTabs_) {
            storeFirstTab_ = engine::Ref<StoreTab>(first);
            storeTabs_ = tabs.size();
            std::string pages;
            for (const engine::Ref<StoreTab>& ref : tabs) {
                const StoreTab* tab = ref.Get();
                const StoreScrollItem* page = tab != nullptr ? tab->StoreScrollItem() : nullptr;
                // A tab without a page is left out of the list but still counted in the number of
                // pages printed.
                if (page == nullptr) continue;
                size_t cells = 0, unlocked = 0;
                for (const engine::Ref<StorePageItem>& group : page->StorePageItems()) {
                    if (group == nullptr) continue;
                    for (const engine::Ref<StoreItem>& cell : group->StoreItems()) {
                        if (cell == nullptr) continue;
                        ++cells;
                        unlocked += cell->IsUnlocked() ? 1 : 0;
                    }
                }
                const std::string name = TabName(*tab, "?");
                const size_t groups = page->StorePageItems().size();
                pages += fmt::format("{}{} ({} group{}, {} cells, {} unlocked)", pages.empty() ? "" : ", ", name, groups,
                                     groups == 1 ? "" : "s", cells, unlocked);
            }
            engine::Log::Info("store: {} pages built{}{} at {}", tabs.size(), pages.empty() ? "" : ": ", pages, Now());
        }
    }

    // The controller may not exist, in which case the offline popup is not followed.
    if (const auto* blocker = Orvane::Distribution::PlaneModeController::Instance()) {
        const bool shown = blocker->IsPopupShown();
        const bool inGame = blocker->IsInGamePopupOpen();
        if (shown != popupShown_) {
            popupShown_ = shown;
            // The time scale is printed with both lines so that the log shows whether the game
            // stood still and whether it resumed.
            if (shown)
                engine::Log::Info("offline: popup shown ({}), time scale {} at {}",
                                  inGame ? "the run paused" : "the start held",
                                  engine::FloatToShortestText(engine::Time::Scale()), Now());
            else
                engine::Log::Info("offline: popup hidden, time scale {} at {}",
                                  engine::FloatToShortestText(engine::Time::Scale()), Now());
        }
        const bool shaking = blocker->IsShaking();
        // Reports only the start of a shake. The state is stored on each poll below, so the next
        // shake is seen again once this one has stopped.
        if (shaking && !popupShaking_) engine::Log::Info("offline: try-again button shakes at {}", Now());
        popupShaking_ = shaking;
    }
}

} // namespace App
