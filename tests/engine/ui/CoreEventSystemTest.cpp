/*
 * Checks which graphics a point on screen hits and which pointer, drag and selection events
 * follow. Handler components write text entries to a journal, and tests compare the whole list, so
 * a missing, extra or misplaced event fails. Ui holds the engine, a canvas and the journal's
 * storage. Samples go straight to UiModule through Ui::Send, except in the last test, which sets
 * the input state and steps the engine to cover the per-frame route.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/content/Spawn.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace coretest {

using namespace engine;

// The handlers reach the running test's list through this pointer. It is null when no Ui is alive,
// and events are then dropped. Only one Ui may live at a time, since each constructor redirects it
// and each destructor clears it.
std::vector<std::string>* journal = nullptr;

// Records every pointer event it gets as "name:event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    void Note(const char* event) {
        if (journal != nullptr) journal->push_back(Owner().Name() + ":" + event);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// Records drag events with the pointer's x cut to a whole number, so a drag at (65, 50) reads
// "drag@65". The end entry carries no position.
class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void Note(const std::string& event) {
        if (journal != nullptr) journal->push_back(Owner().Name() + ":" + event);
    }
    void OnBeginDrag(PointerEventData& data) override { Note("begin@" + std::to_string(int(data.position.x))); }
    void OnDrag(PointerEventData& data) override { Note("drag@" + std::to_string(int(data.position.x))); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

} // namespace coretest

ENGINE_TYPE(coretest::Probe, "CoreTest.Probe", engine::Component);
ENGINE_TYPE(coretest::Dragger, "CoreTest.Dragger", engine::Component);

using namespace engine;
using coretest::Dragger;
using coretest::Probe;
using ::testing::ElementsAre;

namespace {

// Member order matters: the engine must be built before the canvas object that the constructor
// creates in it.
struct Ui {
    Engine engine;
    Object& canvas;
    std::vector<std::string> events;
    Ui() : canvas(Object::Create("Canvas")) {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        coretest::journal = &events;
    }
    // This body runs before the members are destroyed. The events list goes before the engine, so
    // a handler called during engine teardown must find a null journal rather than a dead list.
    ~Ui() { coretest::journal = nullptr; }

    // A graphic with bottom-left anchors covering [x, x + w] x [y, y + h] in screen pixels.
    Graphic& Box(const char* name, Object& parent, float x, float y, float w, float h) {
        Object& object = Object::Create(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // Directly on a canvas the anchored position already is the screen position. Under any
        // other parent the object's position is set instead, keeping the parent's z, so x and y do
        // not become offsets from that parent.
        if (parent.GetComponent<Canvas>() != nullptr) {
            rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
            rect.SetPivot(Vector2::Zero());
            rect.SetAnchoredPosition(Vector2(x, y));
        } else {
            rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
            rect.SetPivot(Vector2::Zero());
            Vector3 origin = parent.Position();
            rect.Owner().SetPosition(Vector3(x, y, origin.z));
        }
        // With a zero pivot the box grows right and up from the corner already placed, so setting
        // the size last does not move it.
        rect.SetSizeDelta(Vector2(w, h));
        return object.AddComponent<Graphic>();
    }

    // All samples share pointer 0, so consecutive ones describe one finger. A press has down set,
    // a move has neither flag, and a release has up set and is the only one not held. The delta is
    // not worked out from earlier samples, so the caller must pass it to match the positions.
    static PointerSample Touch(Vector2 at, bool down, bool up, Vector2 delta = {}) {
        PointerSample s;
        s.pointerId = 0;
        s.position = at;
        s.delta = delta;
        s.down = down;
        s.up = up;
        s.held = !up;
        return s;
    }
    void Send(PointerSample sample) { UiModule::Get().Dispatch({sample}); }
};

std::vector<std::string> Names(const std::vector<UiRaycastHit>& hits) {
    std::vector<std::string> names;
    for (const UiRaycastHit& hit : hits) names.push_back(hit.object->Name());
    return names;
}

} // namespace

TEST(CoreEventSystem, RaycastOrdersTopMostFirstAndSkipsWhatCannotBeHit) {
    Ui ui;
    Graphic& back = ui.Box("Back", ui.canvas, 0, 0, 500, 500);
    Graphic& front = ui.Box("Front", ui.canvas, 100, 100, 100, 100);
    Graphic& child = ui.Box("Child", back.Owner(), 120, 120, 10, 10);
    (void)child;
    Object& top = Object::Create("TopCanvas");
    top.AddComponent<RectTransform>();
    top.AddComponent<Canvas>().SetSortingOrder(5);
    Graphic& popup = ui.Box("Popup", top, 110, 110, 50, 50);
    popup.Owner().SetLayer(5);

    // The point lies in all four boxes. Popup wins by its canvas's sorting order, Front is a later
    // sibling than Back and so covers Back's whole subtree, and Child comes before its own parent.
    std::vector<UiRaycastHit> hits = EventSystem::RaycastAll(Vector2(125, 125));
    EXPECT_THAT(Names(hits), ElementsAre("Popup", "Front", "Child", "Back"));
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].graphic, &popup);

    // Three separate ways to drop out of a cast: not a target, component disabled, object
    // inactive. Popup and Child stay out for the rest of the test; only Front is switched on
    // again.
    popup.SetRaycastTarget(false);
    front.SetEnabled(false);
    child.Owner().SetActive(false);
    EXPECT_THAT(Names(EventSystem::RaycastAll(Vector2(125, 125))), ElementsAre("Back"));
    EXPECT_TRUE(EventSystem::RaycastAll(Vector2(600, 600)).empty());

    // A panel whose group does not block ray casts lets the pointer through to what is below.
    front.SetEnabled(true);
    Object& panel = Object::Create("Panel", &ui.canvas);
    panel.AddComponent<RectTransform>();
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // Panel is the canvas's last child, so Cover lies over Front and comes first as soon as the
    // group blocks again.
    ui.Box("Cover", panel, 0, 0, 1000, 1000);
    EXPECT_THAT(Names(EventSystem::RaycastAll(Vector2(125, 125))), ElementsAre("Front", "Back"));
    panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    EXPECT_THAT(Names(EventSystem::RaycastAll(Vector2(125, 125))), ElementsAre("Cover", "Front", "Back"));
}

// A graphic keeps its groups' ray-cast answer between changes: each case casts first, so an
// answer that outlives the change it depends on shows up in the second cast.
TEST(CoreEventSystem, ACastBeforeAGroupChangeFollowsTheChange) {
    // The starting place also decides what the first cast must return. The change runs between the
    // two casts, and the names in after are listed top-most first.
    struct Case {
        const char* name;
        bool startsUnderGroup;
        std::function<void(Ui&, Graphic& button, Object& panel, CanvasGroup& group)> change;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"moved under a group that lets casts through", false,
         [](Ui&, Graphic& button, Object& panel, CanvasGroup&) { button.Owner().SetParent(&panel); }, {"Back"}},
        {"moved out from under it", true,
         [](Ui& ui, Graphic& button, Object&, CanvasGroup&) { button.Owner().SetParent(&ui.canvas); },
         {"Button", "Back"}},
        {"the group disabled", true,
         [](Ui&, Graphic&, Object&, CanvasGroup& group) { group.SetEnabled(false); }, {"Button", "Back"}},
        {"the group destroyed", true,
         [](Ui& ui, Graphic&, Object&, CanvasGroup& group) {
             group.Destroy();
             // The destroyed group needs a frame to go away; the other cases cast again with no
             // step in between.
             ui.engine.Step(1.0 / 64.0);
         },
         {"Button", "Back"}},
        {"a copy spawned under the group", false,
         [](Ui&, Graphic& button, Object& panel, CanvasGroup&) { SpawnKeepingWorld(button.Owner(), &panel).SetName("Copy"); },
         {"Button", "Back"}},
        {"a copy of a skipped one spawned clear of the group", true,
         [](Ui& ui, Graphic& button, Object&, CanvasGroup&) { SpawnKeepingWorld(button.Owner(), &ui.canvas).SetName("Copy"); },
         {"Copy", "Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one change from leaking into the next.
        Ui ui;
        ui.Box("Back", ui.canvas, 0, 0, 500, 500);
        Object& panel = Object::Create("Panel", &ui.canvas);
        panel.AddComponent<RectTransform>();
        CanvasGroup& group = panel.AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(false);
        Graphic& button = ui.Box("Button", c.startsUnderGroup ? panel : ui.canvas, 100, 100, 100, 100);
        ui.engine.Step(1.0 / 64.0);
        const std::vector<std::string> before =
            c.startsUnderGroup ? std::vector<std::string>{"Back"} : std::vector<std::string>{"Button", "Back"};
        // Button spans 100 to 200 on both axes, so (150, 150) is inside it, and inside any copy
        // that keeps its world place. The copy cases check that a copy works out its own answer
        // instead of taking over the original's.
        EXPECT_EQ(Names(EventSystem::RaycastAll(Vector2(150, 150))), before);
        c.change(ui, button, panel, group);
        EXPECT_EQ(Names(EventSystem::RaycastAll(Vector2(150, 150))), c.after);
    }
}

TEST(CoreEventSystem, PressReleaseAndClickFollowTheButtonRule) {
    Ui ui;
    Graphic& a = ui.Box("A", ui.canvas, 0, 0, 100, 100);
    Graphic& b = ui.Box("B", ui.canvas, 200, 0, 100, 100);
    a.Owner().AddComponent<Probe>();
    b.Owner().AddComponent<Probe>();
    // The handler sits on the parent of the hit graphic's icon.
    Graphic& icon = ui.Box("Icon", a.Owner(), 10, 10, 20, 20);
    (void)icon;

    // The point (15, 15) hits Icon, which has no handler, so the events climb to A. Lifting the
    // finger also ends the hover, hence the exit after the click.
    ui.Send(Ui::Touch({15, 15}, true, false));
    ui.Send(Ui::Touch({15, 15}, false, true));
    EXPECT_THAT(ui.events, ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));

    // Released over another object: the up goes to the pressed one, and there is no click.
    ui.events.clear();
    ui.Send(Ui::Touch({50, 50}, true, false));
    ui.Send(Ui::Touch({250, 50}, false, false, {200, 0}));
    ui.Send(Ui::Touch({250, 50}, false, true));
    // The move leaves A and enters B, yet the release still reports to A, where the press began. A
    // click needs both ends on the same object, so none is recorded.
    EXPECT_THAT(ui.events, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"));
}

TEST(CoreEventSystem, AGroupThatBlocksRaycastsOverAPanelStopsItsClicks) {
    Ui ui;
    Graphic& button = ui.Box("Button", ui.canvas, 0, 0, 100, 100);
    button.Owner().AddComponent<Probe>();
    Object& blocker = Object::Create("Blocker", &ui.canvas);
    blocker.AddComponent<RectTransform>();
    CanvasGroup& group = blocker.AddComponent<CanvasGroup>();
    ui.Box("Shade", blocker, 0, 0, 1080, 1920);

    ui.Send(Ui::Touch({50, 50}, true, false));
    ui.Send(Ui::Touch({50, 50}, false, true));
    // Shade has no handler of its own, but it is hit first and its parents do not include Button.
    // The press therefore ends there instead of falling through.
    EXPECT_TRUE(ui.events.empty());

    group.SetBlocksRaycasts(false); // the hidden state of a panel
    ui.Send(Ui::Touch({50, 50}, true, false));
    ui.Send(Ui::Touch({50, 50}, false, true));
    EXPECT_THAT(ui.events, ElementsAre("Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"));
}

TEST(CoreEventSystem, DragsBeginAfterTheThresholdAndEndAtTheRelease) {
    Ui ui;
    Graphic& list = ui.Box("List", ui.canvas, 0, 0, 500, 100);
    list.Owner().AddComponent<Dragger>();
    // Item takes the press but cannot drag, so the drag goes to its parent List. One gesture thus
    // involves two objects.
    Graphic& item = ui.Box("Item", list.Owner(), 0, 0, 100, 100);
    item.Owner().AddComponent<Probe>();

    ui.Send(Ui::Touch({50, 50}, true, false));
    ui.Send(Ui::Touch({59, 50}, false, false, {9, 0}));  // 9 px: not yet a drag
    ui.Send(Ui::Touch({65, 50}, false, false, {6, 0}));  // 15 px: the drag begins, the press gives way
    ui.Send(Ui::Touch({65, 50}, false, false));          // still: no drag event
    ui.Send(Ui::Touch({80, 50}, false, true, {15, 0}));
    // Distance counts from the press: 9 + 6 = 15 px starts the drag although neither move would
    // alone. The begin entry carries the current x, 65, not the press at 50. Item gets its up at
    // that moment and no click later, even though the finger lifts over it. The release sample
    // also moved, so a last drag at 80 precedes the end.
    EXPECT_THAT(ui.events, ElementsAre("Item:enter", "Item:down", "List:begin@65", "Item:up", "List:drag@65",
                                       "List:drag@80", "List:end", "Item:exit"));
}

TEST(CoreEventSystem, FrameHookDispatchesSampledInputAndTapAndSelectionWork) {
    Ui ui;
    Graphic& a = ui.Box("A", ui.canvas, 0, 0, 100, 100);
    a.Owner().AddComponent<Probe>();
    ui.engine.Step(1.0 / 64); // canvases placed

    InputState state;
    // The finger's id, 3, is also the pointer id asked about below; id 4 has never touched
    // anything.
    state.touches.push_back({3, Vector2(20, 20), Vector2(), TouchPhase::Began});
    Input::SetState(state);
    ui.engine.Step(1.0 / 64);
    EXPECT_THAT(ui.events, ElementsAre("A:enter", "A:down"));
    EXPECT_TRUE(EventSystem::IsPointerOverUi(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUi(4));

    ui.events.clear();
    // Tap delivers straight to the object, without a position, so there is no enter or exit.
    EventSystem::Tap(a.Owner());
    EXPECT_THAT(ui.events, ElementsAre("A:down", "A:up", "A:click"));

    EventSystem::SetSelected(&a.Owner());
    EXPECT_EQ(EventSystem::CurrentSelected(), &a.Owner());
    // The selection must not outlive its object: after the frame that completes the destroy it
    // reads as null.
    a.Owner().Destroy();
    ui.engine.Step(1.0 / 64);
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    EXPECT_THROW(EventSystem::SetDragThreshold(-1), ArgumentError);
}
