/*
 * Turns what can be seen of the running game into the touch events of the next frame.
 * SteeringReader::Read copies the player's state and the objects of two stages into a
 * SteeringView; NextFrame asks DragInches for a drag, which in turn asks TargetOffset for the
 * offset to steer to. The deciding half reads just the view, the chosen side and mode and its own
 * finger state, so it can be run on a view built by hand. The reader learns of the board's tilt
 * and of the glide through static events and counts its own calls to renew its cache, so Read is
 * meant to be called once a frame. The driver assumes that the events it returns are really
 * played, because it tracks the finger from them.
 */
#include "app/SteeringDriver.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/level/DoubleDoor.h"
#include "game/level/JunctionController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerRotation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

std::string_view SideName(Side side) { return side == Side::Angel ? "angel" : "devil"; }

// The match is exact and case-sensitive: "angel" gives Side::Angel, "Angel" gives nullopt.
std::optional<Side> SideNamed(std::string_view name) {
    if (name == "angel") return Side::Angel;
    if (name == "devil") return Side::Devil;
    return std::nullopt;
}

std::string_view SteerName(Steer steer) {
    switch (steer) {
    case Steer::Own: return "own";
    case Steer::Other: return "other";
    case Steer::Off: return "off";
    }
    // Reached only by a value outside the enum.
    return "own";
}

// Compares against SteerName, so both directions share one spelling. A new Steer value must also
// be added to this list, or its name is not recognised.
std::optional<Steer> SteerNamed(std::string_view name) {
    for (Steer steer : {Steer::Own, Steer::Other, Steer::Off})
        if (name == SteerName(steer)) return steer;
    return std::nullopt;
}

// --- decisions -------------------------------------------------------------------------------

Side SteeringDriver::ItemSide() const {
    // Only Steer::Other flips the side: Angel then goes for Devil items. The first wall is still
    // picked by side_ itself, in TargetOffset.
    if (steer_ != Steer::Other) return side_;
    return side_ == Side::Angel ? Side::Devil : Side::Angel;
}

