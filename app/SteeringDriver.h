#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputTimeline.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class Object;
class Spline;
} // namespace engine
class CollectibleObject;
class DoubleDoor;
class JunctionController;
class PlayerController;
class WallTriggerEventSender;

namespace App {

// The side the driver chooses at the first wall.
enum class Side { Angel, Devil };
// own: toward the chosen side's items; other: toward the other side's items once the side is
// chosen; off: never touches the screen.
enum class Steer { Own, Other, Off };

std::string_view SideName(Side side);
std::optional<Side> SideNamed(std::string_view name);
std::string_view SteerName(Steer steer);
std::optional<Steer> SteerNamed(std::string_view name);

// What the driver sees of the run between two frames. Places are in the road's frame at the
// player: `lateral` along the spline's right from its centre line (the same measure as the
// player's offset), `ahead` along its forward from the player's point on the spline.
struct SteeringView {
    struct Span {
        float min = 0;
        float max = 0;
        float Centre() const { return (min + max) * 0.5f; }
    };
    struct Wall {
        bool isGood = false;
        Span lateral;
        float ahead = 0;
    };
    struct Item {
        int points = 0; // above 0 an angel item, else a devil item
        Span lateral;
        float ahead = 0;
        // A gate of a row: the driver goes for its side's gate before any book.
        bool isGate = false;
    };
    struct Hole {
        Span lateral;
        Span ahead;
    };
    // A choice gate: its good and its bad door.
    struct ChoiceGate {
        Span good;
        Span bad;
        float ahead = 0;
    };
    struct Junction {
        bool active = true;
        Span lateral;
        float ahead = 0;
        // The items beyond the marker on its side of the road: angel items count +1, devil -1.
        int branchScore = 0;
    };

    // The character walks the track and its drags steer it.
    bool steering = false;
    // On a balance board: drags push the tilt back; tilt in bar degrees (±60 at the fail angle).
    bool onBoard = false;
    float boardTilt = 0;
    // From the wings' opening to the landing: the screen is held.
    bool gliding = false;
    // The side has been chosen for this level (by a wall or forced).
    bool sideChosen = false;
    // Standing at the wheel: its bar fills only while the character stays in the trigger.
    bool atWheel = false;

    float offset = 0;
    float clampMin = 0;
    float clampMax = 0;
    // Offset units per inch of drag.
    float sensitivity = 0;

    std::vector<Wall> walls;
    std::vector<Item> items;
    std::vector<Hole> holes;
    std::vector<Junction> junctions;
    std::vector<ChoiceGate> choiceGates;
};

// The screen the driver drags on.
struct DriverScreen {
    float width = 1080;
    float height = 1920;
    // Pixels per inch as the game's touch input measures drags.
    float dpi = 400;
};

// Plays a run through scripted touches. Between frames it is shown the run (a SteeringView) and
// answers with the touch events of the next frame, for engine::Input::Play. It never touches
// the game otherwise: no random draws, no clock, no calls into the game.
//
// It steers through the wall of its side, then through the good door of a choice gate (the bad
// one for the devil side), through that side's gate of each row, toward that side's items and
// away from holes; it leaves the screen alone at the wheel. Obstacles are not avoided. It takes
// the junction branch with that side's items, drags against the lean on a balance board and
// holds the screen through the glide. Drags are limited in inches
// per frame, so crossing the road takes several strokes; before the finger would leave the
// screen it lifts and touches down again the next frame, except while gliding.
class SteeringDriver {
public:
    static constexpr int kFinger = 0;
    // How far ahead the driver looks, in road units.
    static constexpr float kWallHorizon = 30;
    static constexpr float kItemHorizon = 14;
    static constexpr float kHoleHorizon = 9;
    static constexpr float kJunctionHorizon = 16;
    static constexpr float kGateHorizon = 16;
    // Clearance kept from a hole's edge and from the road's edge.
    static constexpr float kHoleMargin = 0.7f;
    static constexpr float kEdgeMargin = 0.15f;
    // Offsets closer than this to the target need no drag.
    static constexpr float kDeadBand = 0.05f;
    // A finger moves at most this far in one frame.
    static constexpr float kMaxInchesPerFrame = 0.12f;
    // The finger keeps this share of the screen's width from either edge.
    static constexpr float kScreenMargin = 0.1f;
    // Frames without a drag after which the finger lifts.
    static constexpr int kIdleLift = 20;

    void SetSide(Side side) { side_ = side; }
    void SetSteer(Steer steer) { steer_ = steer; }
    Side GetSide() const { return side_; }
    Steer GetSteer() const { return steer_; }
    // The side whose items and branches the policy goes for.
    Side ItemSide() const;

    // The offset the driver steers toward in this view; nullopt when it has no wish.
    std::optional<float> TargetOffset(const SteeringView& view) const;
    // The drag of the next frame in inches (signed, along the screen's x).
    float DragInches(const SteeringView& view) const;

    // The next frame's touch events (frame 0 of the timeline).
    engine::InputTimeline NextFrame(const SteeringView& view, const DriverScreen& screen);
    // The finger's state, kept in step with what the engine holds.
    bool FingerDown() const { return down_; }
    engine::Vector2 FingerPosition() const { return position_; }

private:
    Side side_ = Side::Angel;
    Steer steer_ = Steer::Own;
    bool down_ = false;
    engine::Vector2 position_;
    int idleFrames_ = 0;
};

// Builds the driver's view from the live scene, read-only. It looks only at the stages of the
// spline walked now and the next one, caching what they hold until the player moves on or a
// cached item is gone, so its cost does not grow with the level.
class SteeringReader {
public:
    // The balance board's tilt comes through the HUD's bar event; the glide from the finish's
    // glide event until the run is decided. Subscribes to those static events until destroyed.
    SteeringReader();
    ~SteeringReader();
    SteeringReader(const SteeringReader&) = delete;
    SteeringReader& operator=(const SteeringReader&) = delete;

    // A new run: forgets the cached stages and the glide.
    void Reset();
    // `running`: the run is active and its end not yet decided.
    SteeringView Read(const PlayerController& player, bool running);
    // The walls, items, holes and junctions of the stages of splines `index` and `index + 1` of
    // the list, seen from `percent` of the spline walked now.
    void See(SteeringView& view, const engine::Spline& walked, double percent,
             const std::vector<engine::Ref<engine::Spline>>& splines, int32_t index);

private:
    struct StageCache {
        engine::Ref<engine::Object> stage;
        std::vector<engine::Ref<CollectibleObject>> items;
        std::vector<engine::Ref<WallTriggerEventSender>> walls;
        std::vector<engine::Ref<JunctionController>> junctions;
        std::vector<engine::Ref<engine::Collider>> holes;
        std::vector<engine::Ref<DoubleDoor>> choiceGates;
        bool Stale() const;
    };
    void Refresh(StageCache& cache, engine::Object* stage);

    StageCache stages_[2];
    bool onBoard_ = false;
    float tilt_ = 0;
    bool gliding_ = false;
    int frames_ = 0;
    engine::EventToken barActive_, barTilt_, glide_;
};

} // namespace App
