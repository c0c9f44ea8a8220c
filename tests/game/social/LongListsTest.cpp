// Lists far longer than any player's, as a server may send them: they open, scroll and lead back, and their rows send
// for their pictures only as they come into view. QM_LIST_LENGTH sets the length.
#include <cstdlib>

#include "game/social/SocialTest.h"

namespace qm {
namespace {

constexpr int kShortLength = 2000;
constexpr int kRowsInView = 8;
// A drag and the glide after it carry the list a few views further at most.
constexpr int kRowsPassedByADrag = 5 * kRowsInView;
// Both lists end at these heights of the screen.
constexpr float kViewBottom = 220, kViewTop = 1700;

struct LongList {
    const char* screen;
    const char* type;
    const char* member;
    const char* idKey;
    const char* nameKey;
    const char* rowPath;
    void (Navigator::*show)();
};

void PrintTo(const LongList& list, std::ostream* out) {
    *out << list.screen;
}

const LongList kLists[] = {
    {"Inbox", "mail_list", "mails", "mailID", "fdName", "ui_inbox/inbox-user", &Navigator::showInbox},
    {"Friend", "friends_list", "friendList", "friendID", "name", "ui_friend/friendList-info", &Navigator::showFriends},
};

int length() {
    const char* asked = std::getenv("QM_LIST_LENGTH");
    return asked ? std::atoi(asked) : kShortLength;
}

// Unique, and none a part of another.
std::string nameOf(int entry) {
    return "#" + std::to_string(entry) + "#";
}

class LongListsTest : public SocialTest, public testing::WithParamInterface<LongList> {
protected:
    // Each entry is the first one again, with a name and a picture of its own.
    void inflateNextAnswer() {
        const LongList& list = GetParam();
        session.wiretap().editNext(list.type, [list, count = length()](Json::Value& answer) {
            Json::Value& entries = answer[list.member];
            const Json::Value sample = entries[0];
            for (int i = 0; i < count; ++i) {
                Json::Value& entry = entries[i] = sample;
                entry[list.idKey] = 1000 + i;
                entry[list.nameKey] = nameOf(i);
                entry["facebookID"] = "long" + std::to_string(i);
            }
        });
    }
    int picturesAskedFor() const {
        int count = 0;
        for (std::size_t at = 0; (at = log.text().find("downloading...", at)) != std::string::npos; ++at) ++count;
        return count;
    }
    // With the entry that each shows.
    static std::vector<std::pair<int, Skeleton*>> rowsInView() {
        std::vector<std::pair<int, Skeleton*>> rows;
        const std::vector<Skeleton*> all = visibleSkeletons(GetParam().rowPath);
        for (int entry = 0; entry < std::ssize(all); ++entry) {
            const Rect bounds = boundsOf(*all[entry]);
            if (bounds.y >= kViewBottom && bounds.top() <= kViewTop) rows.emplace_back(entry, all[entry]);
        }
        return rows;
    }

    VerboseLog log;
};

TEST_P(LongListsTest, OpensScrollsAndLeadsBackAskingOnlyForThePicturesInView) {
    inflateNextAnswer();
    if (GetParam().show == &Navigator::showFriends) {
        serverLink().getFriendList();  // The title screen's copy is short.
        session.wait(kAnswerTime);
    }
    const int before = picturesAskedFor();
    open(GetParam().show);
    const int whenOpened = picturesAskedFor() - before;
    EXPECT_GT(whenOpened, 0);
    EXPECT_LE(whenOpened, kRowsInView);

    run("drag 800 400 800 1600\nwait 2");
    const int whenScrolled = picturesAskedFor() - before;
    EXPECT_GT(whenScrolled, whenOpened) << "the rows that came into view";
    EXPECT_LE(whenScrolled, whenOpened + kRowsPassedByADrag);

    // The friends' rows slide out as the screen is left, and what is written on them goes along.
    session.tap("ui/btn-back", "_images/ui/btn-white-L");
    session.wait(0.1);
    const auto inView = rowsInView();
    EXPECT_GE(inView.size(), 4u);
    for (const auto& [entry, row] : inView) {
        const Vec2 offBone = label(nameOf(entry)).position() - UI_Manager::bonePoint(row, "txt-name");
        EXPECT_LT(offBone.length(), 1) << entry;
    }
    session.untilScreen("Home");
}

INSTANTIATE_TEST_SUITE_P(EachList, LongListsTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<LongList>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace qm
