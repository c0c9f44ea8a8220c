/*
 * Runs a small doll of three bones through playback, posing, skins, drawing and loading. The
 * fixture writes the doll's JSON, atlas and picture into a fresh resource folder, creates the
 * skeleton from them and hooks up listeners that note what fires. A test then starts animations,
 * runs a frame of a chosen length and compares the notes in order, or reads bones, slots and draw
 * items directly. Reading the notes or the log also empties them, so a check sees what came since
 * the last reading. The tests on damage change copies of the same two texts and compare log lines,
 * draw items and lengths with what the intact doll gives.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/DrawList.h"
#include "engine/ResourceTest.h"
#include "engine/Texture.h"

namespace qm {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kAtlas = R"(
doll.png
size: 16,8
format: RGBA8888
plain
  rotate: false
  xy: 0, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
turned
  rotate: true
  xy: 8, 0
  size: 2, 4
  orig: 4, 8
  offset: 2, 0
)";

// In the setup pose the arm stands at 10 and doubles x, so the hand is at 10 + 2 * 5 = 20 in the
// world. Translate keys add to the setup position, scale keys multiply the setup scale. Only
// winter and summer hold a "hat", and "glow" starts with nothing, so an untouched doll draws just
// its body. The damage cases search this text for the phrase they replace, so an edit here can
// move or break them.
constexpr std::string_view kJson = R"({
"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "scaleX": 2},
          {"name": "hand", "parent": "arm", "x": 5}],
"slots": [{"name": "body", "bone": "root", "attachment": "plain"}, {"name": "hat", "bone": "hand", "attachment": "hat"},
          {"name": "glow", "bone": "root", "additive": true}],
"skins": {"winter": {"hat": {"hat": {"path": "plain", "width": 6, "height": 6}}},
          "default": {"body": {"plain": {"width": 20, "height": 40, "x": 5}},
                      "glow": {"turned": {"width": 40, "height": 80, "color": "ff0000ff"}}},
          "summer": {"hat": {"hat": {"path": "plain", "width": 9, "height": 9}}}},
"events": {"first": {}, "hold": {}, "last": {}},
"animations": {
  "in": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "x": 100}]}}},
  "out": {"bones": {"arm": {"translate": [{"time": 0.5, "y": 7}, {"time": 1, "y": 7}]}}},
  "still": {},
  "beat": {"events": [{"time": 0, "name": "first"}, {"time": 0.5, "name": "hold"}, {"time": 1, "name": "last"}]},
  "curves": {"bones": {"hand": {"translate": [{"time": 0, "curve": "stepped"}, {"time": 1, "x": 8}],
                                "rotate": [{"time": 0, "angle": 350}, {"time": 1, "angle": 30}]},
                       "arm": {"scale": [{"time": 0, "curve": [0.42, 0, 1, 1]}, {"time": 1, "x": 2}]}},
             "slots": {"body": {"color": [{"time": 0, "color": "ffffff33"}, {"time": 1, "color": "ffffffff"}]}}},
  "shine": {"slots": {"glow": {"attachment": [{"time": 0.25, "name": "turned"}, {"time": 1, "name": null}]}},
            "drawOrder": [{"time": 0.25, "offsets": [{"slot": "glow", "offset": -2}]}]}
}})";

class SkeletonTest : public ResourceTest {
protected:
    // The base constructor has already set the resource root, so the files land where create looks
    // for them, and they must be written before it runs. The picture is opaque white at four bytes
    // a pixel, and its 16 x 8 matches the atlas. The listeners are hooked up before anything
    // plays, so no start is missed.
    SkeletonTest() {
        write("doll.json", kJson);
        write("doll.atlas", kAtlas);
        Image{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255)}.savePng(pathOf("doll.png"));
        doll = scene().add(Skeleton::create("doll"));
        doll->onStart(notingTrack("start"));
        doll->onComplete(notingTrack("complete"));
        doll->onEnd(notingTrack("end"));
        doll->onEvent([this](int, const std::string& event) { note(event); });
    }

    // The name is looked up when the listener fires, not when it is made. A note such as "end:in"
    // therefore also shows that the track still holds the animation while its end is being told.
    Skeleton::TrackListener notingTrack(const std::string& what) {
        return [this, what](int track) { note(what + ":" + std::string(doll->animationOn(track))); };
    }
    // Runs one frame of this length, not many short ones, so a single step may cross several keys,
    // laps or ends, and their notes show the order in which they were told.
    std::string after(float seconds) {
        Director::runFrame(seconds);
        return happened();
    }
    // Visits the skeleton directly, without running a frame: no animation moves on, and a skeleton
    // outside any scene can be drawn as well.
    static std::vector<DrawList::Item> drawn(Skeleton* skeleton) {
        DrawList list;
        skeleton->visit(list, {});
        return list.items();
    }

    // The scene keeps the doll alive, this pointer does not. Tests that let the doll go watch it
    // through a Weak.
    Skeleton* doll = nullptr;
};

TEST_F(SkeletonTest, CompletesOnItsLastFrameAndEndsOnTheNextEvenWhenHidden) {
    doll->setVisible(false);
    EXPECT_EQ(doll->play(22, "in"), 1);
    // The sixtieth frame is the one that reaches the length of 1, so after 59 only the start has
    // been noted.
    frames(59);
    EXPECT_EQ(happened(), "start:in");
    EXPECT_EQ(after(kFrame), "complete:in");
    EXPECT_TRUE(doll->isPlaying("in"));
    EXPECT_EQ(after(kFrame), "end:in");
    EXPECT_EQ(doll->track(22), nullptr);
    EXPECT_EQ(after(5), "");
    // An ended track leaves the pose as its last key set it: 10 + 100.
    EXPECT_EQ(doll->bone("arm").x, 110);
}

TEST_F(SkeletonTest, ALoopFiresEachKeyAndCompletesOncePerLap) {
    doll->play(0, "beat", true);
    EXPECT_EQ(after(0.125f), "start:beat first");
    // The step runs from 0.125 to 2.125 and so crosses the lap ends at 1 and 2. The key at 1 fires
    // before its lap completes, and the key at 0 opens the next lap.
    EXPECT_EQ(after(2), "hold last complete:beat first hold last complete:beat first");
    doll->play(0, "still", true);
    // "still" has no length, so laps cannot be counted from the time passed; it completes once
    // instead of without end.
    EXPECT_EQ(after(1), "start:still complete:still");
}

TEST_F(SkeletonTest, AQueuedAnimationWaitsForTheEndAndGetsTheTimeSinceItWasDue) {
    doll->queue(0, "in");
    doll->queue(0, "out");
    doll->queue(0, "still");
    EXPECT_EQ(after(1.25f), "start:in complete:in");
    // Complete and end come in separate frames, but no time is lost between them: 1.5 seconds have
    // passed, "in" was due to end at 1, and "out" starts with the remaining 0.5.
    EXPECT_EQ(after(0.25f), "end:in start:out");
    EXPECT_EQ(doll->timeOn(0), 0.5f);

    doll->play(0, "in", true);
    EXPECT_EQ(after(1.5f), "start:in complete:in") << "the replaced one fires nothing";
    EXPECT_EQ(after(0.125f), "") << "and its queue is gone";
    doll->queue(0, "out");
    EXPECT_EQ(after(0.125f), "start:out") << "a loop has no end";
}

TEST_F(SkeletonTest, FreezingAtAnEventHoldsEverythingAfterIt) {
    doll->onEvent([this](int track, const std::string& event) {
        note(event);
        // Scale 0 must take effect in the middle of the step. The track stops at the key's own
        // time of 0.5, and the other 2.5 seconds of the frame are dropped, so "last" stays silent.
        // At scale 2 a frame of 0.25 then covers exactly the missing 0.5.
        if (event == "hold") doll->setTimeScale(track, 0);
    });
    doll->play(0, "beat");
    doll->queue(0, "in");
    EXPECT_EQ(after(3), "start:beat first hold");
    EXPECT_EQ(after(3), "");
    doll->setTimeScale(0, 2);
    EXPECT_EQ(after(0.25f), "last complete:beat");
    EXPECT_EQ(after(0.25f), "end:beat start:in");
    // The scale of 2 went with "beat"; had it passed to the queued animation, this would be 0.5.
    EXPECT_EQ(doll->timeOn(0), 0.25f);
}

TEST_F(SkeletonTest, ListenersMayChangeTracksReplaceThemselvesAndRemoveTheNode) {
    // The listener replaces itself first and reads its captured name last, so the running function
    // has to outlive its replacement. Forty characters exceed the short-string storage of the
    // common standard libraries, so the text lies on the heap and would be freed along with a
    // closure destroyed too early.
    doll->onComplete([this, name = std::string(40, 'x')](int track) {
        doll->onComplete(nullptr);
        doll->play(track, "out");
        doll->play(40, "still");
        note(name.substr(0, 1));
    });
    doll->play(0, "in");
    EXPECT_EQ(after(1), "start:in start:out start:still x");
    doll->clearTrack(40);
    EXPECT_EQ(after(1), "");

    doll->onEnd([this](int track) { doll->play(track, "beat"); });
    EXPECT_EQ(after(kFrame), "start:beat");
    EXPECT_EQ(doll->animationOn(0), "beat");

    const Weak<Skeleton> watched = doll;
    // Clearing the tracks from within an event must silence the keys still ahead in the same step,
    // here "hold" and "last". The node has to survive until its own update returns and be gone
    // once the frame is over.
    doll->onEvent([this](int, const std::string& event) {
        note(event);
        doll->clearTracks();
        doll->removeFromParent();
    });
    EXPECT_EQ(after(1), "first");
    EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(SkeletonTest, AnAnimationWritesOnlyWhatItKeysHigherTracksLast) {
    doll->bone("arm").rotation = 90;
    doll->slot("body").a = 0;
    doll->play(1, "out");
    doll->play(0, "in");
    // At 0.25 "in" has moved the arm to 10 + 25 = 35. "out" is on the higher track, but its first
    // key is at 0.5, and before that it writes nothing.
    after(0.25f);
    EXPECT_EQ(doll->bone("arm").position(), (Vec2{35, 0}));
    // Now "out" writes both coordinates: its key gives no x, which counts as 0, so the arm returns
    // to 10 although "in" alone would have it at 60. The track number decides this, not the order
    // of the play calls.
    after(0.25f);
    EXPECT_EQ(doll->bone("arm").position(), (Vec2{10, 7}));
    // The arm is turned by 90 degrees, so the hand's 5, doubled, points upwards: 7 + 10 = 17.
    EXPECT_NEAR(doll->bone("hand").worldY, 17, 1e-4);
    EXPECT_EQ(doll->slot("body").a, 0);

    const Bone& hand = Skeleton::create("doll")->bone("hand");
    EXPECT_EQ(hand.worldPosition(), (Vec2{20, 0})) << "another instance has its own pose, valid at once";
    EXPECT_EQ(hand.worldScaleX, 2);
    EXPECT_EQ(Skeleton::create("doll", 0.5f)->bone("hand").worldX, 10);
}

TEST_F(SkeletonTest, WorldPositionsFollowCodeWithNoTrackAndChildrenCountFromTheOrigin) {
    doll->setPosition(100, 200);
    doll->setAnchor(Anchor::TopRight);
    doll->bone("arm").x = 30;
    frames(1);
    // 30 + 2 * 5 = 40, worked out in the frame although no track plays.
    EXPECT_EQ(doll->bone("hand").worldPosition(), (Vec2{40, 0}));
    Node* badge = doll->add(Node::create());
    badge->setPosition(doll->bone("hand").worldPosition());
    // Children share the origin of the bones. If the anchor shifted either of them, the badge
    // would miss the hand.
    EXPECT_EQ(badge->toWorld({}), (Vec2{140, 200}));
}

// One that plays nothing is left out of the frames until it plays or its bones are asked for, and then updated where it
// stood among the others, as if it had never been left out.
TEST_F(SkeletonTest, OnePlayingNothingWakesInItsPlaceInTheFrame) {
    Skeleton* other = scene().add(Skeleton::create("doll"));
    frames(10);
    other->bone("arm").x = 30;
    frames(1);
    EXPECT_EQ(other->bone("hand").worldX, 40);
    // Lets it drop out again, so that the play call below is what wakes it.
    frames(1);

    // The doll was added first and has its turn first, so a skeleton behind it can still be
    // reached in the same frame, but not the other way round.
    doll->onComplete([other](int) { other->play(0, "in"); });
    doll->play(0, "still");
    after(kFrame);
    EXPECT_EQ(other->timeOn(0), kFrame) << "woken by one before it, it plays in the same frame";

    other->onComplete([this](int) { doll->play(1, "in"); });
    other->play(2, "still");
    after(kFrame);
    EXPECT_EQ(doll->timeOn(1), 0) << "woken by one after it, it plays from the next";
    after(kFrame);
    EXPECT_EQ(doll->timeOn(1), kFrame);
}

// The same when, before its turn, it falls asleep by an update by hand and wakes, or sleeps, leaves and comes back.
TEST_F(SkeletonTest, OneThatSleepsAndWakesWithinAFrameIsUpdatedOnceInItsPlace) {
    Skeleton* other = scene().add(Skeleton::create("doll"));
    doll->onComplete([other](int) {
        // Zero seconds by hand move no time on, but they let the skeleton fall asleep just before
        // play wakes it. A lost turn would then show as 0 and a doubled one as 2 * kFrame.
        other->update(0);
        other->play(0, "in");
    });
    other->bone("arm");
    doll->play(0, "still");
    after(kFrame);
    EXPECT_EQ(other->timeOn(0), kFrame);

    other->clearTracks();
    frames(2);
    doll->onComplete([this, other](int) {
        // Keeps the node alive while it has no parent.
        const Ref<Skeleton> kept = other;
        other->removeFromParent(false);
        scene().add(other);
        other->play(0, "in");
    });
    doll->play(0, "still");
    after(kFrame);
    EXPECT_EQ(other->timeOn(0), kFrame);
}

// Played by a listener and moved before its turn, it still plays in that frame; made in the frame, or moved deeper and
// updated by hand, it plays from the next, or once.
TEST_F(SkeletonTest, MovedOrMadeWithinAFrameItIsUpdatedAsBefore) {
    Node* box = scene().add(Node::create());
    Skeleton* other = scene().add(Skeleton::create("doll"));
    frames(3);
    // "still" has no length, so it completes in the very first frame. That runs the move in the
    // middle of the doll's own update, before the skeletons behind it have had their turn.
    const auto playStillThenOnItsEnd = [this](const std::function<void()>& move) {
        doll->onComplete([move](int) { move(); });
        doll->play(0, "still");
        after(kFrame);
    };
    playStillThenOnItsEnd([this, other] {
        other->play(0, "in");
        const Ref<Skeleton> kept = other;
        other->removeFromParent(false);
        scene().add(other);
    });
    EXPECT_EQ(other->timeOn(0), kFrame) << "asleep, played, moved";

    Skeleton* made = nullptr;
    playStillThenOnItsEnd([this, &made] {
        made = scene().add(Skeleton::create("doll"));
        made->update(0);
        made->play(0, "in");
    });
    EXPECT_EQ(made->timeOn(0), 0) << "made in the frame";

    other->clearTracks();
    const Ref<Skeleton> kept = doll;
    doll->removeFromParent(false);
    // The box stands before the other skeleton in the scene. Moved into it behind the doll, that
    // skeleton gets a new place that is still ahead in the running frame, and must not be updated
    // at its old place as well.
    box->add(doll);
    frames(2);
    other->bone("arm");
    playStillThenOnItsEnd([box, other] {
        const Ref<Skeleton> kept = other;
        other->removeFromParent(false);
        box->add(other);
        other->update(0);
        other->play(0, "in");
    });
    EXPECT_EQ(other->timeOn(0), kFrame) << "awake, moved deeper, updated by hand";
}

TEST_F(SkeletonTest, AListenerMayResetThePoseAndReplaceTheScene) {
    const Weak<Skeleton> watched = doll;
    doll->onComplete([this](int) {
        // The reset comes after the frame's keys were written, so the arm reads 10 and not 110.
        doll->setToSetupPose();
        Director::replaceScene(Scene::create());
        note("left");
    });
    doll->play(0, "in");
    EXPECT_EQ(after(1), "start:in left");
    // The replaced scene lasts until the next frame, so the doll may be read here but no longer
    // after the frames call below.
    EXPECT_EQ(doll->bone("arm").x, 10) << "the reset pose shows in that frame";
    frames(1);
    EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(SkeletonTest, KeysAreJoinedByTheirCurves) {
    doll->play(0, "curves");
    // Halfway, the stepped key still holds the hand at 5. The angle goes from 350 to 30 the short
    // way, through 350 + 20 = 370, not back through 190. The arm's curve has reached 0.3154 of the
    // way from 1 to 2, times the setup scale of 2. Alpha runs from 0x33 / 255 = 0.2 to 1 and
    // stands at 0.6.
    after(0.5f);
    EXPECT_EQ(doll->bone("hand").x, 5);
    EXPECT_FLOAT_EQ(doll->bone("hand").rotation, 370);
    EXPECT_NEAR(doll->bone("arm").scaleX, 2 * 1.3154, 0.002);
    EXPECT_FLOAT_EQ(doll->slot("body").a, 0.6f);
    after(0.5f);
    EXPECT_EQ(doll->slot("body").a, 1);
}

TEST_F(SkeletonTest, ASkinShowsAtOnceAndOutlastsAReset) {
    // The default skin comes first wherever the file has it, the others in the order of the file.
    EXPECT_THAT(doll->skinNames(), ElementsAre("default", "winter", "summer"));
    // This reference stays in use through skin changes and a reset, which change the slot in
    // place.
    const Slot& hat = doll->slot("hat");
    EXPECT_EQ(hat.attachment, nullptr);
    doll->setSkin("winter");
    ASSERT_NE(hat.attachment, nullptr);
    EXPECT_EQ(hat.attachment->width, 6);
    // What the skin lacks is still taken from the default one.
    EXPECT_NE(doll->slot("body").attachment, nullptr);

    // A slot emptied by code stays empty when the skin changes. Only the reset brings back its
    // setup attachment, and it finds that in the skin set last, hence the width of 9.
    doll->setAttachment("hat", "");
    doll->setSkin("summer");
    EXPECT_EQ(hat.attachment, nullptr);
    doll->setToSetupPose();
    ASSERT_NE(hat.attachment, nullptr);
    EXPECT_EQ(hat.attachment->width, 9);
}

TEST_F(SkeletonTest, TheBoundingBoxCoversWhatIsShownInTheParentsSpace) {
    doll->setPosition(100, 200);
    doll->setAnchor(Anchor::TopRight);
    doll->setScaleX(-2);
    // The body spans -5 to 15 across and -20 to 20 up. Times -2 that is -30 to 10 across, so the
    // box starts at 100 - 30 = 70 and 200 - 20 = 180. The anchor plays no part.
    EXPECT_EQ(doll->boundingBox(), (Rect{70, 180, 40, 40}));
    doll->setAttachment("body", "");
    doll->setAttachment("glow", "turned");
    EXPECT_EQ(doll->boundingBox(), (Rect{60, 160, 40, 40}));
    // Slot bounds are in the skeleton's own space, without its position and scale.
    EXPECT_EQ(doll->slotBounds("glow"), (Rect{0, -40, 20, 40}));
}

TEST_F(SkeletonTest, DrawsTurnedAndTrimmedRegionsInTheKeyedOrder) {
    doll->setOpacity(51);
    doll->setGrey(true);
    doll->play(0, "shine");
    // The order key moves "glow" from place 2 to place 0, so it is drawn before the body. The hat
    // shows nothing and gives no item.
    after(0.5f);
    const auto items = drawn(doll);
    ASSERT_EQ(items.size(), 2u);
    // The attachment stretches 4 x 8 to 40 x 80, ten times. The trimmed 2 x 4 becomes 20 x 40,
    // starting 20 to the right of the left edge at -20.
    EXPECT_THAT(items[0].quad.corners, ElementsAre(Vec2{0, -40}, Vec2{20, -40}, Vec2{20, 0}, Vec2{0, 0}));
    // On the page the region spans 8 to 12 of 16 and 0 to 2 of 8. As it lies on its side, going
    // along the quad's width changes the second coordinate and going up its height the first.
    EXPECT_THAT(items[0].quad.uv, ElementsAre(Vec2{0.75f, 0.25f}, Vec2{0.75f, 0}, Vec2{0.5f, 0}, Vec2{0.5f, 0.25f}));
    EXPECT_EQ(items[0].quad.color, (Color{255, 0, 0, 51}));
    EXPECT_EQ(items[0].material.blend, Blend::Additive);
    EXPECT_TRUE(items[1].material.grey);
    // Grey belongs to one instance, not to the art it shares.
    EXPECT_FALSE(drawn(Skeleton::create("doll")).at(0).material.grey);
    // The key at 1 names no attachment, so "glow" vanishes and the body is left.
    after(0.5f);
    EXPECT_EQ(drawn(doll).size(), 1u);
}

TEST_F(SkeletonTest, AKeyMovesItsSlotsAndTheOthersFillTheGapsInTheirOrder) {
    const std::string json(kJson);
    const std::string_view offsets = R"({"slot": "glow", "offset": -2})";
    // The body asks for place 0 + 2 = 2 and "glow" for 2 - 1 = 1. The hat is not named by the key
    // and takes the free place 0. Moving the slots one after the other instead could push an
    // already placed one aside.
    write("moved.json", json.substr(0, json.find(offsets)) +
                            R"({"slot": "body", "offset": 2}, {"slot": "glow", "offset": -1})" +
                            json.substr(json.find(offsets) + offsets.size()));
    write("moved.atlas", kAtlas);
    Skeleton* moved = scene().add(Skeleton::create("moved"));
    moved->play(0, "shine");
    after(0.5f);
    std::vector<Rect> order;
    for (const DrawList::Item& item : drawn(moved)) order.push_back(item.quad.bounds());
    EXPECT_THAT(order, ElementsAre(moved->slotBounds("glow"), moved->slotBounds("body")));
    EXPECT_EQ(logged(), "");
}

TEST_F(SkeletonTest, KeysAreReadWithoutPlaying) {
    EXPECT_EQ(doll->eventKeys("beat").at(1).name, "hold");
    const AttachmentKey key = doll->attachmentKeys("shine").at(0);
    EXPECT_EQ(std::tie(key.time, key.slot, key.attachment), std::tuple(0.25f, "glow", "turned"));
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndChangeNothing) {
    // An unknown name still yields a bone or slot that can be written to; the write reaches
    // nothing of the doll.
    doll->bone("tail").x = 1;
    doll->slot("cape").a = 0;
    doll->setSkin("autumn");
    doll->setAttachment("body", "armour");
    EXPECT_THAT(logged(), AllOf(HasSubstr("tail"), HasSubstr("cape"), HasSubstr("autumn"), HasSubstr("armour")));
    EXPECT_EQ(doll->skin(), "default");
    EXPECT_NE(doll->slot("body").attachment, nullptr);
}

// Whatever waits for a missing animation's end goes on at once, as it would have after the animation, set or queued.
TEST_F(SkeletonTest, AMissingAnimationIsLoggedAndEndsAtOnceUnderItsName) {
    doll->play(0, "in");
    // Half of "in" leaves the arm at 10 + 50 = 60, which the last check on the arm relies on.
    frames(30);
    happened();
    EXPECT_EQ(doll->play(0, "dance"), 0);
    EXPECT_EQ(doll->queue(0, "bow"), 0);
    EXPECT_EQ(happened(), "start:dance");
    EXPECT_EQ(after(kFrame), "complete:dance");
    // "bow" was due before this frame and has no length, so it starts and completes at once. Its
    // end waits a frame, like any other.
    EXPECT_EQ(after(kFrame), "end:dance start:bow complete:bow");
    EXPECT_EQ(after(kFrame), "end:bow");
    EXPECT_EQ(doll->track(0), nullptr);
    EXPECT_NEAR(doll->bone("arm").x, 60, 1e-3);  // Where "in" was left: a missing animation moves nothing.

    // A missing loop behaves like "still": it completes once and stays on its track.
    doll->play(3, "sway", true);
    EXPECT_EQ(after(1), "start:sway complete:sway");
    EXPECT_EQ(after(1), "");
    EXPECT_EQ(doll->animationOn(3), "sway");
    EXPECT_THAT(logged(), AllOf(HasSubstr("dance in doll"), HasSubstr("bow in ")));
}

TEST_F(SkeletonTest, DamagedFilesAreLoggedByNameAndHarmless) {
    struct Case {
        std::string json, atlas, complaint;
    };
    const std::string json(kJson), atlas(kAtlas);
    const std::string slots = R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],)";
    // These go from text that cannot be parsed to members of the wrong kind. The 200000 open
    // brackets would exhaust the stack of a parser that recurses without a limit. The single slot
    // has no place 1 to move to, and 1e400 exceeds the range of a double.
    const Case cases[] = {
        {json.substr(0, 200), atlas, ".json is damaged"},
        {std::string(200000, '['), atlas, ".json is damaged"},
        {json, "doll.png\nplain\n xy: what", ".atlas: line 3 has a malformed value"},
        {json, "gone.png\nplain\n size: 1, 1", "gone.png"},
        {json, "", ".atlas: it names no page"},
        {R"({"bones": [7, {"name": "b", "parent": "nobody", "x": "1"}], "slots": {}, "skins": [], "animations": 3})",
         atlas, "nobody"},
        {slots + R"("skins": {"default": {"s": {"net": {"type": "mesh"}}}}})", atlas, "net"},
        {slots + R"("animations": {"in": {"bones": {"r": {"shear": [], "scale": [1]}}}}})", atlas, "shear"},
        {slots + R"("animations": {"in": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}]}]}}})", atlas,
         "order"},
        {slots + R"("animations": {"in": {"events": [{"time": 1e400}]}}})", atlas, ".json is damaged: Number too big"},
    };
    int number = 0;
    for (const Case& damaged : cases) {
        const std::string name = "damaged" + std::to_string(++number);
        write(name + ".json", damaged.json);
        write(name + ".atlas", damaged.atlas);
        Skeleton* skeleton = scene().add(Skeleton::create(name));
        EXPECT_THAT(logged(), HasSubstr(damaged.complaint)) << name;
        // A second skeleton from the same files must not repeat the complaint.
        scene().add(Skeleton::create(name));
        EXPECT_THAT(logged(), Not(HasSubstr(damaged.complaint))) << name << " was named again";
        skeleton->play(0, "in");
        frames(2);
        EXPECT_TRUE(drawn(skeleton).empty()) << name;
        // Drops what playing and drawing logged, so it is not taken for a complaint of the next
        // case.
        logged();
    }
    EXPECT_TRUE(Skeleton::create("absent")->slotNames().empty());
    EXPECT_THAT(logged(), HasSubstr("absent.json"));
}

// One pair of damaged files and what is left of the doll. The defaults describe harmless damage:
// the body and "glow" draw, "in" lasts 1 and the arm stands at 10, so a case spells out only what
// it changes. Empty lines mean that nothing may be logged.
struct DamagedArt {
    std::string json, atlas, lines;
    size_t drawn = 2;
    float inLasts = 1;
    float armX = 10;
    std::optional<Rect> glowBox;  // Where "turned" is drawn, when that is what the damage changes.
};

// The whole 40 x 80 centred on the bone, where the trimmed region would cover only 0 to 20 across
// and -40 to 0 up.
constexpr Rect kUntrimmedGlow{-20, -40, 40, 80};

// Replaces the first occurrence only. If the part is not in the text, replace throws
// std::out_of_range, so a case that no longer fits the doll's files fails instead of testing them
// undamaged.
std::string damaged(std::string_view text, std::string_view part, std::string_view damage) {
    std::string copy(text);
    return copy.replace(copy.find(part), part.size(), damage);
}

// The doll's own files, each damaged in one way, with the lines expected (ART stands for the case's own files without
// their extension and FOLDER for their folder, both as the log names them), what still draws, how long "in" lasts and
// where the arm stands.
std::vector<DamagedArt> damagedAtlases(const std::string& page, const std::string& tornPage) {
    const std::string json(kJson), atlas(kAtlas);
    // A bad region costs one item, a bad page both. For example, "turned" moved to 13 would end at
    // 13 + 4 = 17 on a page 16 wide, so only the body is left. Faults in the trimming cost no
    // item: the region is drawn over its full size. The page size given by the atlas is only
    // compared with the picture, which decides.
    return {
        {json, atlas.substr(0, atlas.size() - 1), ""},
        {json, damaged(atlas, "16,8", "100000, 100000"),
         R"(ART.atlas: the page ")" + page + R"(" is 100000 x 100000 by the atlas but 16 x 8 by its picture)"},
        {json, damaged(atlas, "doll.png", "torn.png"), "Damaged picture: " + tornPage + ": the file ends early", 0},
        {json, damaged(atlas, "xy: 8, 0", "xy: 13, 0"), R"(ART.atlas: the region "turned" lies outside its page)", 1},
        {json, damaged(atlas, "size: 2, 4", "size: -2, 4"), R"(ART.atlas: the region "turned" has a negative size)", 1},
        {json, damaged(atlas, "size: 2, 4", "size: 0, 0"), R"(ART.atlas: the region "turned" has a size of zero)", 1},
        {json, damaged(atlas, "  size: 4, 4\n", ""), R"(ART.atlas: the region "plain" has no size)", 1},
        {json, atlas + "plain\n  xy: 12, 4\n  size: 4, 4\n",
         R"(ART.atlas: line 17 describes the region "plain" again; the first stands)"},
        {json, damaged(atlas, "rotate: true", "rotate: fa>se"),
         R"(ART.atlas: line 12 has a malformed value: "rotate: fa>se")", 1},
        {json, damaged(atlas, "orig: 4, 8", "orig["), R"(ART.atlas: line 15 is garbled: "orig[")", 1},
        {json, damaged(atlas, "orig: 4, 8", std::string("orig\x01\0x", 7)),
         R"(ART.atlas: line 15 is garbled: "orig\x01\x00x")", 1},
        {json, damaged(atlas, "offset: 2, 0", "offset: 2, 0\n  pad: 1, 1"),
         R"(ART.atlas: line 17 is not understood: "pad: 1, 1")"},
        {json, atlas.substr(0, atlas.find("  size: 2")),
         R"(ART.atlas: the region "turned" is cut short: it has no size)", 1},
        {json, atlas.substr(0, atlas.find("4, 8") + 1), R"(ART.atlas: line 15 is cut short: "orig: 4")", 1},
        {json, atlas.substr(0, atlas.find("ig: 4, 8")), R"(ART.atlas: line 15 is cut short: "or")", 1},
        {json, atlas.substr(0, atlas.find("turned")),
         "ART.json: the atlas lacks the region \"turned\"\n"
         "ART.atlas: it lacks 1 region that ART.json draws; it may be cut short or damaged",
         1},
        {json, "", "ART.atlas: it names no page", 0},
        {json, damaged(atlas, "doll.png", "gone.png"), R"(Missing file: "FOLDER/gone.png", a page of "ART.atlas")", 0},
        {json, damaged(atlas, "orig: 4, 8", "orig: 1, 8"),
         R"(ART.atlas: the region "turned" is 2 x 4, larger than its original size of 1 x 8; it is drawn untrimmed)", 2,
         1, 10, kUntrimmedGlow},
        {json, damaged(atlas, "offset: 2, 0", "offset: 3, 5"),
         R"(ART.atlas: the region "turned" lies at 3, 5 beyond its original size of 4 x 8; it is drawn untrimmed)", 2,
         1, 10, kUntrimmedGlow},
        {json, damaged(atlas, "offset: 2, 0", "offset: -1, 0"),
         R"(ART.atlas: the region "turned" lies at -1, 0 beyond its original size of 4 x 8; it is drawn untrimmed)", 2,
         1, 10, kUntrimmedGlow},
        {json, damaged(atlas, "  xy: 8, 0\n", ""), R"(ART.atlas: the region "turned" has no position)", 1},
    };
}

std::vector<DamagedArt> damagedSkeletons() {
    const std::string json(kJson), atlas(kAtlas);
    // A value that cannot be read counts as absent. The arm then stands at 0 instead of 10, and a
    // key whose time is a text falls to 0, so "in" has no length. Keys far out of range are
    // dropped, which keeps the length at 1. Where a name is given again the first stands, and even
    // two further copies of "in" are logged in a single line.
    return {
        {damaged(json, R"("x": 100})", R"("x": 100}, {"time": 3e38})"), atlas,
         R"(ART.json: in the animation "in", "time" is out of range: 3e+38)"},
        {damaged(json, R"("x": 100})", R"("x": 100}, {"time": 1e8})"), atlas,
         R"(ART.json: in the animation "in", "time" is out of range: 1e+08)"},
        {damaged(json, R"("x": 10,)", R"("x": 1e39,)"), atlas,
         R"(ART.json: in the bone "arm", "x" is out of range: 1e+39)", 2, 1, 0},
        {damaged(json, R"("slots": {"body")", R"("slots": {"bo\u0009d\u0000y")"), atlas,
         R"(ART.json: unknown slot "bo\x09d\x00y")"},
        {damaged(json, R"("attachment": "plain"})", R"("attachment": "plan"})"), atlas,
         R"(ART.json: the slot "body" shows the attachment "plan", which no skin holds)", 1},
        {damaged(json, R"("hat": {"hat": {"path": "plain", "width": 6)",
                 R"("hat": {"hot": {"path": "plain", "width": 6)"),
         atlas, R"(ART.json: the skin "winter" lacks the attachment "hat" that the slot "hat" shows)"},
        {damaged(json, R"("name": "turned"})", R"("name": "tuned"})"), atlas,
         "ART.json: in the animation \"shine\", the slot \"glow\" is keyed to the attachment \"tuned\", "
         "which no skin holds"},
        {damaged(json, R"("name": "hold"})", R"("name": "hod"})"), atlas,
         R"(ART.json: in the animation "beat", a key names the event "hod", which the skeleton does not declare)"},
        {damaged(json, R"("additive": true}])", R"("additive": true}, {"name": "body", "bone": "hand"}])"), atlas,
         R"(ART.json: the slot "body" is given twice; the first stands)"},
        {damaged(json, R"("parent": "arm", "x": 5}])", R"("parent": "arm", "x": 5}, {"name": "arm", "x": 99}])"), atlas,
         R"(ART.json: the bone "arm" is given twice; the first stands)"},
        {damaged(json, R"("x": 10,)", R"("x": "10",)"), atlas,
         R"(ART.json: in the bone "arm", "x" is a text, not a number)", 2, 1, 0},
        {damaged(json, R"("attachment": "plain"})", R"("attachment": 7})"), atlas,
         R"(ART.json: in the slot "body", "attachment" is a number, not a text)", 1},
        {damaged(json, R"({"time": 1, "x": 100})", R"({"time": "1", "x": 100})"), atlas,
         R"(ART.json: in the animation "in", "time" is a text, not a number)", 2, 0},
        {damaged(json, R"("still": {},)", R"("still": {}, "in": {"events": [{"time": 2}]}, "in": {},)"), atlas,
         R"(ART.json: the animation "in" is given twice; the first stands)"},
    };
}

// Members of a skeleton that are out of range, of the wrong type or missing.
std::vector<DamagedArt> damagedSkeletonMembers() {
    const std::string json(kJson), atlas(kAtlas);
    // A member of the wrong type is skipped and its neighbours still load; without its translate
    // keys "in" lasts 0. A missing width or height follows from the region's 4 x 8: a width of 40
    // gives a height of 80, hence the usual box. With both missing the size is 4 x 8 itself, and
    // the trimmed part covers 2 x 4.
    return {
        // A screen that waits for such a key waits as long as it says.
        {damaged(json, R"("x": 100})", R"("x": 100}, {"time": 3599})"), atlas,
         R"(ART.json: in the animation "in", "time" is out of range: 3599)"},
        {damaged(json, R"({"time": 1, "x": 100})", R"({"time": -1, "x": 100})"), atlas,
         R"(ART.json: in the animation "in", "time" is negative: -1)", 2, 0},
        {damaged(json, R"("still": {},)", R"("still": 7,)"), atlas,
         R"(ART.json: in the skeleton, the animation "still" is a number, not an object)"},
        {damaged(json, R"({"arm": {"translate": [{"time": 0}, {"time": 1, "x": 100}]}})",
                 R"({"arm": [{"time": 0}, {"time": 1, "x": 100}]})"),
         atlas, R"(ART.json: in the animation "in", the bone "arm" is a list, not an object)", 2, 0},
        {damaged(json, R"("translate": [{"time": 0}, {"time": 1, "x": 100}])", R"("translate": {"time": 1, "x": 100})"),
         atlas, R"(ART.json: in the animation "in", "translate" of the bone "arm" is an object, not a list)", 2, 0},
        {damaged(json, R"("translate": [{"time": 0}, {"time": 1, "x": 100}])", R"("translate": [{"time": 0}, 1])"),
         atlas, R"(ART.json: in the animation "in", a key of "translate" of the bone "arm" is a number, not an object)",
         2, 0},
        {damaged(json, R"("attachment": [{"time": 0.25)", R"("attachment": "x", "color": [{"time": 0.25)"), atlas,
         R"(ART.json: in the animation "shine", "attachment" of the slot "glow" is a text, not a list)"},
        {damaged(json, R"("winter": {"hat")", R"("winter": [], "w": {"hat": 5}, "x": {"hat")"), atlas,
         "ART.json: in the skeleton, the skin \"winter\" is a list, not an object\n"
         "ART.json: in the skin \"w\", the slot \"hat\" is a number, not an object"},
        {damaged(json, R"("width": 40, "height": 80,)", R"("width": 40,)"), atlas,
         R"(ART.json: in the attachment "turned", "height" is missing; the picture's shape is kept)", 2, 1, 10,
         Rect{0, -40, 20, 40}},
        {damaged(json, R"("width": 40, "height": 80,)", R"("height": 80,)"), atlas,
         R"(ART.json: in the attachment "turned", "width" is missing; the picture's shape is kept)", 2, 1, 10,
         Rect{0, -40, 20, 40}},
        {damaged(json, R"("width": 40, "height": 80,)", ""), atlas,
         R"(ART.json: in the attachment "turned", "width" and "height" are missing; the picture's shape is kept)", 2, 1,
         10, Rect{0, -4, 2, 4}},
    };
}

std::vector<DamagedArt> damagedArt(const std::string& page, const std::string& tornPage) {
    // The test names its files by a case's place in this list, so new cases are best added at the
    // end to keep the names in failure messages.
    std::vector<DamagedArt> cases = damagedAtlases(page, tornPage);
    std::ranges::move(damagedSkeletons(), std::back_inserter(cases));
    std::ranges::move(damagedSkeletonMembers(), std::back_inserter(cases));
    return cases;
}

// Each kind of damage costs only what it touches, and gets one line that names the file and the fault.
TEST_F(SkeletonTest, DamagedArtIsNamedOnceAndTheRestStillLoads) {
    const std::string picture = *Files::read("doll.png");
    // Half of a real PNG still begins like a picture, so reading starts and then runs out of data.
    write("torn.png", picture.substr(0, picture.size() / 2));
    const std::vector<DamagedArt> cases = damagedArt("doll.png", "torn.png");  // As the log names them.
    // With "glow" shown, the intact doll draws both regions, and their page coordinates become the
    // measure for every case.
    doll->setAttachment("glow", "turned");
    std::vector<std::array<Vec2, 4>> intact;
    for (const DrawList::Item& item : drawn(doll)) intact.push_back(item.quad.uv);
    // Starts the first case with an empty log.
    logged();

    int number = 0;
    for (const DamagedArt& art : cases) {
        const std::string name = "art" + std::to_string(++number);
        std::string lines = art.lines.empty() ? "" : art.lines + "\n";
        for (const auto& [stand, path] : {std::pair("ART", name), std::pair("FOLDER/", std::string())}) {
            // The search goes on behind the inserted name, so what was put in is not searched
            // again. FOLDER/ becomes nothing, as the log names these files relative to the
            // resource root.
            for (size_t at = lines.find(stand); at != std::string::npos; at = lines.find(stand, at + path.size())) {
                lines.replace(at, std::string_view(stand).size(), path);
            }
        }
        write(name + ".json", art.json);
        write(name + ".atlas", art.atlas);
        Skeleton* skeleton = scene().add(Skeleton::create(name));
        // Compares the whole log, so an extra or repeated line fails too. Nothing empties the log
        // at the end of the loop, so a line from drawing or playing one case would turn up in the
        // next.
        EXPECT_EQ(logged(), lines) << name;
        EXPECT_EQ(skeleton->bone("arm").x, art.armX) << name;
        skeleton->setAttachment("glow", "turned");
        const auto items = drawn(skeleton);
        EXPECT_EQ(items.size(), art.drawn) << name;
        // Compares only the place on the page, as damage to the trimming or the size may rightly
        // move the corners.
        for (const DrawList::Item& item : items) EXPECT_THAT(intact, Contains(item.quad.uv)) << name;
        if (art.glowBox) {
            EXPECT_EQ(skeleton->slotBounds("glow"), *art.glowBox) << name;
        }
        EXPECT_EQ(skeleton->play(0, "in"), art.inLasts) << name;
    }
}

TEST_F(SkeletonTest, ItsAtlasMayLieInAnotherFolder) {
    std::filesystem::create_directories(pathOf("bodies"));
    std::filesystem::create_directories(pathOf("atlases"));
    write("bodies/rag.json", kJson);
    write("atlases/rag.atlas", kAtlas);
    Image{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255)}.savePng(pathOf("atlases/doll.png"));
    logged();

    Skeleton* rag = scene().add(Skeleton::createWithFiles("bodies/rag.json", "atlases/rag.atlas"));
    // Only the body, as the hat and "glow" show nothing in the default skin.
    EXPECT_EQ(drawn(rag).size(), 1u);
    EXPECT_EQ(logged(), "");

    // The same JSON with another atlas has to count as a different pair. If the skeleton data
    // loaded above were reused, the body would be drawn here and nothing logged.
    Skeleton* lost = scene().add(Skeleton::createWithFiles("bodies/rag.json", "bodies/rag.atlas"));
    EXPECT_THAT(logged(), HasSubstr("rag.atlas"));
    EXPECT_TRUE(drawn(lost).empty());
}

}  // namespace
}  // namespace qm
