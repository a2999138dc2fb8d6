#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Material;
class Object;
class ParticleSystem;
class SkinnedMeshRenderer;
} // namespace engine

// Dresses one character model in nineteen stages of goodness, -9 (fully demonic) to +9 (fully
// angelic), one stage at a time: each step applies only the change of the stage it reaches.
// At either extreme further steps call the pets out behind the character, one per step. Also
// the model's walk, finish and reaction triggers. Nothing in the run drives it: scene events
// and animations call it.
class ExtraOutfitController : public engine::Component {
public:
    enum class AngelObjectIndex : int32_t { Flower = 0, Feet = 1, WingFoot = 2, WingFoot2 = 3 };
    enum class DemonObjectIndex : int32_t { Tail = 0, GoatFeet = 1 };
    enum class AngelAnimatorIndex : int32_t { Wing = 0, Moire = 1 };
    enum class DemonAnimatorIndex : int32_t { Wing = 0, Horn = 1 };

    std::vector<engine::Ref<engine::Object>> angelObjects;
    std::vector<engine::Ref<engine::Object>> demonObjects;
    std::vector<engine::Ref<engine::Animator>> angelAnimators;
    std::vector<engine::Ref<engine::Animator>> demonAnimators;
    std::vector<engine::Ref<engine::Object>> angelPets;
    std::vector<engine::Ref<engine::Object>> demonPets;
    // The two pet anchors behind the character.
    engine::Ref<engine::Object> leftBehind;
    engine::Ref<engine::Object> rightBehind;
    engine::Ref<engine::ParticleSystem> goodParticle;
    engine::Ref<engine::ParticleSystem> badParticle;
    engine::Asset<engine::Material> angelMaterial;
    engine::Asset<engine::Material> angelMaterial2;
    engine::Asset<engine::Material> demonMaterial;
    engine::Asset<engine::Material> demonMaterial2;
    engine::Asset<engine::Material> neutralMaterial;
    // Body and feet.
    engine::Ref<engine::SkinnedMeshRenderer> smr;
    engine::Ref<engine::SkinnedMeshRenderer> footSmr;

    static constexpr int32_t MaxStage = 9;
    static constexpr float PetMoveTime = 0.2f;

    void OnCreate() override;

    // Steps the outfit by `goodness` stages: up when positive, down when negative.
    void InitialOutfit(int32_t goodness);
    // A reaction trigger ("Hit" or "Happy" for animType 2, "Turn" for 1), then the counter
    // moves by the count (a count below 1 does not). The outfit is not stepped.
    void GetBetter(int32_t betterCount, int32_t animType);
    // As GetBetter, the count given as a negative number; "Hit" when the counter is above 0.
    void GetWorse(int32_t worseCount, int32_t animType);
    void PlayParticle(bool isGood);
    void TurnPets(engine::Quaternion newRot);
    void HoverAnimation();
    // "HoverEnd" when celebrating, else "Finish".
    void FinalAnimation(bool celebrate);
    void StartWalking();
    // "Cry" when the finish road was completed, else "Float".
    void FailFinish(bool roadCompleted);

    // The counter (never clamped) and the stage it stands for.
    int32_t Goodness() const { return goodness_; }
    int32_t Stage() const;
    // How many pets of the current extreme stand out.
    int32_t PetsOut() const { return next_; }

private:
    void StepUp(int32_t stage);
    void StepDown(int32_t stage);
    void SetBodyMaterial(const engine::Asset<engine::Material>& material);
    void SetWalkTypeLater(int32_t walkType);
    void SetObject(const std::vector<engine::Ref<engine::Object>>& list, int32_t index, bool active, const char* kind);
    void Trigger(const std::vector<engine::Ref<engine::Animator>>& list, int32_t index, int id, const char* kind);
    void TriggerWalk(int id);
    void PetsHome(const std::vector<engine::Ref<engine::Object>>& pets);
    void PetOut(const std::vector<engine::Ref<engine::Object>>& pets);

    engine::Ref<engine::Animator> walkAnimator_;
    int32_t goodness_ = 0;
    int32_t next_ = 0;
};
