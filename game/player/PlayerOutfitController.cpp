#include "game/player/PlayerOutfitController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/OrvanePlume.h"
#include "engine/text/NumberText.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/GoodnessController.h"
#include "game/player/PetMovementController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfit.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

ENGINE_RECORD(PlayerOutfitController::ThresholdDictionary, "PlayerOutfitController.ThresholdDictionary",
              FIELD(keyData), FIELD(valueData));
ENGINE_RECORD(PlayerOutfitController::PlayerOutFitDictionary, "PlayerOutfitController.PlayerOutFitDictionary",
              FIELD(keyData), FIELD(valueData));
ENGINE_TYPE(PlayerOutfitController, "PlayerOutfitController", engine::Component, FIELD(goodnessController),
            FIELD(thresholdNew), FIELD(playersNew), FIELD(angelBeam), FIELD(demonBeam), FIELD(demonParticleSystem),
            FIELD(angelParticleSystem), FIELD(headUI), FIELD(leftPets), FIELD(rightPets), FIELD(isFlying),
            METHOD(AllowFever));

namespace {

constexpr PlayerType kTiers[] = {PlayerType::Devil,   PlayerType::Hateful, PlayerType::Naughty, PlayerType::Neutral,
                                 PlayerType::Decent,  PlayerType::Good,    PlayerType::Angel};

// |upper - lower| truncated toward zero, held inside the 32-bit range (content may hold anything).
int32_t SpanOf(engine::Vector2 band) {
    const double span = std::fabs(static_cast<double>(band.y) - static_cast<double>(band.x));
    if (!std::isfinite(span)) return 0;
    if (span >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(span);
}

// A float truncated toward zero, held inside the 32-bit range.
int32_t Truncate(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

constexpr std::string_view kFinishedWith = "FinishedWith:";

// One factor of a band text: a plain invariant number, blanks around it allowed.
std::optional<float> ParseFactor(std::string_view piece) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = piece.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(blanks) - first + 1);
    const std::optional<float> value = engine::ParseFloat(piece);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

} // namespace

void PlayerOutfitController::OnFirstFrame() {
    canFever_ = false;
    if (GoodnessController* meter = goodnessController.Get()) {
        meter->GoodnessChanged.Add(this, &PlayerOutfitController::AddCharityPoint);
        meter->GoodnessSet.Add(this, &PlayerOutfitController::SetCharityPoint);
        subscribedMeter_ = meter;
    } else {
        engine::Log::Error("{0} has no goodness meter: the tiers will not follow the points", Describe());
    }

    for (PlayerType type : kTiers) {
        if (!playersNew.ContainsKey(type) || playersNew.at(type) == nullptr)
            engine::Log::Error("{0} has no {1} model", Describe(), engine::EnumName(type));
    }
    activePlayerType_ = PlayerType::Neutral;
    activePlayer_ = ModelOf(PlayerType::Neutral);
    for (PlayerType type : kTiers) {
        if (PlayerOutfit* model = ModelOf(type)) model->Owner().SetActive(false);
    }
    UpdateRange();
    if (PlayerOutfit* neutral = activePlayer_.Get()) neutral->Owner().SetActive(true);

    if (GameplayController* gameplay = GameplayController::Active()) {
        gameplay->OnGameplayStarted.Add(this, &PlayerOutfitController::StartPlayer);
        subscribedGameplay_ = gameplay;
    }
    PlayerController::OnFinishStarted.Add(this, &PlayerOutfitController::SendEvent);
    WallTriggerEventSender::Triggered.Add(this, &PlayerOutfitController::SetTarget);

    UpdateOutfit();
}

void PlayerOutfitController::OnDestroy() {
    if (GoodnessController* meter = subscribedMeter_.Get()) {
        meter->GoodnessChanged.Remove(this, &PlayerOutfitController::AddCharityPoint);
        meter->GoodnessSet.Remove(this, &PlayerOutfitController::SetCharityPoint);
    }
    if (GameplayController* gameplay = subscribedGameplay_.Get())
        gameplay->OnGameplayStarted.Remove(this, &PlayerOutfitController::StartPlayer);
    PlayerController::OnFinishStarted.Remove(this, &PlayerOutfitController::SendEvent);
    WallTriggerEventSender::Triggered.Remove(this, &PlayerOutfitController::SetTarget);
}

void PlayerOutfitController::UpdateOutfit() {
    const Game::GameSettings& settings = GameplayController::ActiveSettings();
    WriteBands(settings.NeutralHigh, settings.DecentHigh, settings.GoodHigh, settings.AngelHigh);
}

void PlayerOutfitController::UpdateOutfit(const std::string& multiplier) {
    const Game::GameSettings& settings = GameplayController::ActiveSettings();
    std::vector<float> factors;
    size_t start = 0;
    while (!multiplier.empty()) {
        const size_t separator = multiplier.find('_', start);
        const std::string_view piece = std::string_view(multiplier).substr(
            start, separator == std::string::npos ? std::string::npos : separator - start);
        const std::optional<float> factor = ParseFactor(piece);
        if (!factor) {
            engine::Log::Warning("{0}: the band factors \"{1}\" do not read as numbers; the default bands are used",
                                 Describe(), multiplier);
            factors.clear();
            break;
        }
        factors.push_back(*factor);
        if (separator == std::string::npos) break;
        start = separator + 1;
    }
    while (factors.size() < 5) factors.push_back(1.0f);

    const float n = settings.NeutralHigh * factors[0];
    const float d = n + (settings.DecentHigh - settings.NeutralHigh) * factors[1];
    const float g = d + (settings.GoodHigh - settings.DecentHigh) * factors[2];
    const float a = g + (settings.AngelHigh - settings.GoodHigh) * factors[3];
    WriteBands(n, d, g, a);
    // Also after a fallback to the defaults: bounds left from earlier factors would fail the
    // run at the wrong total.
    if (GoodnessController* meter = goodnessController.Get()) meter->SetMinMax();
}

void PlayerOutfitController::WriteBands(float nh, float dh, float gh, float ah) {
    thresholdNew[PlayerType::Devil] = {-ah, -gh};
    thresholdNew[PlayerType::Hateful] = {-gh, -dh};
    thresholdNew[PlayerType::Naughty] = {-dh, -nh};
    thresholdNew[PlayerType::Neutral] = {-nh, nh};
    thresholdNew[PlayerType::Decent] = {nh, dh};
    thresholdNew[PlayerType::Good] = {dh, gh};
    thresholdNew[PlayerType::Angel] = {gh, ah};
    UpdateRange();
}

void PlayerOutfitController::UpdateRange() {
    spans_.clear();
    for (const auto& [type, band] : thresholdNew) {
        int32_t span = SpanOf(band);
        if (type == PlayerType::Neutral) span /= 2;
        spans_[type] = span;
        if (PlayerOutfit* model = ModelOf(type)) model->SetMaxCharityPoint(span);
    }
}

int32_t PlayerOutfitController::TierSpan(PlayerType type) const {
    const auto found = spans_.find(type);
    return found == spans_.end() ? 0 : found->second;
}

void PlayerOutfitController::CheckAbState() { UpdateOutfit(); }

void PlayerOutfitController::AddCharityPoint(int32_t delta) {
    CharityPointChanged.Raise(delta);
    charityPoint_ = Truncate(static_cast<double>(charityPoint_) + delta);
    UpdateModels(delta > 0, false);
}

void PlayerOutfitController::SetCharityPoint(int32_t total) {
    CharityPointSet.Raise(total);
    charityPoint_ = total;
    UpdateModels(false, true);
}

PlayerType PlayerOutfitController::GetPlayerType(int32_t total) const {
    const float value = static_cast<float>(total);
    for (PlayerType type : kTiers) {
        engine::Vector2 band;
        if (!thresholdNew.TryGetValue(type, band)) continue;
        if (total > 0 ? (band.x <= value && value < band.y) : (band.x < value && value <= band.y)) return type;
    }
    engine::Vector2 angel, devil;
    if (thresholdNew.TryGetValue(PlayerType::Angel, angel) && value > angel.y) return PlayerType::Angel;
    if (thresholdNew.TryGetValue(PlayerType::Devil, devil) && value < devil.x) return PlayerType::Devil;
    return activePlayerType_;
}

float PlayerOutfitController::GetActiveOutfitPercent() const {
    const PlayerOutfit* model = activePlayer_.Get();
    return model != nullptr ? model->GetPercent() : 0.0f;
}

void PlayerOutfitController::UpdateModels(bool isAngelCollected, bool storeUpdate) {
    const PlayerType newType = GetPlayerType(charityPoint_);
    const PlayerType oldType = activePlayerType_;
    if (newType == oldType && !storeUpdate) return;
    // Only a change toward the chosen side sounds; before the wall that is the devil side.
    if (!storeUpdate && isAngelCollected == isTargetAngel_) AudioManager::Play(AudioType::CharacterChanged, 0);
    SwitchModels(oldType, newType, storeUpdate);

    engine::Vector2 neutral;
    const bool belowNeutral = thresholdNew.TryGetValue(PlayerType::Neutral, neutral) &&
                              static_cast<float>(charityPoint_) < neutral.x;
    if (engine::ParticleSystem* particles = belowNeutral ? demonParticleSystem.Get() : angelParticleSystem.Get())
        particles->Play();
}

void PlayerOutfitController::SwitchModels(PlayerType oldType, PlayerType newType, bool isStoreChange) {
    activePlayerType_ = newType;
    if (!isStoreChange) engine::Haptics::MediumImpact();
    engine::Vector2 band;
    thresholdNew.TryGetValue(newType, band);
    double base = 0;
    if (newType > PlayerType::Neutral) base = band.x;
    else if (newType < PlayerType::Neutral) base = band.y;
    const int32_t into = Truncate(static_cast<double>(charityPoint_) - base);
    const double width = std::fabs(static_cast<double>(band.y) - static_cast<double>(band.x));
    const float fraction = width > 0 && std::isfinite(width) ? static_cast<float>(std::abs(static_cast<double>(into)) / width) : 0.0f;
    const int s = newType >= PlayerType::Decent ? 1 : -1;
    const bool isUp = oldType == PlayerType::Neutral ||
                      (static_cast<int>(newType) - static_cast<int>(oldType)) * s > 0;
    PlayerChanged.Raise(newType, fraction, isUp);

    if (PlayerOutfit* old = activePlayer_.Get()) old->Owner().SetActive(false);
    PlayerOutfit* model = ModelOf(newType);
    activePlayer_ = model;
    if (model != nullptr) {
        model->Owner().SetActive(true);
        model->Activate(into, isStoreChange);
    }
    if (!isStoreChange) PlayerModelChange.Raise();
}

PlayerOutfit* PlayerOutfitController::ModelOf(PlayerType type) const {
    engine::Ref<PlayerOutfit> model;
    return playersNew.TryGetValue(type, model) ? model.Get() : nullptr;
}

PetMovementController* PlayerOutfitController::PetsOf(bool isLeft) const {
    return isLeft ? leftPets.Get() : rightPets.Get();
}

void PlayerOutfitController::SetTarget(bool isAngel) { isTargetAngel_ = isAngel; }

void PlayerOutfitController::SendEvent(int32_t /*points*/) {
    engine::OrvanePlume::TrackCustomEvent(std::string(kFinishedWith) + engine::EnumName(activePlayerType_));
}

void PlayerOutfitController::StartPlayer() {
    if (PlayerOutfit* model = activePlayer_.Get()) model->Walk();
}

void PlayerOutfitController::FinalAnimation(bool celebrate) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->FinalAnimation(celebrate);
}

