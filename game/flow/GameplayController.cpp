/*
 * Builds levels, marks the start and end of a run and applies tuned settings to the current
 * player. NextLevel replaces the level with one built for the current number, and the finish
 * methods raise the event that GameManager turns into a finish state. Settings exist twice: the
 * gameSettings asset, and activeGameSettings, a copy made in OnCreate that the sensitivity setters
 * write to while the asset stays untouched. finishReported_ makes the delayed finish count once
 * per run; a start or a revive clears it.
 */
#include "game/flow/GameplayController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraController.h"
#include "game/debug/ColorController.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/level/GameSettings.h"
#include "game/level/LevelController.h"
#include "game/level/ParticlePool.h"
#include "game/liveops/CollectibleController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"

#include <charconv>
#include <cmath>
#include <vector>

ENGINE_TYPE(GameplayController, "GameplayController", engine::Component, FIELD(levelController), FIELD(gameSettings),
            FIELD(cameraController), FIELD(colorController), FIELD(collectParticlePoolAngel),
            FIELD(collectParticlePoolDemon), METHOD(StartGameplay), METHOD(NextLevel), METHOD(RestartLevel),
            METHOD(RetryGameplay), METHOD(PrevLevel));

namespace {

void FinishHaptic(bool success) {
    if (success) engine::Haptics::SuccessNotification();
    else engine::Haptics::FailureNotification();
}

// A number as the invariant culture writes it ("1.5", "-2", "3e2"), blanks around it allowed;
// false for anything else, and for infinities and NaN, which would void every band.
bool ParseMultiplier(std::string_view piece, float& value) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = piece.find_first_not_of(blanks);
    // Empty or all-blank text is refused here, which also keeps front() below from reading an
    // empty view.
    if (first == std::string_view::npos) return false;
    piece = piece.substr(first, piece.find_last_not_of(blanks) - first + 1);
    // std::from_chars accepts a minus but no leading plus, so the plus is removed by hand. A
    // second sign is refused, or "+-2" would pass as -2.
    if (piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '+' || piece.front() == '-') return false;
    }
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up: "1.5x" stops at the x and fails. "inf" does parse, and is
    // turned away by isfinite.
    return error == std::errc() && end == piece.data() + piece.size() && std::isfinite(value);
}

} // namespace

GameplayController* GameplayController::Active() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->gameplayController.Get() : nullptr;
}

const Game::GameSettings& GameplayController::ActiveSettings() {
    // Static, so the returned reference stays valid when there is no manager or gameplay
    // controller.
    static const Game::GameSettings defaults;
    const GameplayController* gameplay = Active();
    if (gameplay == nullptr || gameplay->activeGameSettings == nullptr) return defaults;
    return *gameplay->activeGameSettings;
}

// Allocated here and not in OnCreate, so the copy exists, with default values, before the asset is
// read.
GameplayController::GameplayController() : activeGameSettings(std::make_unique<Game::GameSettings>()) {}

// Defined where GameSettings is a complete type, which unique_ptr needs in order to delete it.
GameplayController::~GameplayController() = default;

void GameplayController::OnCreate() {
    // Copies the values. Without an asset the defaults from the constructor remain.
    if (gameSettings != nullptr) *activeGameSettings = *gameSettings;
    PlayerController::OnRevive.Add(this, &GameplayController::OnPlayerRevived);
}

// OnRevive belongs to the class, not to one player, so it can outlive this controller and the
// listener has to be removed.
void GameplayController::OnDestroy() { PlayerController::OnRevive.Remove(this, &GameplayController::OnPlayerRevived); }

// Without this, the delayed finish would be ignored after a revive and the revived run could not
// end through it.
void GameplayController::OnPlayerRevived() { finishReported_ = false; }

void GameplayController::StartGameplay() {
    isActive_ = true;
    finishReported_ = false;
    OnGameplayStarted.Raise();
}

void GameplayController::FinishGameplay(bool success) {
    isActive_ = false;
    // Raised before the event: GameManager's listener subtracts one from the count after a win to
    // get the level just played.
    if (success && levelController != nullptr) levelController->IncreaseLevel(false);
    FinishHaptic(success);
    OnGameplayFinished.Raise(success);
}

void GameplayController::FinishGameplay(bool success, float delay, std::function<void()> onFinished) {
    // Checked before anything is changed, so a NaN, infinite or negative delay throws and leaves
    // the run as it was.
    if (!std::isfinite(delay) || delay < 0)
        throw engine::ArgumentError(fmt::format("FinishGameplay: the delay must be 0 or more seconds, not {}", delay));
    if (finishReported_) {
        engine::Log::Info("FinishGameplay({0}) ignored: this run has already ended", success);
        return;
    }
    // Set at the request, not when the delay ends, so a second request during the wait is dropped.
    // If a loss comes first and a win follows, the loss stands and no level is raised.
    finishReported_ = true;
    isActive_ = false;
    if (success && levelController != nullptr) levelController->IncreaseLevel(false);
    // The level number has already changed while this waits. The caller's function runs before the
    // listeners, and an empty one is skipped because calling it would throw. Unscaled keeps the
    // wait running when the time scale is 0.
    engine::Tweens::DelayedCall(*this, delay, [this, success, onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
        OnGameplayFinished.Raise(success);
        FinishHaptic(success);
    }).Unscaled();
}