// The steps run in falling priority, and each looks only while the target is still empty: wall,
// choice gate, junction, gate row, single item, sidestep. Holes come last and may replace whatever
// was picked. Moving a step changes what wins when two things are in range.
std::optional<float> SteeringDriver::TargetOffset(const SteeringView& view) const {
    if (steer_ == Steer::Off || !view.steering || view.atWheel) return std::nullopt;
    // Zero stays inside the range, so lo never exceeds hi, which std::clamp needs. Limits of -2.5
    // and 2.5 give -2.35 and 2.35; limits of 0 and 0 give 0 and 0 instead of 0.15 and -0.15.
    const float lo = std::min(view.clampMin + kEdgeMargin, 0.0f);
    const float hi = std::max(view.clampMax - kEdgeMargin, 0.0f);
    const bool wantAngel = ItemSide() == Side::Angel;
    std::optional<float> target;

    // With no matching wall in range the target stays empty and the later steps decide, even
    // before the side is chosen.
    if (!view.sideChosen) {
        // Through the wall of the chosen side; until it is passed nothing else counts.
        const bool wallAngel = side_ == Side::Angel;
        float nearest = kWallHorizon;
        for (const SteeringView::Wall& wall : view.walls) {
            // The half unit behind the player keeps a wall in the running while the character is
            // still passing through it. Starting from the horizon, each hit lowers the limit, so
            // the nearest wall wins.
            if (wall.isGood != wallAngel || wall.ahead < -0.5f || wall.ahead >= nearest) continue;
            nearest = wall.ahead;
            target = wall.lateral.Centre();
        }
    }
    if (!target) {
        // The door of the wanted side of the nearest choice gate.
        float nearest = kGateHorizon;
        for (const SteeringView::ChoiceGate& gate : view.choiceGates) {
            if (gate.ahead < -0.5f || gate.ahead >= nearest) continue;
            nearest = gate.ahead;
            target = (wantAngel ? gate.good : gate.bad).Centre();
        }
    }
    if (!target) {
        // The branch whose items are the wanted side's; a fork with nothing to choose is left to
        // the items.
        int best = 0;
        // Unlike the other steps this one ranks by score first; the distance only settles equal
        // scores.
        float nearest = kJunctionHorizon;
        for (const SteeringView::Junction& junction : view.junctions) {
            if (!junction.active || junction.ahead < -0.5f || junction.ahead > kJunctionHorizon) continue;
            const int score = wantAngel ? junction.branchScore : -junction.branchScore;
            // Since best starts at 0, a branch with as many unwanted as wanted items, or more, is
            // never taken. A score of 4 at 15 units beats 3 at 5 units; of two branches scoring 3,
            // the nearer wins. For the devil side a branchScore of -3 counts as 3.
            if (score > best || (score == best && score > 0 && junction.ahead < nearest)) {
                best = score;
                nearest = junction.ahead;
                target = junction.lateral.Centre();
            }
        }
    }
    if (!target) {
        // The wanted side's gate of the nearest row: worth more than any book on the way.
        float nearest = kGateHorizon;
        for (const SteeringView::Item& item : view.items) {
            // Items of 0 points count as devil items here and below. Anything closer than 0.2 is
            // left out, as there is no way left to steer toward it.
            if (!item.isGate || (item.points > 0) != wantAngel || item.ahead < 0.2f || item.ahead >= nearest) continue;
            nearest = item.ahead;
            target = item.lateral.Centre();
        }
    }
    if (!target) {
        // The wanted item that is cheapest to reach: near ahead, little to the side.
        float bestCost = std::numeric_limits<float>::max();
        for (const SteeringView::Item& item : view.items) {
            if ((item.points > 0) != wantAngel || item.ahead < 0.2f || item.ahead > kItemHorizon) continue;
            const float centre = item.lateral.Centre();
            // Distance to the side weighs one and a half times the distance ahead. An item 4 ahead
            // and 2 to the side costs 7, so one 6 ahead and in line, at cost 6, is preferred.
            const float cost = item.ahead + 1.5f * std::fabs(centre - view.offset);
            if (cost < bestCost) {
                bestCost = cost;
                target = centre;
            }
        }
    }
    if (!target) {
        // Nothing wanted ahead: step aside from an unwanted item in the way.
        for (const SteeringView::Item& item : view.items) {
            // Only items up to 6 units ahead matter here; further ones would cause a needless
            // swerve.
            if ((item.points > 0) == wantAngel || item.ahead < 0.2f || item.ahead > 6.0f) continue;
            const float reach = 0.8f;
            // An item from -0.5 to 0.5 with the player at 0.2 gives escapes at -1.3 and 1.3, 1.5
            // and 1.1 away, so the driver goes right. With no room on either side this item sets
            // no target. Of several items in the way, the last in the list with room decides.
            if (view.offset > item.lateral.min - reach && view.offset < item.lateral.max + reach) {
                const float left = item.lateral.min - reach, right = item.lateral.max + reach;
                const bool roomLeft = left >= lo, roomRight = right <= hi;
                if (roomLeft && (!roomRight || view.offset - left <= right - view.offset)) target = left;
                else if (roomRight) target = right;
            }
        }
    }

    // Away from holes ahead: the target, and the way there, stay clear of their span.
    float wish = target.value_or(view.offset);
    // Stepping clear of one hole can land in the span of another that was already checked; the
    // second pass catches that.
    for (int pass = 0; pass < 2; ++pass) {
        for (const SteeringView::Hole& hole : view.holes) {
            if (hole.ahead.max < -0.5f || hole.ahead.min > kHoleHorizon) continue;
            const float left = hole.lateral.min - kHoleMargin, right = hole.lateral.max + kHoleMargin;
            const bool wishInside = wish > left && wish < right;
            // A target beyond the hole counts as well, since the drag there would cross it. With a
            // hole from -0.5 to 0.5 widened to -1.2 and 1.2, a player at -2 who wants 2 is held at
            // -1.2, on his own side, until the hole is behind.
            const bool crossing = (view.offset < left && wish > left) || (view.offset > right && wish < right);
            if (!wishInside && !crossing) continue;
            const bool leftFits = left >= lo, rightFits = right <= hi;
            const float from = wishInside ? wish : view.offset;
            // The nearer clear edge wins if it lies on the road. If neither does, the wish goes to
            // the road's own edge on the nearer side.
            if (leftFits && (!rightFits || from - left <= right - from)) wish = left;
            else if (rightFits) wish = right;
            else wish = from - left <= right - from ? lo : hi;
            target = wish;
        }
    }
    if (!target) return std::nullopt;
    // Centres of items and doors are not checked against the road's edge before this point.
    return std::clamp(*target, lo, hi);
}

