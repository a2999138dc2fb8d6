/*
 * Loads the game scene in the background once the hub raises Finish, and lets it take over when
 * the load is ready. OnCreate finds the hub and subscribes, OnLoadingFinished starts the
 * LoadNextScene sequence, and OnDestroy unsubscribes. The sequence keeps its load in
 * asyncOperation and checks it once a frame, so the first scene keeps running meanwhile.
 */
#include "game/flow/LoadingScreenController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "game/flow/AbTestController.h"

namespace Orvane::Optimisation::Loading_Screen {

void LoadingScreenController::OnCreate() {
    awakeTime = engine::Time::UnscaledTime();
    // A hub set in the scene wins; the singleton only fills an unset reference.
    if (abTestController == nullptr) abTestController = engine::Ref(AbTesting::AbTestController::Instance());
    if (abTestController == nullptr) {
        engine::Log::Error("[{0}] There is no AbTestController: the game scene is never loaded", Type().ShortName());
        return;
    }
    abTestController->Finish.Add(this, &LoadingScreenController::OnLoadingFinished);
}

void LoadingScreenController::OnDestroy() {
    // The reference is null here when OnCreate found no hub, and then there is nothing to remove.
    if (auto* hub = abTestController.Get()) hub->Finish.Remove(this, &LoadingScreenController::OnLoadingFinished);
}

void LoadingScreenController::OnLoadingFinished() {
    engine::Log::Info("[{0}] Start loading next scene after {1}", Type().ShortName(),
                      engine::Time::UnscaledTime() - awakeTime);
    StartSequence(LoadNextScene());
}

engine::Sequence LoadingScreenController::LoadNextScene() {
    engine::Scenes::SetBackgroundLoadingPriority(engine::LoadPriority::High);
    asyncOperation = engine::Scenes::LoadAsync(GameSceneBuildIndex, engine::LoadMode::Single);
    // Activation must be held back before the wait below, or the scene could switch as soon as it
    // is loaded.
    asyncOperation->SetAllowActivation(false);
    asyncOperation->SetPriority(LoadOperationPriority);
    // Held back, the load parks at 0.9; a failed load never gets there and the first scene stays.
    while (asyncOperation->Progress() < ActivationProgress && !asyncOperation->Failed())
        co_await engine::WaitNextFrame();
    // The wait also ends on failure, and a failed load must not be activated.
    if (asyncOperation->Failed()) co_return;
    asyncOperation->SetAllowActivation(true);
}

} // namespace Orvane::Optimisation::Loading_Screen

ENGINE_TYPE(Orvane::Optimisation::Loading_Screen::LoadingScreenController,
            "Orvane.Optimisation.Loading_Screen.LoadingScreenController", engine::Component, FIELD(abTestController));