void GameplayController::NextLevel() {
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    // The collectibles are told before the old level is destroyed, and also when no level
    // controller is wired.
    if (hub != nullptr && hub->PickupEvents()) {
        using Orvane::Optimisation::Common::Collectibles::CollectibleController;
        if (CollectibleController* collectibles = CollectibleController::Instance()) collectibles->OnLevelCleared();
    }
    if (levelController == nullptr) {
        engine::Log::Error("GameplayController has no level controller: no level is built");
        return;
    }
    levelController->DestroyLevel();
    levelController->CreateLevelRuntime();
    OnLevelChanged.Raise(levelController->levelCount);
    // Hands the run's sensitivity to the player of the level just built. The stored value is
    // written back unchanged.
    BalanceSensitivity(activeGameSettings->balanceSensitivity);
}

// The same as NextLevel, because that builds the current level number and does not call for a
// raise.
void GameplayController::RestartLevel() { NextLevel(); }

void GameplayController::RetryGameplay() {
    isActive_ = true;
    NextLevel();
}

void GameplayController::PrevLevel() {
    if (levelController != nullptr) levelController->DecreaseLevel();
    OnGameplayFinished.Raise(true);
    engine::Haptics::SuccessNotification();
}

void GameplayController::BalanceSensitivity(float value) {
    // Stored even when there is no player yet; the next NextLevel passes it on.
    activeGameSettings->balanceSensitivity = value;
    PlayerController* player = levelController != nullptr ? levelController->playerController.Get() : nullptr;
    if (player == nullptr) return;
    if (PlayerRotation* rotation = player->playerRotation.Get()) rotation->rotationSensitivity = value;
}

void GameplayController::UpdateSensitivity(float value) {
    // Written before the player is asked to update its speed, and kept if there is no player.
    activeGameSettings->sensitivity = value;
    PlayerController* player = levelController != nullptr ? levelController->playerController.Get() : nullptr;
    if (player != nullptr) player->UpdateCurrentHorizontalSpeed();
}

PlayerOutfitController* GameplayController::CurrentOutfit() const {
    PlayerController* player = levelController != nullptr ? levelController->playerController.Get() : nullptr;
    if (player == nullptr) return nullptr;
    // Inactive objects are searched too, so an outfit that is switched off is still found.
    return player->Owner().GetComponentInChildren<PlayerOutfitController>(engine::Include::Inactive);
}

namespace {

// Writes the seven bands, each of which must already be in the table.
void WriteBands(PlayerOutfitController& outfit, float h0, float h1, float h2, float h3) {
    // The bands touch and mirror each other around zero. With highs of 10, 20, 30 and 40, Neutral
    // is -10 to 10, Good 20 to 30, Angel 30 to 40 and Devil -40 to -30.
    const std::pair<PlayerType, engine::Vector2> bands[] = {
        {PlayerType::Devil, {-h3, -h2}},  {PlayerType::Hateful, {-h2, -h1}}, {PlayerType::Naughty, {-h1, -h0}},
        {PlayerType::Neutral, {-h0, h0}}, {PlayerType::Decent, {h0, h1}},    {PlayerType::Good, {h1, h2}},
        {PlayerType::Angel, {h2, h3}},
    };
    // All seven entries are checked before the first is written, so a throw leaves the table
    // unchanged.
    for (const auto& [type, band] : bands) {
        if (!outfit.thresholdNew.ContainsKey(type))
            throw engine::StateError(fmt::format("UpdateOutfit: the tier table has no {} entry", engine::EnumName(type)));
    }
    for (const auto& [type, band] : bands) outfit.thresholdNew[type] = band;
    outfit.UpdateRange();
}

} // namespace

void GameplayController::UpdateOutfit() {
    PlayerOutfitController* outfit = CurrentOutfit();
    if (outfit == nullptr) {
        engine::Log::Warning("UpdateOutfit: the level has no player outfit");
        return;
    }
    const Game::GameSettings& settings = *activeGameSettings;
    WriteBands(*outfit, settings.NeutralHigh, settings.DecentHigh, settings.GoodHigh, settings.AngelHigh);
}

void GameplayController::UpdateOutfit(const std::string& multiplier) {
    if (multiplier.empty()) {
        UpdateOutfit();
        return;
    }
    std::vector<float> factors;
    size_t start = 0;
    while (true) {
        // Cuts at each underscore: "1.5_2" gives "1.5" and "2". A trailing underscore gives an
        // empty last piece, which does not parse.
        const size_t separator = multiplier.find('_', start);
        const std::string_view piece =
            std::string_view(multiplier).substr(start, separator == std::string::npos ? std::string::npos : separator - start);
        float value = 0;
        // One unreadable piece discards the whole string, and the plain bands are written instead.
        if (!ParseMultiplier(piece, value)) {
            UpdateOutfit();
            return;
        }
        factors.push_back(value);
        if (separator == std::string::npos) break;
        start = separator + 1;
    }
    while (factors.size() < 5) factors.push_back(1.0f);

    PlayerOutfitController* outfit = CurrentOutfit();
    if (outfit == nullptr) {
        engine::Log::Warning("UpdateOutfit: the level has no player outfit");
        return;
    }
    // The band widths come from the asset, the Neutral start from the run's copy.
    const Game::GameSettings defaults;
    const Game::GameSettings& asset = gameSettings != nullptr ? *gameSettings : defaults;
    // Each bound builds on the one before, so a factor also shifts the bands above it. With highs
    // of 10, 20, 30 and 40 and "2_1_0.5", the bounds become 20, 30, 35 and 45, the missing fourth
    // factor being 1. Nothing is stored in the settings, so repeating a string does not compound
    // it.
    const float h0 = activeGameSettings->NeutralHigh * factors[0];
    const float h1 = h0 + (asset.DecentHigh - asset.NeutralHigh) * factors[1];
    const float h2 = h1 + (asset.GoodHigh - asset.DecentHigh) * factors[2];
    const float h3 = h2 + (asset.AngelHigh - asset.GoodHigh) * factors[3];
    WriteBands(*outfit, h0, h1, h2, h3);
}