// Converts the wish into one frame's drag. The caller gets 0 both when nothing is wanted and when
// the target is close enough, and treats the two alike.
float SteeringDriver::DragInches(const SteeringView& view) const {
    if (steer_ == Steer::Off || view.gliding) return 0;
    if (view.onBoard) {
        // Only a drag against the lean moves the tilt back; harder the further it leans.
        if (std::fabs(view.boardTilt) < 2.0f) return 0;
        // The pull grows with the lean: a tilt of 12 gives 0.01 + 0.05 = 0.06 inch, and from about
        // 26.4 degrees on the cap of 0.12 applies. A tilt to the positive side is answered with a
        // negative drag.
        const float inches = std::min(kMaxInchesPerFrame, 0.01f + std::fabs(view.boardTilt) / 60.0f * 0.25f);
        return view.boardTilt > 0 ? -inches : inches;
    }
    const std::optional<float> target = TargetOffset(view);
    // Written as a negated comparison so that a NaN sensitivity is refused along with zero and
    // negative ones before the division below.
    if (!target || !(view.sensitivity > 0)) return 0;
    const float delta = *target - view.offset;
    if (std::fabs(delta) < kDeadBand) return 0;
    // Being 0.6 off at 2 units per inch asks for 0.3 inch, cut to 0.12, which is 0.24 units; the
    // rest follows in later frames.
    return std::clamp(delta / view.sensitivity, -kMaxInchesPerFrame, kMaxInchesPerFrame);
}

// Each path adds at most one event, so a touch down, its first move and a lift fall in different
// frames. down_ and position_ change together with the event that is added; an early return must
// keep that pairing.
engine::InputTimeline SteeringDriver::NextFrame(const SteeringView& view, const DriverScreen& screen) {
    engine::InputTimeline next;
    const float left = screen.width * kScreenMargin, right = screen.width * (1 - kScreenMargin);
    const float y = screen.height * 0.35f;
    auto lift = [&] {
        next.TouchUp(0, kFinger);
        down_ = false;
        idleFrames_ = 0;
    };
    auto touch = [&](engine::Vector2 at) {
        next.TouchDown(0, kFinger, at);
        down_ = true;
        position_ = at;
        idleFrames_ = 0;
    };

    if (steer_ == Steer::Off) {
        if (down_) lift();
        return next;
    }
    // Must come before the steering check below, which would lift the finger when the glide no
    // longer counts as steering.
    if (view.gliding) {
        // Held from the wings' opening to the landing: no move, no re-grip.
        if (!down_) touch({screen.width * 0.5f, y});
        return next;
    }
    if (!view.steering && !view.onBoard) {
        if (down_) lift();
        return next;
    }
    const float dx = DragInches(view) * screen.dpi;
    if (dx == 0) {
        // The finger rests through short pauses and lifts on the 20th frame without a drag, so a
        // brief stop costs no new grip.
        if (down_ && ++idleFrames_ >= kIdleLift) lift();
        return next;
    }
    if (!down_) {
        // Down where the stroke has the most room; the move starts the next frame.
        touch({dx > 0 ? left : right, y});
        return next;
    }
    idleFrames_ = 0;
    // At 400 dpi the largest drag is 48 pixels. On a screen 1080 wide the finger may move between
    // 108 and 972, so a full stroke takes 18 moves.
    const float x = position_.x + dx;
    if (x < left || x > right) {
        // Re-grip: lift where the finger is, down again on the next frame.
        lift();
        return next;
    }
    position_ = {x, y};
    next.TouchMove(0, kFinger, position_);
    return next;
}

// --- the scene, read-only --------------------------------------------------------------------

namespace {

// The road's axes at the player's point on the spline. Lateral and Ahead are plain projections, so
// they give distances only while right and forward have unit length.
struct Frame {
    engine::Vector3 origin, right, forward;

    float Lateral(engine::Vector3 point) const { return engine::Vector3::Dot(point - origin, right); }
    float Ahead(engine::Vector3 point) const { return engine::Vector3::Dot(point - origin, forward); }

    // The spans of an object's collider box (or of its position without one) across and along
    // the road.
    void Spans(const engine::Object& object, const engine::Collider* collider, SteeringView::Span& lateral,
               SteeringView::Span& ahead) const {
        engine::Vector3 corners[4];
        int count = 1;
        corners[0] = object.Position();
        if (collider != nullptr && collider->IsEnabled()) {
            const engine::Bounds bounds = collider->GetBounds();
            const engine::Vector3 min = bounds.Min(), max = bounds.Max();
            // A collider without any width or depth says nothing useful about the span, so the
            // object's position stays in use as the single corner.
            if (bounds.extents.x > 0 || bounds.extents.z > 0) {
                const float y = bounds.center.y;
                corners[0] = {min.x, y, min.z};
                corners[1] = {max.x, y, min.z};
                corners[2] = {min.x, y, max.z};
                corners[3] = {max.x, y, max.z};
                count = 4;
            }
        }
        // The span starts inside out, lowest above highest, so the first corner sets both ends.
        lateral = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        ahead = lateral;
        for (int i = 0; i < count; ++i) {
            const float l = Lateral(corners[i]), a = Ahead(corners[i]);
            lateral = {std::min(lateral.min, l), std::max(lateral.max, l)};
            ahead = {std::min(ahead.min, a), std::max(ahead.max, a)};
        }
    }
};

const engine::Collider* ColliderOf(const engine::Object& object) { return object.GetComponent<engine::Collider>(); }

} // namespace

