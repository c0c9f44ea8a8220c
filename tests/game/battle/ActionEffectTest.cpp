/*
 * Checks bundles of effects read from JSON: that a chained one follows the first, that ending the
 * first ends the chain, and that malformed blocks give an empty bundle. Each case begins the
 * battle and hangs the effects on `front(player())`, then looks at the visible skeletons, the
 * node's children or the returned length.
 */
#include <rapidjson/document.h>

#include "game/battle/QuietBattleTest.h"

namespace qm {
namespace {

using testing::IsEmpty;

class ActionEffectTest : public QuietBattleTest {
protected:
    static constexpr const char* kFirst = "effect_skill/slash";
    static constexpr const char* kChained = "effect_skill/heal";
    static constexpr const char* kChain = R"({
        "effects": [{"path": "effect_skill/slash", "animation": "animation"}],
        "nextAction": {"effects": [{"path": "effect_skill/heal", "animation": "animation", "loop": true}]}})";

    static Ref<ActionEffect> read(const char* block) {
        rapidjson::Document document;
        document.Parse(block);
        return ActionEffect::create(EffectView(document));
    }
    static float lengthOf(const char* path) { return Skeleton::create(path)->duration("animation"); }
};

TEST_F(ActionEffectTest, AChainedBundleIsShownInItsTurnAndThenTakenAway) {
    begin();
    const size_t ownChildren = front(player()).children().size();
    // playCopy() returns the length of the whole chain, and the chained effect counts once
    // although it loops.
    EXPECT_FLOAT_EQ(read(kChain)->playCopy(&front(player()), true), lengthOf(kFirst) + lengthOf(kChained));
    EXPECT_TRUE(findSkeleton(kFirst) && !findSkeleton(kChained));
    // The extra 0.1 s puts this look just past the change, and the next one just past the end.
    session.wait(lengthOf(kFirst) + 0.1);
    EXPECT_TRUE(!findSkeleton(kFirst) && findSkeleton(kChained));
    session.wait(lengthOf(kChained));
    EXPECT_EQ(front(player()).children().size(), ownChildren);
}

TEST_F(ActionEffectTest, EndingABundleEndsItsChainWhetherShownOrNot) {
    begin();
    // Ended once after 0.1 s and once after 3 s; the 2 s that follow give a chained effect time to
    // turn up where none should.
    for (const double shownFor : {0.1, 3.0}) {
        const Ref<ActionEffect> bundle = read(kChain);
        bundle->addEffects(&front(player()), false, true);
        session.wait(shownFor);
        bundle->removeEffects(0);
        session.wait(2);
        EXPECT_THAT(visibleSkeletons(kChained), IsEmpty()) << shownFor;
    }
}

TEST_F(ActionEffectTest, MalformedBlocksAreEmpty) {
    begin();
    // Values of the wrong type are passed over at each depth, so the length is 0.
    for (const char* block : {"null", "[1]", R"({"effects": 3, "particles": [7, {"path": 1}], "nextAction": "x"})",
                              R"({"soundEffects": [null, {"delay": "soon"}], "nextAction": {}})"})
        EXPECT_EQ(read(block)->playCopy(&front(player()), true), 0) << block;
    session.wait(0.1);
}

}  // namespace
}  // namespace qm
