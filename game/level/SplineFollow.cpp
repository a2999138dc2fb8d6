/*
 * Spawns copies of a template under this object and moves them along a spline at constant speed.
 * UpdateFollowers builds the row at the first frame and stores each copy with its distance along
 * the path. Update then advances those distances and places the copies, so it relies on the list
 * that UpdateFollowers left.
 */
#include "game/level/SplineFollow.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "game/level/Parameters.h"

ENGINE_TYPE(SplineFollow, "SplineFollow", engine::Component, FIELD(followerTemplate), FIELD(offsetRotation),
            FIELD(followersCounter), FIELD(speed), FIELD(speedMultiplier), FIELD(delay), FIELD(path));

void SplineFollow::OnFirstFrame() {
    UpdateFollowers();
    speed = Parameters::GameParameters.BalloonSpeed;
}

void SplineFollow::UpdateFollowers() {
    engine::Object& self = Owner();
    // Destroying an active child takes its active descendants with it; inactive children stay.
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        engine::Object& child = self.Child(i);
        if (child.IsActiveInHierarchy()) child.Destroy();
    }
    // Cleared before the early returns, so a rebuild that makes nothing leaves Update with nothing
    // to move.
    followers.clear();
    if (followersCounter <= 0) return;
    if (followerTemplate == nullptr) {
        engine::Log::Error("{}: followerTemplate is not set; no follower is made", Describe());
        return;
    }
    const engine::Spline* line = path.Get();
    if (line == nullptr) {
        engine::Log::Error("{}: path is not set; no follower is made", Describe());
        return;
    }
    const auto length = static_cast<float>(line->LocalLength());
    for (int32_t j = 0; j < followersCounter; ++j) {
        engine::Object& copy = engine::Spawn(followerTemplate->Root(), &self);
        // The path is divided by the count, not the count minus one, because its end wraps to its
        // start. With length 12, four followers and delay 1, they start at 1, 4, 7 and 10.
        followers.push_back({length * static_cast<float>(j) / static_cast<float>(followersCounter) + delay, &copy});
    }
}

void SplineFollow::Update() {
    const engine::Spline* line = path.Get();
    if (line == nullptr) return;
    const auto length = static_cast<float>(line->LocalLength());
    const float step = engine::Time::DeltaTime() * speed * speedMultiplier;
    const engine::Quaternion rotation = engine::Quaternion::Euler(offsetRotation);
    for (Follower& follower : followers) {
        engine::Object* object = follower.obj.Get();
        // A follower destroyed elsewhere is skipped; the others keep their distances.
        if (object == nullptr) continue;
        follower.rate += step;
        // The overshoot is kept so that the spacing holds: at length 12, a distance of 12.3
        // becomes 0.3, not 0.
        if (follower.rate > length) follower.rate -= length;
        object->SetLocalPosition(line->LocalSampleAtDistance(follower.rate).position);
        object->SetRotation(rotation);
    }
}