// The handlers capture this, which is why the class cannot be copied and the destructor has to
// take them back.
SteeringReader::SteeringReader() {
    barActive_ = PlayerRotation::BarActive.Add([this](bool active) {
        onBoard_ = active;
        tilt_ = 0;
    });
    barTilt_ = PlayerRotation::SetBarUI.Add([this](float tilt) { tilt_ = tilt; });
    glide_ = PlayerFinishController::GlideStarted.Add([this] { gliding_ = true; });
}

SteeringReader::~SteeringReader() {
    PlayerRotation::BarActive.Remove(barActive_);
    PlayerRotation::SetBarUI.Remove(barTilt_);
    PlayerFinishController::GlideStarted.Remove(glide_);
}

// Clears the board state too, so a run that ended on a board does not start the next one leaning.
void SteeringReader::Reset() {
    for (StageCache& cache : stages_) cache = {};
    onBoard_ = false;
    tilt_ = 0;
    gliding_ = false;
}

// One dead reference in any list is enough; a collected item that was destroyed therefore forces a
// fresh search.
bool SteeringReader::StageCache::Stale() const {
    auto gone = [](const auto& refs) {
        return std::any_of(refs.begin(), refs.end(), [](const auto& ref) { return ref == nullptr; });
    };
    return stage == nullptr || gone(items) || gone(walls) || gone(junctions) || gone(holes) || gone(choiceGates);
}

// The two caches belong to positions, the current and the next spline. When the player moves on,
// the first slot is asked for the stage the second one held, and both are rebuilt.
void SteeringReader::Refresh(StageCache& cache, engine::Object* stage) {
    if (stage == nullptr) {
        cache = {};
        return;
    }
    // Stages gain items after they are built (the pickup set, fever badges), so a cache is also
    // renewed every half second.
    if (cache.stage.Get() == stage && !cache.Stale() && frames_ % 30 != 0) return;
    cache = {};
    cache.stage = engine::Ref<engine::Object>(stage);
    for (CollectibleObject* item : stage->GetComponentsInChildren<CollectibleObject>())
        cache.items.emplace_back(item);
    for (WallTriggerEventSender* wall : stage->GetComponentsInChildren<WallTriggerEventSender>())
        cache.walls.emplace_back(wall);
    for (JunctionController* junction : stage->GetComponentsInChildren<JunctionController>())
        cache.junctions.emplace_back(junction);
    // Holes have no component of their own here; they are colliders whose object carries the tag.
    for (engine::Collider* collider : stage->GetComponentsInChildren<engine::Collider>())
        if (collider->Owner().CompareTag("Hole")) cache.holes.emplace_back(collider);
    for (DoubleDoor* gate : stage->GetComponentsInChildren<DoubleDoor>()) cache.choiceGates.emplace_back(gate);
}

SteeringView SteeringReader::Read(const PlayerController& player, bool running) {
    ++frames_;
    SteeringView view;
    view.sideChosen = WallTriggerEventSender::selected;
    view.offset = player.Offset();
    view.clampMin = player.ClampLimitMin();
    view.clampMax = player.ClampLimitMax();
    view.sensitivity = player.CurrentHorizontalSpeed();
    // Either source is enough: the HUD's event or the player's own flag.
    view.onBoard = running && (onBoard_ || player.IsBalanceBoard()) && !player.failed;
    view.boardTilt = tilt_;
    // The event can only switch the glide on; this switches it off once the run is decided.
    if (!running) gliding_ = false;
    view.gliding = gliding_;
    view.steering = running && !view.onBoard && !player.failed && !player.IsCompletelyFinished() && player.HasInput();
    view.atWheel = player.IsFortune();
    // The lists stay empty here, which is fine because TargetOffset gives no target in these cases
    // anyway.
    if (!view.steering || view.atWheel) return view;

    if (const engine::Spline* spline = player.splineComputer.Get())
        See(view, *spline, player.Percent(), player.splineList, player.GetSplineIndex());
    return view;
}

