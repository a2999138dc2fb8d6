#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/player/PlayerType.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CharityPointController;
class UIManager;
class CharityUIController;
class CollectibleObject;
class GoodnessController;
class ObstacleObject;
class WheelOfFortune;
class PlayerCollect;
class PlayerController;
class PlayerFall;
class PlayerRotation;
class StoreTab;
class UIPanel;

namespace App {

// Watches the game between frames and writes its transcript, one log line per event with the
// game time: every state change, every level built, and for each run its start and level, the
// side chosen (by a wall or forced), each goodness and tier change, the junctions, stairs,
// boards, fever ride and bonus flight entered and left, falls, the finish road, the finish
// walk, the glide and landing, and the outcome with its ending, report delay and stored level.
// Each goodness change names what scored it (and the combo sum), each tier change its fraction;
// also the bar shown and hidden, obstacle hits, pickups handed to a feature, checkpoints, the
// wheel, the finish door, money pickups and gates, and a summary per run. At exit the stored
// level and wallet. It only listens and reads: the contacts are seen by a witness component on
// the character, which does nothing else.
class ContactWitness;
class Transcript {
public:
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Finds the game scene's controllers and the level's player as they appear, and reports
    // what changed during the frame; call after every frame.
    void Attach();

    GameManager* Manager() const { return manager_.Get(); }
    LevelController* Levels() const { return levels_.Get(); }
    // Levels built since the game scene came up.
    int LevelsBuilt() const { return levelsBuilt_; }
    // The present run's outcome once it is decided: won or failed, and how.
    bool RunDecided() const { return decided_; }
    const std::string& Ending() const { return ending_; }

    // "stored: level N, angel coins A, demon coins D; store unlocked ..., selected ...,
    // progress ID P%; sound S, vibration V; games played G". The same line with "loaded" when
    // the first menu shows: what this session starts from.
    // With any other label than "loaded", a second line follows: "stored map: angel 1 "X":
    // #1 2/3, ...; devil 0 "Y": ...; UpgradeOpenLevel N; <the reminder's two keys> V" (each
    // value "missing" when its key is not written), the levels as "MetaUpgradeSave" holds them.
    static void ReportStored(std::string_view label = "stored");
    static void ReportStoredMap();
    // The tier whose band holds the total; Neutral without bands.
    static PlayerType TierOf(const PlayerOutfitController* outfit, int32_t total);
    // What the goodness line calls an item: its kind, "moving obstacle", "math gate", "gate".
    static std::string ItemKind(const CollectibleObject& item);

    // The witness's contacts, during the physics step.
    void OnContact(engine::Object& other);

private:
    enum class Fall { None, Hole, BoardLeft, BoardRight };
    // The sources of the run's coins, in the order the summary names them.
    enum CoinSource { SideChoice, Pickups, Chest, FirstGate, LaterGates, Wheel, CoinSourceCount };

    void OnStateChanged(GameState previous, GameState next);
    void OnLevelLoad(LevelManager* level);
    void OnRunStarted();
    void OnRunReported(bool success);
    void AttachPlayer();
    // The panels' shown and hidden lines, once the panel manager exists.
    void AttachPanels();
    // What the panels do outside the run: the payout, the progression, the fail panel's
    // outcome, the store's pages and purchases, the offline popup.
    void AttachShell();
    void PollShell();
    // The HUD's coins since the last look go to the source of the last coin event.
    void SettleCoins();
    void CoinEvent(CoinSource source);
    void ReportCoins();
    void ReportGoodness(std::string_view how, int32_t points);
    void PrintGoodness(const std::string& what);
    void FlushGoodness();
    void PollBar(std::string& merged);
    void ReportSummary();
    void ReportSide(const std::string& bar);
    void ReportWheelBars(std::string_view video);
    void PollProps();
    void PollRun();
    void Decide();
    std::string LandingText() const;

    template <class... Args, class F>
    void Listen(const engine::Component& owner, engine::Event<Args...>& event, F&& handler);
    template <class... Args, class F>
    void ListenStatic(engine::Event<Args...>& event, F&& handler);

    engine::Ref<GameManager> manager_;
    engine::Ref<LevelController> levels_;
    engine::Ref<UIManager> ui_;
    engine::Ref<PlayerController> player_;
    engine::Ref<GoodnessController> goodness_;
    engine::Ref<PlayerFall> fall_;
    engine::Ref<PlayerRotation> rotation_;
    engine::Ref<PlayerCollect> collect_;
    engine::Ref<CharityPointController> combo_;
    engine::Ref<CharityUIController> bar_;
    int levelsBuilt_ = 0;
    std::vector<std::function<void()>> unsubscribe_;

    // --- the run ---
    bool running_ = false;
    bool decided_ = false;
    double decidedAt_ = 0;
    std::string ending_;
    int32_t levelAtStart_ = 0;
    PlayerType tier_ = PlayerType::Neutral;
    // A goodness change waiting for the contact that caused it (the witness runs after the
    // contact dispatcher), printed bare at the end of the frame when none comes.
    std::optional<std::pair<int32_t, int32_t>> pendingGoodness_; // points, total
    std::optional<std::string> pendingTier_; // a tier line, printed after its goodness line
    std::optional<std::string> nextKind_; // announced before the change (a road's pay-out)
    std::map<std::string, int> taken_;    // scored contacts by kind, for the summary
    std::optional<bool> barShown_;
    std::string barLabel_;
    std::optional<bool> sideSeen_; // a side raised this frame, reported after it
    bool sideReported_ = false;
    bool firstSplineDone_ = false;
    bool junction_ = false, stair_ = false;
    Fall fallen_ = Fall::None;
    std::optional<bool> failRoadCompleted_;
    bool walkStarted_ = false, walkWithout_ = false, glided_ = false, chest_ = false;
    // The level's wheels and whether each bar was full at the last look.
    std::vector<std::pair<engine::Ref<WheelOfFortune>, bool>> wheels_;
    bool propsPending_ = false;

    // --- the shell ---
    struct PanelSeen {
        engine::Ref<UIPanel> panel;
        std::string name;
        bool shown = false;
    };
    std::vector<PanelSeen> panels_;
    // The run's coins by source, as the HUD counts them.
    struct CoinCount {
        int events = 0;
        int64_t coins = 0;
    };
    std::array<CoinCount, CoinSourceCount> coins_{};
    std::optional<CoinSource> coinSource_; // the source the HUD's next change belongs to
    int32_t hudCoins_ = 0;          // the HUD's count at the last look
    int32_t firstGate_ = 0;         // the first money gate's multiplier
    // The payout waiting for the count-up: the multiplier, the run's coins, the wallet before.
    int32_t payouts_ = 0;
    int32_t payMultiplier_ = 0, payMoney_ = 0, payWalletBefore_ = 0;
    // The fail panel: how it was left and the stored level when it showed.
    std::string failLeftBy_;
    bool skipVideo_ = false;
    int32_t failLevel_ = 0;
    bool failHidden_ = false;
    // The store: the first tab of the pages last reported.
    engine::Ref<StoreTab> storeFirstTab_;
    size_t storeTabs_ = 0;
    // The offline popup at the last look.
    bool popupShown_ = false, popupShaking_ = false;
};

} // namespace App
