// Whole levels through the real content under the runner's steering driver: the side choice,
// the scored contacts and the bar, the finish of each side, the wheel, and the world's themes.

#include "ScenarioRig.h"

#include "app/PlaySession.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "game/items/CollectibleMoney.h"
#include "game/level/EnvironmentController.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/PropController.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/CharityUIController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerReferencer.h"
#include "game/store/CharacterItemData.h"
#include "game/store/StoreManager.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

using ScenarioTests::LinesInOrder;
using ScenarioTests::Play;
using ScenarioTests::PlayResult;

namespace {

// Reads the frame number from the "[123]" stamp that opens the formatted log line, so "[742] run:
// ..." gives 742. A line without a stamp gives `fallback`.
int64_t FrameOf(const engine::LogEntry& entry, int64_t fallback) {
    // Static, so the expression is compiled once although this runs for each matching log entry.
    static const std::regex stamp(R"(^\[(\d+)\])");
    std::smatch match;
    const std::string line = engine::Log::Line(entry);
    return std::regex_search(line, match, stamp) ? std::stoll(match[1].str()) : fallback;
}

// The log lines matching `pattern`, with their frames.
std::vector<std::pair<int64_t, std::smatch>> Matches(const PlayResult& result, const std::string& pattern) {
    // Patterns are tried on the bare message, without the frame stamp, which is why callers can
    // anchor them with "^run:". The frame is read separately by FrameOf and is -1 for an unstamped
    // entry. Results keep the order of the log.
    const std::regex compiled(pattern);
    std::vector<std::pair<int64_t, std::smatch>> found;
    static std::vector<std::string> keep;
    for (const engine::LogEntry& entry : result.log) {
        keep.push_back(entry.message);
        std::smatch match;
        if (std::regex_search(keep.back(), match, compiled)) found.emplace_back(FrameOf(entry, -1), match);
    }
    return found;
}

// What one run showed, sampled after every frame.
struct Watched {
    // Counts the hook's calls from 1. The tests compare it with the frame stamps of the log, so it
    // has to advance once per frame and before anything else is sampled.
    int64_t frame = 0;
    std::vector<int64_t> barShownFrames;
    int64_t finishRoadFrame = -1; // first frame with the finish road started
    bool moneyChecked = false;
    // Counted once, in the frame after the finish road starts. The totals include hidden money, so
    // shown against total tells whether a whole side is visible.
    int moneyGood = 0, moneyBad = 0, moneyShownGood = 0, moneyShownBad = 0;
    // Latched: one frame with the gate open is enough, whatever later frames show.
    bool gateOpenedAtEnd = false;
    // This and `chests` are filled by game events as they are raised, not by the sampling after
    // each frame.
    std::vector<int32_t> goldMultiplied;
    std::vector<bool> chests;
};

// The run's score as rebuilt from the log by Score, independent of the game objects, which may be
// gone once the run is over.
struct Scored {
    int32_t total = 0;
    int32_t finishPoints = 0;
    std::string finishSide;
    std::vector<std::string> tiers; // "Neutral -> Angel", ...
    int contacts = 0;
};

// The goodness lines add up to each running total and to the finish road's points.
Scored Score(const PlayResult& result) {
    Scored scored;
    for (const auto& [frame, match] : Matches(result, R"(^run: goodness ([+-]\d+) = (-?\d+))")) {
        // Each line carries its change and the game's own running total. After "+1 = 1" and "+5 =
        // 6" the sum here is 6 and must equal the second number. A contact that changed the points
        // without a line would show up at the next one. std::stoi accepts the leading plus sign.
        scored.total += std::stoi(match[1].str());
        EXPECT_EQ(scored.total, std::stoi(match[2].str())) << "at frame " << frame;
        ++scored.contacts;
    }
    // Tier changes keep their log order, so a test can compare the whole path of a run and not
    // just its end.
    for (const auto& [frame, match] : Matches(result, R"(^run: tier (\w+ -> \w+))")) scored.tiers.push_back(match[1].str());
    const auto finish = Matches(result, R"(^run: finish road, (-?\d+) points, (\w+) finish)");
    // Without a finish line the points stay 0 and the side stays empty, so the caller's comparison
    // of the side fails instead of this reading a match that does not exist.
    if (!finish.empty()) {
        scored.finishPoints = std::stoi(finish.front().second[1].str());
        scored.finishSide = finish.front().second[2].str();
    }
    return scored;
}

// Plays a run with `watched` filled from two sources: the event handlers, and a hook that looks up
// the scene objects anew in each frame. Nothing found is kept between frames, since a level change
// can replace the objects.
PlayResult PlayWatched(const std::vector<std::string>& arguments, Watched& watched) {
    engine::EventToken gold = GoldCollector::GoldMultiplied.Add([&](int32_t x) { watched.goldMultiplied.push_back(x); });
    engine::EventToken chest = FinishController::chestOpened.Add([&](bool angel) { watched.chests.push_back(angel); });
    PlayResult result = Play(arguments, [&](App::PlaySession&) {
        ++watched.frame;
        const PlayerController* player = engine::FindFirst<PlayerController>();
        // Inactive objects are included so the bar is found whatever its state; IsShown alone
        // decides whether the frame counts.
        if (const CharityUIController* bar = engine::FindFirst<CharityUIController>(engine::Include::Inactive);
            bar != nullptr && bar->IsShown())
            watched.barShownFrames.push_back(watched.frame);
        // The test for a negative value keeps the first frame only; the -1 it starts from also
        // means that the finish road never began.
        if (player != nullptr && player->IsFinishRoadStarted() && watched.finishRoadFrame < 0) {
            watched.finishRoadFrame = watched.frame;
        }
        // The frame after the finish starts: the money of the chosen side shows, the other not.
        if (!watched.moneyChecked && watched.finishRoadFrame >= 0 && watched.frame == watched.finishRoadFrame + 1) {
            watched.moneyChecked = true;
            // Hidden pieces have to be counted as well, otherwise the totals would only ever equal
            // what is shown.
            for (Game::CollectibleMoney* money : engine::FindAll<Game::CollectibleMoney>(engine::Include::Inactive)) {
                const engine::MeshRenderer* renderer = money->meshRenderer.Get();
                // Visibility is judged by the renderer's enabled flag; a piece with no renderer
                // counts as hidden.
                const bool shown = renderer != nullptr && renderer->IsEnabled();
                (money->isGood ? watched.moneyGood : watched.moneyBad)++;
                if (shown) (money->isGood ? watched.moneyShownGood : watched.moneyShownBad)++;
            }
        }
        if (const FinishController* finish = engine::FindFirst<FinishController>())
            watched.gateOpenedAtEnd = watched.gateOpenedAtEnd || finish->IsGateOpened();
    });
    // The events are static and outlive this call, while the handlers hold a reference to
    // `watched`. Both must be removed before returning, or a later run would write into a dead
    // object.
    GoldCollector::GoldMultiplied.Remove(gold);
    FinishController::chestOpened.Remove(chest);
    return result;
}

// No --side is given, so this also pins down that the driver takes the angel side by default.
TEST(TrackScenario, AngelRunOfAnOrderedLevel) {
    Watched watched;
    const PlayResult result = PlayWatched({"--level", "5"}, watched);
    ASSERT_EQ(result.exitCode, 0) << result.Lines();
    EXPECT_TRUE(result.Noisy().empty()) << result.Lines();

    // No swap; the hook runs once, in the frame of the wall contact, every feature off.
    const auto wall = Matches(result, R"(^run: side angel \(wall\), no swap)");
    ASSERT_EQ(wall.size(), 1u) << result.Lines();
    EXPECT_EQ(Matches(result, "^SwapWall: side angel, no swap").size(), 1u);
    EXPECT_TRUE(Matches(result, "^SwapWall: swapp").empty());
    // The two captures are the side, fixed in the pattern, and the feature's text before " at
    // <seconds> s". Exactly eight such lines are expected, so a hook that ran twice would give
    // sixteen and fail.
    const auto hook = Matches(result, R"(^SwapWall: level-choice hook \(angel\): (.*) at [0-9.]+ s$)");
    ASSERT_EQ(hook.size(), 8u) << result.Lines("SwapWall");
    for (const auto& [frame, match] : hook) {
        // An equal frame stamp ties every feature line to the wall contact itself, not to a later
        // frame.
        EXPECT_EQ(frame, wall.front().first) << match[0].str();
        const std::string what = match[1].str();
        EXPECT_TRUE(what.ends_with(" off") || what.ends_with(" candidates")) << what;
    }
    // The order matters here, not just the presence: the wall handling and its hook come before
    // the run's own side line, and points are scored only after that.
    EXPECT_TRUE(LinesInOrder(result.transcript, {"SwapWall: side angel, no swap", "hook \\(angel\\): magnet off",
                                                 "hook \\(angel\\): stickers off", "run: side angel \\(wall\\)",
                                                 "run: goodness"}));

    // The totals add up and the tiers follow them.
    const Scored scored = Score(result);
    // With no contacts the totals below would agree as 0 and 0, so at least one is required first.
    EXPECT_GT(scored.contacts, 0);
    EXPECT_EQ(scored.finishPoints, scored.total);
    EXPECT_EQ(scored.finishSide, "angel");
    // The comparison covers the complete list: a drop back to Neutral and a second rise would add
    // entries and fail.
    EXPECT_EQ(scored.tiers, (std::vector<std::string>{"Neutral -> Angel"}));

    // The bar is hidden before the wall, shown from the wall and hidden on the finish road.
    ASSERT_FALSE(watched.barShownFrames.empty());
    // Rules out the -1 of a finish road that never started, which would make the comparisons below
    // meaningless.
    ASSERT_GE(watched.finishRoadFrame, 0);
    // The first shown frame may be that of the contact itself, hence "greater or equal". The last
    // one has to come strictly before the finish road's first frame.
    EXPECT_GE(watched.barShownFrames.front(), wall.front().first);
    EXPECT_LT(watched.barShownFrames.back(), watched.finishRoadFrame);

    // Money on the angel road only; the door opens; the first money gate multiplies the coins.
    ASSERT_TRUE(watched.moneyChecked);
    // Both sides must have money in the level; with none, "all shown" and "none shown" would hold
    // for an empty set.
    EXPECT_GT(watched.moneyGood, 0);
    EXPECT_GT(watched.moneyBad, 0);
    EXPECT_EQ(watched.moneyShownGood, watched.moneyGood);
    EXPECT_EQ(watched.moneyShownBad, 0);
    EXPECT_TRUE(watched.gateOpenedAtEnd);
    EXPECT_FALSE(watched.goldMultiplied.empty());

    // With wings, the landing at 0.9 or more of the fly road opens the angel chest once.
    const auto landed = Matches(result, R"(^run: landed at ([0-9.]+) of the fly road on x\d+, chest opened)");
    // One match means one landing. The ratio is captured from the line and checked below, and the
    // chest event must have been raised exactly once, with true for the angel side.
    ASSERT_EQ(landed.size(), 1u) << result.Lines();
    EXPECT_GE(std::stod(landed.front().second[1].str()), 0.9);
    EXPECT_EQ(watched.chests, (std::vector<bool>{true}));
    // The money gates pay on the walk road, the landed slot after the glide.
    EXPECT_TRUE(LinesInOrder(result.transcript, {"run: money gate x", "run: glide at", "run: landed at", "run: chart slot x"}));
}

TEST(TrackScenario, DevilRunMirrorsTheAngelRun) {
    // The same level is played once for each side, so that every difference between the results
    // comes from the side taken.
    Watched angelWatched, devilWatched;
    const PlayResult angel = PlayWatched({"--level", "5"}, angelWatched);
    const PlayResult devil = PlayWatched({"--level", "5", "--side", "devil"}, devilWatched);
    ASSERT_EQ(devil.exitCode, 0) << devil.Lines();
    EXPECT_TRUE(devil.Noisy().empty()) << devil.Lines();

    // Every registered item and geyser is replaced, then the hook runs.
    const auto swapping = Matches(devil, R"(^SwapWall: side devil, swapping (\d+) items and (\d+) geysers)");
    // The swap is logged twice, when it is announced and when it is done, with the counts in each.
    // Equal counts show that nothing announced was left out.
    const auto swapped = Matches(devil, R"(^SwapWall: swapped (\d+) items and (\d+) geysers)");
    ASSERT_EQ(swapping.size(), 1u) << devil.Lines("SwapWall");
    ASSERT_EQ(swapped.size(), 1u) << devil.Lines("SwapWall");
    EXPECT_GT(std::stoi(swapping.front().second[1].str()), 0);
    EXPECT_EQ(swapped.front().second[1].str(), swapping.front().second[1].str());
    EXPECT_EQ(swapped.front().second[2].str(), swapping.front().second[2].str());
    // The run's side line falls between the announcement and the end of the swap, and the hook
    // follows the finished swap.
    EXPECT_TRUE(LinesInOrder(devil.transcript, {"SwapWall: side devil, swapping", "run: side devil \\(wall\\), swapping",
                                                "SwapWall: swapped", "hook \\(devil\\): magnet off"}));

    // The same contacts with the opposite sign, and the mirrored tiers.
    const Scored a = Score(angel), d = Score(devil);
    // The contact count is compared as well as the sum, because different contacts could add up to
    // the same number. If the angel run ends at 40, the devil run must end at -40 with equally
    // many contacts.
    EXPECT_EQ(d.contacts, a.contacts);
    EXPECT_EQ(d.total, -a.total);
    EXPECT_EQ(d.finishPoints, d.total);
    EXPECT_EQ(d.finishSide, "devil");
    EXPECT_EQ(d.tiers, (std::vector<std::string>{"Neutral -> Devil"}));

    // The devil road's money, the door and the devil chest.
    ASSERT_TRUE(devilWatched.moneyChecked);
    EXPECT_EQ(devilWatched.moneyShownBad, devilWatched.moneyBad);
    EXPECT_EQ(devilWatched.moneyShownGood, 0);
    EXPECT_TRUE(devilWatched.gateOpenedAtEnd);
    EXPECT_FALSE(devilWatched.goldMultiplied.empty());
    // The event passes whether the chest is the angel's, so a single false is one devil chest and
    // no other.
    EXPECT_EQ(devilWatched.chests, (std::vector<bool>{false}));
}

// The wheel level: the player's forward position around the wheel's video.
struct WheelWatch {
    // Appended in frame order, which FramesToWalkOn relies on. Frames without a player leave a gap
    // instead of a made-up position.
    std::vector<std::pair<int64_t, float>> z; // frame, player z
    int characters = 0, noReward = 0, done = 0;
};

// Plays level 10 and records the wheel's events and the player's position. `rewarded` sets the
// outcome of the video; an empty string leaves the option out, so the runner's default applies.
PlayResult PlayWheel(const std::string& rewarded, WheelWatch& watch) {
    engine::EventToken character = WheelOfFortune::WheelCharacter.Add([&] { ++watch.characters; });
    engine::EventToken none = WheelOfFortune::WheelNoReward.Add([&] { ++watch.noReward; });
    engine::EventToken done = WheelOfFortune::WheelRewardedDone.Add([&](engine::Object*) { ++watch.done; });
    int64_t frame = 0;
    std::vector<std::string> arguments{"--level", "10"};
    if (!rewarded.empty()) arguments.insert(arguments.end(), {"--rewarded", rewarded});
    PlayResult result = Play(arguments, [&](App::PlaySession&) {
        ++frame;
        if (const PlayerController* player = engine::FindFirst<PlayerController>())
            watch.z.emplace_back(frame, player->Owner().Position().z);
    });
    // The handlers refer to `watch`, which belongs to the caller, so they may not stay registered
    // after the run.
    WheelOfFortune::WheelCharacter.Remove(character);
    WheelOfFortune::WheelNoReward.Remove(none);
    WheelOfFortune::WheelRewardedDone.Remove(done);
    return result;
}

// Frames from the video's result until the character moves forward again.
int64_t FramesToWalkOn(const PlayResult& result, const WheelWatch& watch) {
    // The first rewarded result in the log is the starting point. Without one the answer is -1,
    // the same as for a character that never moves on; callers check a lower bound, so both cases
    // fail there.
    const auto ad = Matches(result, R"("ad":"rewarded".*"result":")");
    if (ad.empty()) return -1;
    const int64_t at = ad.front().first;
    float before = 0;
    for (const auto& [frame, z] : watch.z) {
        // The position in the result's own frame is the reference. With z at 52.0 in frame 900,
        // the first later frame beyond 52.001 ends the wait: frame 901 gives 1. The 0.001 keeps
        // rounding from passing as a step.
        if (frame == at) before = z;
        if (frame > at && z > before + 1e-3f) return frame - at;
    }
    return -1;
}

TEST(TrackScenario, WheelVideoSpinsThenTheCharacterWalksOn) {
    WheelWatch watch;
    const PlayResult result = PlayWheel("", watch);
    ASSERT_EQ(result.exitCode, 0) << result.Lines();
    // A watched video must end in the rewarded event once and must not raise the no-reward event
    // as well.
    EXPECT_EQ(watch.done, 1);
    EXPECT_EQ(watch.noReward, 0);
    // The default seed lands on the pet slot: the pet comes 3 s after the spin starts.
    EXPECT_TRUE(LinesInOrder(result.transcript, {"\"result\":\"watched\"", "-> 'WheelCamera'", "wheel prize: pet",
                                                 "'WheelCamera' ->"}));
    // The pet's 2.5 s walk-on delay after the prize, which follows the 3 s spin.
    const int64_t frames = FramesToWalkOn(result, watch);
    // 3 s of spin and 2.5 s of delay make 5.5 s, or 330 frames at 60 a second. The bounds of 300
    // and 360 leave half a second either way.
    EXPECT_GE(frames, 5 * 60) << frames;
    EXPECT_LE(frames, 6 * 60) << frames;
}

TEST(TrackScenario, AWonCharacterIsWornAtOnceAndKeepsTheRunsPoints) {
    // With this seed the watched video spins the wheel onto its character slot.
    struct Prize {
        // Stays -1 until the character prize is won, and so also tells the hook whether there is
        // anything to wait for.
        int64_t frame = -1;
        int32_t total = 0;
        std::string worn, selected;
        int32_t laterTotal = 0;
        PlayerType laterTier = PlayerType::Neutral, expectedTier = PlayerType::Neutral;
    } prize;
    int64_t frame = 0;
    // Names the object that carries the PlayerReferencer at the moment of the call. It is looked
    // up each time because the prize replaces the character.
    const auto worn = [] {
        const PlayerReferencer* character = engine::FindFirst<PlayerReferencer>();
        return character != nullptr ? character->Owner().Name() : std::string();
    };
    // Samples inside the event, so the new character must already be worn and selected when the
    // handlers run. `frame` still holds the count of the hook's previous call, as the hook
    // advances it after the frame.
    engine::EventToken won = WheelOfFortune::WheelCharacter.Add([&] {
        prize.frame = frame;
        prize.total = engine::FindFirst<GoodnessController>()->charityPoint;
        prize.worn = worn();
        const auto* selected = StoreManager::instance->GetSelectedItem<Store::Scripts::CharacterItemData>();
        prize.selected = selected != nullptr ? selected->gameObjectName : "";
    });
    const PlayResult result = Play({"--level", "10", "--seed", "2"}, [&](App::PlaySession&) {
        ++frame;
        // True for one frame only: a prize noted at 600 is looked at again at 620. The wait shows
        // that the points and the tier last beyond the moment of the change.
        if (prize.frame < 0 || frame != prize.frame + 20) return; // a third of a second later
        const PlayerReferencer* character = engine::FindFirst<PlayerReferencer>();
        prize.laterTotal = engine::FindFirst<GoodnessController>()->charityPoint;
        prize.laterTier = character->playerOutfitController->ActivePlayerType();
        // The tier belonging to the points is asked of the same outfit controller, so the test
        // needs no thresholds of its own.
        prize.expectedTier = character->playerOutfitController->GetPlayerType(prize.laterTotal);
    });
    WheelOfFortune::WheelCharacter.Remove(won);
    ASSERT_EQ(result.exitCode, 0) << result.Lines();
    ASSERT_GE(prize.frame, 0) << "no character prize";
    // The store holds several locked characters: whichever is drawn is worn at once.
    EXPECT_FALSE(prize.worn.empty());
    EXPECT_NE(prize.worn, "DefaultCharacter");
    // The store's selection and the character in the scene are separate states; both must have
    // changed to the same one.
    EXPECT_EQ(prize.selected, prize.worn);
    // Points above zero are needed for the next check to mean anything: a total reset to 0 would
    // otherwise equal a total that was 0 all along.
    EXPECT_GT(prize.total, 0);
    EXPECT_EQ(prize.laterTotal, prize.total);
    EXPECT_EQ(prize.laterTier, prize.expectedTier);
    // Neutral is also the starting value of both tier fields, so this fails when the later sample
    // was never taken, where the comparison above would pass.
    EXPECT_NE(prize.laterTier, PlayerType::Neutral);
}

TEST(TrackScenario, WheelWithoutACompletedVideoWalksOnAtOnce) {
    // In both cases no reward is earned, so the run must raise the no-reward event once and
    // neither of the others.
    for (const std::string rewarded : {"declined", "unavailable"}) {
        SCOPED_TRACE(rewarded);
        WheelWatch watch;
        const PlayResult result = PlayWheel(rewarded, watch);
        ASSERT_EQ(result.exitCode, 0) << result.Lines();
        EXPECT_EQ(watch.done, 0);
        EXPECT_EQ(watch.characters, 0);
        EXPECT_EQ(watch.noReward, 1);
        // The camera's name appears in the transcript when the view moves to the wheel; its
        // absence shows that no spin was staged.
        EXPECT_EQ(result.transcript.find("WheelCamera"), std::string::npos);
        if (rewarded == "declined") {
            const int64_t frames = FramesToWalkOn(result, watch);
            // At least 1 also excludes the -1 of FramesToWalkOn. At most 2 frames leaves no room
            // for a spin or a delay.
            EXPECT_GE(frames, 1);
            EXPECT_LE(frames, 2) << frames;
        }
    }
}

TEST(TrackScenario, ThemesAndColoursAcrossAThemeBoundary) {
    struct Build {
        // One entry for each level built during the run, in order. Level, theme and fog are taken
        // when the build is first seen; props and boxes follow once the generation is over.
        int32_t level = 0, theme = 0;
        bool fogNeutral = false;
        std::vector<engine::Ref<engine::Object>> props;
        // Bounds are copied while the props exist, because they are compared after the run, when
        // the references no longer lead anywhere.
        std::vector<engine::Bounds> boxes;
    };
    std::vector<Build> builds;
    bool sideFogSeen = false;
    // The finish look, sampled in real time from the first frame of each finish road.
    struct FinishLook {
        double startedAt = -1;
        // Starts true and is cleared by the first frame that shows another sky, so one early
        // change is enough to fail.
        bool sideBefore = true;   // still the angel side's sky until 1.5 s
        int sampledAfter = 0;     // frames from 2.5 s on
        int finishAfter = 0;      // of which show the finish sky, water and fog
    };
    std::vector<FinishLook> finishes;
    // This pointer and `lastBuilt` are only compared, to notice a new player or level; they are
    // never followed, as their objects may be gone.
    const PlayerController* finishingPlayer = nullptr;
    const LevelManager* lastBuilt = nullptr;
    int sinceBuild = 0;
    const PlayResult result = Play({"--level", "3", "--runs", "2"}, [&](App::PlaySession& session) {
        LevelController* levels = session.Transcript().Levels();
        PropController* props = engine::FindFirst<PropController>();
        EnvironmentController* environment = engine::FindFirst<EnvironmentController>();
        // Until all three exist there is nothing to compare. Such frames do not advance
        // `sinceBuild` either.
        if (levels == nullptr || props == nullptr || environment == nullptr) return;
        ++sinceBuild;
        // The previous build's props are gone by the frame after the next build.
        if (sinceBuild == 2 && builds.size() > 1) {
            for (const engine::Ref<engine::Object>& prop : builds[builds.size() - 2].props) {
                EXPECT_EQ(prop.Get(), nullptr) << "a prop of level " << builds[builds.size() - 2].level;
            }
        }
        // A build is recognised by a change of the active level object, so the same level built
        // again would count as a new entry.
        if (levels->activeLevel.Get() != nullptr && levels->activeLevel.Get() != lastBuilt) {
            lastBuilt = levels->activeLevel.Get();
            sinceBuild = 0;
            builds.push_back({levels->levelCount, props->CurrentTheme(),
                              engine::RenderSettings::FogColor() == environment->FogNeutral(), {}, {}});
        }
        // Props are not ready when the level appears, so they are taken in the first frame after
        // generation ends. The check for an empty list keeps this to one time per build.
        if (!builds.empty() && !props->IsGenerating() && builds.back().props.empty()) {
            builds.back().props = props->CurrentProps();
            for (const engine::Ref<engine::Object>& prop : builds.back().props)
                if (const engine::Renderer* renderer = prop->GetComponentInChildren<engine::Renderer>())
                    builds.back().boxes.push_back(renderer->WorldBounds());
        }
        const PlayerController* player = engine::FindFirst<PlayerController>();
        const engine::Material* sky = engine::RenderSettings::Skybox();
        engine::Renderer* water = environment->waterRenderer.Get();
        // Slot 0 holds the neutral colours, slot 1 the angel side's and Finish those of the finish
        // road. The colours are compared exactly, so a blend still under way matches none of its
        // ends.
        const bool neutralSky = sky != nullptr && sky->GetColor(EnvironmentController::Skycolor) ==
                                                      environment->SlotColor(EnvironmentController::Skycolor, 0);
        const bool neutralWater = water != nullptr && water->GetMaterial() != nullptr &&
                                  water->GetMaterial()->GetColor(EnvironmentController::Color) ==
                                      environment->SlotColor(EnvironmentController::Color, 0);
        // Only the frame that saw the build is checked: the sky and water must already be neutral
        // then, with nothing left over from the previous level's finish.
        if (sinceBuild == 0) {
            EXPECT_TRUE(neutralSky) << "the sky at the build of level " << levels->levelCount;
            EXPECT_TRUE(neutralWater) << "the water at the build of level " << levels->levelCount;
        }
        // Fog and sky must show the angel colours in the same frame, and before the finish road,
        // so the later finish look cannot count for it.
        if (player != nullptr && player->IsFinishRoadStarted() == false &&
            engine::RenderSettings::FogColor() == environment->FogAngel() &&
            sky->GetColor(EnvironmentController::Skycolor) == environment->SlotColor(EnvironmentController::Skycolor, 1))
            sideFogSeen = true;
        // A new look begins once per player, in the first frame of its finish road; the remaining
        // fields keep their defaults.
        if (player != nullptr && player->IsFinishRoadStarted() && player != finishingPlayer) {
            finishingPlayer = player;
            finishes.push_back({engine::Time::UnscaledTimeAsDouble()});
        }
        // Sampling ends when another player takes over, so the next level's colours do not count
        // towards this finish.
        if (!finishes.empty() && player == finishingPlayer) {
            FinishLook& look = finishes.back();
            const double since = engine::Time::UnscaledTimeAsDouble() - look.startedAt;
            const bool finishSky = sky->GetColor(EnvironmentController::Skycolor) ==
                                   environment->SlotColor(EnvironmentController::Skycolor, EnvironmentController::Finish);
            const bool finishWater = water->GetMaterial()->GetColor(EnvironmentController::Color) ==
                                     environment->SlotColor(EnvironmentController::Color, EnvironmentController::Finish);
            const bool sideSky = sky->GetColor(EnvironmentController::Skycolor) ==
                                 environment->SlotColor(EnvironmentController::Skycolor, 1);
            // The change is due at 1.5 s; stopping at 1.45 s leaves 0.05 s for the frame in which
            // it falls.
            if (since < 1.45 && !sideSky) look.sideBefore = false;
            // 1.5 s of waiting and 1 s of blending end at 2.5 s, plus the same 0.05 s. From there
            // to 4 s each frame must show the finished look.
            if (since > 2.55 && since < 4) {
                ++look.sampledAfter;
                // Adds 1 only if sky, water and fog all match, so the two counts are equal at the
                // end only if no sampled frame missed one of them.
                look.finishAfter += finishSky && finishWater && engine::RenderSettings::FogColor() == environment->finishFogColor;
            }
        }
    });
    ASSERT_EQ(result.exitCode, 0) << result.Lines();
    EXPECT_TRUE(result.Noisy().empty()) << result.Lines();
    // The entries 0 and 1 are read below. More than two are allowed, since a further level may be
    // built after the second run.
    ASSERT_GE(builds.size(), 2u);
    EXPECT_EQ(builds[0].level, 3);
    EXPECT_EQ(builds[1].level, 4);
    // The two levels have different themes, so the run does cross a boundary and the checks on old
    // props cover a change of theme.
    EXPECT_EQ(builds[0].theme, 0);
    EXPECT_EQ(builds[1].theme, 1);
    for (const Build& build : builds) EXPECT_TRUE(build.fogNeutral) << "level " << build.level;
    EXPECT_TRUE(sideFogSeen);
    ASSERT_EQ(finishes.size(), 2u);
    for (const FinishLook& look : finishes) {
        EXPECT_TRUE(look.sideBefore) << "the finish look came before 1.5 s";
        // Without samples both counts would be 0 and the equality below would hold for nothing.
        EXPECT_GT(look.sampledAfter, 0);
        EXPECT_EQ(look.finishAfter, look.sampledAfter) << "the finish look after 1.5 s and its 1 s blend";
    }
    // Level 4's props stand apart.
    ASSERT_FALSE(builds[1].props.empty());
    const std::vector<engine::Bounds>& boxes = builds[1].boxes;
    // A prop without a renderer adds no box; equal sizes ensure that none escapes the overlap
    // check.
    EXPECT_EQ(boxes.size(), builds[1].props.size());
    // Starting j after i takes each pair once and never compares a box with itself.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " and " << j;
}

TEST(TrackScenario, FrenchShowsTheUpperCasedTierNames) {
    // Maps each text the bar has shown to its number of frames, so short-lived tier names are
    // caught as well as the last one.
    std::map<std::string, int> labels;
    const PlayResult result = Play({"--language", "French"}, [&](App::PlaySession&) {
        const CharityUIController* bar = engine::FindFirst<CharityUIController>(engine::Include::Inactive);
        if (bar == nullptr || !bar->IsShown() || bar->text.Get() == nullptr) return;
        ++labels[bar->text->Text()];
    });
    ASSERT_EQ(result.exitCode, 0) << result.Lines();
    // Collects the labels for the failure messages, as the map itself is not printed there.
    std::string seen;
    for (const auto& [label, frames] : labels) seen += "'" + label + "' ";
    // Level 1 goes from Neutral through Decent to Good.
    EXPECT_TRUE(labels.contains("DÉCENT")) << seen;
    EXPECT_TRUE(labels.contains("GENTIL")) << seen;
    // Every label is checked, not just the two named above. The range covers the unaccented
    // letters; the accented capital is covered by the exact match on the first name.
    for (const auto& [label, frames] : labels) EXPECT_FALSE(std::regex_search(label, std::regex("[a-z]"))) << label;
}

} // namespace