void SteeringReader::See(SteeringView& view, const engine::Spline& walked, double percent,
                         const std::vector<engine::Ref<engine::Spline>>& splines, int32_t index) {
    const engine::SplineSample sample = walked.Evaluate(percent);
    const Frame frame{sample.position, sample.right, sample.forward};
    for (int32_t i = 0; i < 2; ++i) {
        // A negative index makes this value meaningless, so the sign is tested first. At the last
        // of 5 splines, index 4, the second pass asks for 5 and gets no stage, which empties that
        // cache.
        const size_t at = static_cast<size_t>(index + i);
        engine::Object* stage = nullptr;
        if (index >= 0 && at < splines.size() && splines[at] != nullptr) stage = &splines[at]->Owner();
        Refresh(stages_[i], stage);
    }

    for (const StageCache& cache : stages_) {
        if (cache.stage == nullptr) continue;
        for (const auto& ref : cache.items) {
            const CollectibleObject* item = ref.Get();
            // An item may have been destroyed or switched off since the cache was filled.
            if (item == nullptr || item->IsDestroyed() || !item->Owner().IsActiveInHierarchy()) continue;
            SteeringView::Item seen;
            SteeringView::Span along;
            frame.Spans(item->Owner(), ColliderOf(item->Owner()), seen.lateral, along);
            seen.points = item->charityPoint;
            seen.isGate = item->isGate;
            seen.ahead = along.min;
            // Judged by the far end: an item still beside the player stays in view until it is a
            // full unit behind.
            if (along.max < -1.0f) continue;
            view.items.push_back(seen);
        }
        for (const auto& ref : cache.walls) {
            const WallTriggerEventSender* wall = ref.Get();
            if (wall == nullptr || !wall->Owner().IsActiveInHierarchy()) continue;
            SteeringView::Wall seen;
            SteeringView::Span along;
            seen.isGood = wall->isGood;
            frame.Spans(wall->Owner(), ColliderOf(wall->Owner()), seen.lateral, along);
            seen.ahead = along.min;
            view.walls.push_back(seen);
        }
        for (const auto& ref : cache.holes) {
            const engine::Collider* hole = ref.Get();
            if (hole == nullptr || !hole->Owner().IsActiveInHierarchy()) continue;
            SteeringView::Hole seen;
            frame.Spans(hole->Owner(), hole, seen.lateral, seen.ahead);
            view.holes.push_back(seen);
        }
        for (const auto& ref : cache.choiceGates) {
            const DoubleDoor* gate = ref.Get();
            if (gate == nullptr || !gate->Owner().IsActiveInHierarchy()) continue;
            const engine::Object* good = gate->goodDoor.Get();
            const engine::Object* bad = gate->badDoor.Get();
            if (good == nullptr || bad == nullptr) continue;
            SteeringView::ChoiceGate seen;
            SteeringView::Span goodAlong, badAlong;
            frame.Spans(*good, good->GetComponentInChildren<engine::Collider>(), seen.good, goodAlong);
            frame.Spans(*bad, bad->GetComponentInChildren<engine::Collider>(), seen.bad, badAlong);
            if (std::max(goodAlong.max, badAlong.max) < -1.0f) continue;
            // The nearer door sets the distance, as the choice has to be made by then.
            seen.ahead = std::min(goodAlong.min, badAlong.min);
            view.choiceGates.push_back(seen);
        }
        for (const auto& ref : cache.junctions) {
            const JunctionController* junction = ref.Get();
            if (junction == nullptr || !junction->Owner().IsActiveInHierarchy()) continue;
            SteeringView::Junction seen;
            SteeringView::Span along;
            seen.active = junction->isActive;
            frame.Spans(junction->Owner(), ColliderOf(junction->Owner()), seen.lateral, along);
            seen.ahead = along.min;
            view.junctions.push_back(seen);
        }
    }
    // A branch's items: those beyond its marker on its side of the centre line.
    for (SteeringView::Junction& junction : view.junctions) {
        // Runs after both stages are read, so a marker at a stage's end also counts the next
        // stage's items. Two angel items and one devil item on its side give 1; the size of their
        // points plays no part. A centre of exactly 0 counts as the positive side.
        const float side = junction.lateral.Centre();
        for (const SteeringView::Item& item : view.items) {
            if (item.ahead <= junction.ahead || (item.lateral.Centre() < 0) != (side < 0)) continue;
            junction.branchScore += item.points > 0 ? 1 : -1;
        }
    }
}

} // namespace App
