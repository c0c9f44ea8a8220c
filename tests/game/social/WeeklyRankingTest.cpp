/*
 * Opens the ranking screen from the hub and checks its table of players, its reward tab and its
 * state after a failure. The data is prepared before the screen opens: the first case edits the
 * server's next answer, the second the cached reward document. The cases then scroll or press, and
 * compare the labels, skeletons and positions in sight with that same data.
 */
#include "game/social/SocialTest.h"
#include "screens/social/RankingCell.h"

namespace qm {
namespace {

class WeeklyRankingTest : public SocialTest {
protected:
    static constexpr const char* kTab = "ui_ranking/reward-tab";

    // Gathers the texts of the visible labels that lie anywhere below the node, by climbing from
    // each label through its parents until the node or the root is met.
    static std::vector<std::string> textsIn(const Node& node) {
        std::vector<std::string> texts;
        for (Label* label : drive::visible<Label>()) {
            const Node* ancestor = label;
            while (ancestor && ancestor != &node) ancestor = ancestor->parent();
            if (ancestor) texts.push_back(label->text());
        }
        return texts;
    }
};

TEST_F(WeeklyRankingTest, ReusedCellsShowTheirOwnEntryAndOnlyOneThePointer) {
    constexpr int kOwnPlace = 2;
    // The edit waits for the next answer, so it must be in place before the screen opens and asks.
    session.wiretap().editNext("weekly_ranking", [](Json::Value& answer) {
        answer["sortBy"] = "Score";
        answer["player"]["rank"] = kOwnPlace;
    });
    open(&Navigator::showRanking);
    TableView& table = *drive::visible<TableView>().at(0);

    for (const int topPlace : {1, 3, 50, 96, 2}) {
        // A row is 240 high, so place 3 asks for 480 above the least offset. The extra 1 keeps the
        // offset off the exact border between two rows.
        table.setContentOffset(Vec2{0, table.minOffset().y + 240.0f * (topPlace - 1) + 1});
        session.frame();
        const auto cells = drive::visible<RankingCell>();
        ASSERT_EQ(cells.size(), 5u);
        for (const RankingCell* cell : cells) {
            const JsonView entry = cached(Document::RankingList)["rankingList"][cell->index()];
            std::vector<std::string> expected{entry["name"].asString(), entry["level"].asString(), "Score",
                                              entry["weeklyScore"].asString()};
            // The index counts from 0: index 3 shows "4" and "TH", while the first three places
            // show no such labels.
            if (cell->index() >= 3) expected.insert(expected.end(), {std::to_string(cell->index() + 1), "TH"});
            EXPECT_THAT(textsIn(*cell), testing::UnorderedElementsAreArray(expected));
        }
        // The own place is 2, so the pointer shows with place 1 or 2 on top. The final stop at 2
        // comes after three without it, so a reused cell has to bring it back.
        EXPECT_EQ(visibleSkeletons("ui_ranking/reward-rank-pointer").size(), topPlace <= kOwnPlace ? 1u : 0u);
    }
}

TEST_F(WeeklyRankingTest, TheRewardsOpenAtTheTopAndScrollToTheLastTier) {
    for (const int count : {1, 10, 20}) {
        editCached(Document::RankingReward, [count](Json::Value& rewards) {
            rewards["list"].clear();
            for (int place = 1; place <= count; ++place) {
                Json::Value& tier = rewards["list"].append(Json::Value());
                tier["rankStart"] = tier["rankEnd"] = place;
                // A prize of its own for each tier lets the last one be found by its text, such as
                // 7020 among 20 tiers.
                tier["prizes"]["coin"] = 7000 + place;
            }
        });
        open(&Navigator::showRanking);
        press(kTab, "btn-frd-white", 2);
        // The first tier must stand at the same height whether the list is shorter or longer than
        // the view.
        EXPECT_NEAR(middleOf(label("1ST - 1TH")).y, 1482, 1) << count;

        ScrollView& view = *drive::visible<ScrollView>().at(0);
        view.setContentOffset(view.maxOffset());
        EXPECT_GT(middleOf(label(std::to_string(7000 + count))).y, view.y() + 30) << count;
    }
}

TEST_F(WeeklyRankingTest, ARefusalOrALostConnectionLeavesTheScreenUsable) {
    run("refuse weekly_ranking");
    open(&Navigator::showRanking);
    press(kTab, "btn-frd-white", 2);
    EXPECT_TRUE(findSkeleton("ui_ranking/reward-reward"));
    goBack();

    session.wait(kAnswerTime);
    run("network down");
    open(&Navigator::showRanking);
    retryOnceTheLinkGivesUp();
    EXPECT_FALSE(drive::visible<RankingCell>().empty());
    goBack();
}

}  // namespace
}  // namespace qm