void PlayerOutfitController::FailFinish(bool roadCompleted) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->FailFinish(roadCompleted);
    if (roadCompleted) return;
    const GoodnessController* meter = goodnessController.Get();
    const int32_t points = meter != nullptr ? meter->charityPoint : 0;
    engine::Object* beam = points <= 0 ? demonBeam.Get() : angelBeam.Get();
    if (beam != nullptr) beam->SetActive(true);
}

void PlayerOutfitController::SetArmsUpAnimationEnabled(bool isEnabled) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->SetArmsUpAnimationEnabled(isEnabled);
}

void PlayerOutfitController::PlayAnimation(int id) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->PlayAnimation(id);
}

void PlayerOutfitController::OpenBool(int id, bool value) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->OpenBool(id, value);
}

void PlayerOutfitController::IdleAnimation() {
    if (PlayerOutfit* model = activePlayer_.Get()) model->IdleAnimation();
}

void PlayerOutfitController::WalkAnimation() {
    if (PlayerOutfit* model = activePlayer_.Get()) model->Walk();
}

void PlayerOutfitController::HoverAnimation() {
    if (PlayerOutfit* model = activePlayer_.Get()) model->HoverAnimation();
}

void PlayerOutfitController::BalanceAnimation(bool isOn) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->BalanceAnimation(isOn);
}

void PlayerOutfitController::BalanceAnimationDegree(float degree) {
    if (PlayerOutfit* model = activePlayer_.Get()) model->BalanceAnimationDegree(degree);
}

void PlayerOutfitController::FallAnimation(int id) { PlayAnimation(id); }

void PlayerOutfitController::ApplyRootMotion() {
    if (PlayerOutfit* model = activePlayer_.Get()) model->ApplyRootMotion();
}

void PlayerOutfitController::AngelPetIncrease(bool isLeft) {
    if (PetMovementController* pets = PetsOf(isLeft)) pets->IncreaseAngelPet();
}
void PlayerOutfitController::AngelPetDecrease(bool isLeft) {
    if (PetMovementController* pets = PetsOf(isLeft)) pets->DecreaseAngelPet();
}
void PlayerOutfitController::DemonPetIncrease(bool isLeft) {
    if (PetMovementController* pets = PetsOf(isLeft)) pets->IncreaseDemonPet();
}
void PlayerOutfitController::DemonPetDecrease(bool isLeft) {
    if (PetMovementController* pets = PetsOf(isLeft)) pets->DecreaseDemonPet();
}

PlayerOutfit* PlayerOutfitController::ActivePlayer() const { return activePlayer_.Get(); }
