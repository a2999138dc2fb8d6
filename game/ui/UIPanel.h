#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
namespace engine {
class CanvasGroup;
}

// Shown: alpha 1, interactable, blocking raycasts. Hidden: alpha 0, not interactable, not
// blocking raycasts. The one way panels and their parts fade a canvas group in and out.
void SetCanvasGroupShown(engine::CanvasGroup& group, bool shown);

// Base of every full-screen panel: a canvas group faded in and made clickable when shown,
// faded out and made click-through when hidden, a shown flag, the game manager handed over by
// the panel manager, and three hooks for subclasses. A panel's object carries a canvas group
// (without one the hooks log an error and change nothing).
class UIPanel : public engine::Component {
public:
    engine::Event<> OnPanelShown;  // raised at the end of ShowPanel
    engine::Event<> OnPanelHidden; // raised at the end of HidePanel

    // The canvas group of the panel's own object, looked up the first time (and again when the
    // cached one is gone). Null when the object has none.
    engine::CanvasGroup* CanvasGroup();
    bool IsShown() const { return isShown_; }
    // The game manager given by Initialize; null before. (GetGameManager is the same, for
    // subclasses where the name GameManager means the class.)
    ::GameManager* GameManager() const;
    ::GameManager* GetGameManager() const { return GameManager(); }

    // Sets IsShown, runs OnShowPanel, raises OnPanelShown. No check of the current state: a
    // second call runs the hook again.
    void ShowPanel();
    // Clears IsShown, runs OnHidePanel, raises OnPanelHidden. Same: no check.
    void HidePanel();
    // Stores the game manager, then runs OnInitialize. The panel manager calls it once, when
    // loading has finished.
    void Initialize(::GameManager* gameManager);

    // Overrides of the show and hide hooks call the base first.
    virtual void OnInitialize() {}
    // Alpha 0, not interactable, not blocking raycasts.
    virtual void OnHidePanel();
    // Alpha 1, interactable, blocking raycasts.
    virtual void OnShowPanel();

private:
    void MissingCanvasGroup() const;

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<::GameManager> gameManager_;
    bool isShown_ = false;
};
