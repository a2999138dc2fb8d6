/*
 * Shows and hides a full-screen panel through its canvas group, leaving the object's active state
 * alone. Both public calls set the flag first, then run the virtual hook, then raise the event, so
 * hooks and listeners already read the new state from IsShown.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"

engine::CanvasGroup* UIPanel::CanvasGroup() {
    // A missing group is not remembered: a panel without one repeats the lookup, and the error, at
    // each show or hide.
    if (canvasGroup_ == nullptr) canvasGroup_ = engine::Ref<engine::CanvasGroup>(Owner().GetComponent<engine::CanvasGroup>());
    return canvasGroup_.Get();
}

// Content error: the panel cannot fade. Logged each time, and the flow goes on.
void UIPanel::MissingCanvasGroup() const {
    engine::Log::Error("{}: a panel's object needs a canvas group", Describe());
}

void UIPanel::ShowPanel() {
    isShown_ = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel() {
    isShown_ = false;
    OnHidePanel();
    OnPanelHidden.Raise();
}

::GameManager* UIPanel::GameManager() const { return gameManager_.Get(); }

void UIPanel::Initialize(::GameManager* gameManager) {
    // Stored before the hook runs, so an override of OnInitialize can already use GameManager().
    gameManager_ = engine::Ref<::GameManager>(gameManager);
    OnInitialize();
}

void SetCanvasGroupShown(engine::CanvasGroup& group, bool shown) {
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

void UIPanel::OnHidePanel() {
    engine::CanvasGroup* group = CanvasGroup();
    if (group == nullptr) return MissingCanvasGroup();
    SetCanvasGroupShown(*group, false);
}

void UIPanel::OnShowPanel() {
    engine::CanvasGroup* group = CanvasGroup();
    if (group == nullptr) return MissingCanvasGroup();
    SetCanvasGroupShown(*group, true);
}

ENGINE_TYPE(UIPanel, "UIPanel", engine::Component);
