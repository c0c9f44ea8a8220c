/*
 * Exercises the shared interface pieces on an otherwise empty screen: text look-ups, message
 * boxes, reward pop-ups, the guide, scroll bars, pictures, sound and the web page. Much of it goes
 * through the single UI_Manager, whose boxes outlive a case's steps unless they are hidden, so
 * loops close what they open before the next round. Layout cases measure a copy of a label,
 * because the label's own box does not tell how tall its text is. The last fixtures repeat the
 * set-up in windows of other shapes.
 */
#include <algorithm>

#include "core/Navigator.h"
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/WebView.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/CustomAction.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/MenuScreen.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/ScrollBar.h"
#include "ui/Sounds.h"
#include "ui/SpriteWeb.h"
#include "ui/TapHint.h"
#include "ui/TextIds.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"
#include "ui/WebViewLayer.h"

namespace qm {
namespace {

// An empty screen, with the server's tables downloaded.
class SharedUiTest : public GameTest {
protected:
    using GameTest::GameTest;
    // The hub comes first because reaching it downloads the tables. Then the empty screen takes
    // its place.
    void SetUp() override {
        startAtHub();
        stage = &showAlone();
    }
    static UI_Manager& shared() { return *UI_Manager::getInstance(); }

    // A weak pointer, so the fixture does not keep a screen alive that a case has replaced.
    Weak<Node> stage;
};

TEST_F(SharedUiTest, LookUpsKeepToTheirRangesAndFollowANewTable) {
    // The table mixes good entries with a repeated id, a text that is no list and an element that
    // is no object. None of these may upset the look-ups around them.
    serverLink().setTextDataValue(*parseJson(R"({"list": [
        {"textID": 7, "text": ["Ünï CAT", "貓"]}, {"textID": 89999, "text": ["low", "低"]},
        {"textID": 90001, "text": ["first", "一"]}, {"textID": 90001, "text": ["second", "二"]},
        {"textID": 90002, "text": "no list"}, 5]})"));
    Settings::setInt("language", kChinese);
    // Of two entries with the same id the first counts. The language setting picks the place
    // within the list, and an explicit language overrides it.
    EXPECT_EQ(UI_Manager::getTextByID(90001), "一");
    EXPECT_EQ(UI_Manager::getHeroClassName(90001, kEnglish), "first");
    // The table does hold 89999, but it lies below the range this look-up serves, so the answer is
    // empty.
    EXPECT_EQ(UI_Manager::getTextByID(89999), "");
    EXPECT_EQ(UI_Manager::getTextByID(90002), "");
    EXPECT_EQ(UI_Manager::getHeroNameTextByIDTC(7), "貓");
    // The file name uses the English text even though Chinese is set. Only the plain letters turn
    // small: "CAT" becomes "cat" while "Ü" stays.
    EXPECT_EQ(UI_Manager::getHeroIcon(7), "ui_card/png_icon/icon-07-Ünï cat.png");
    // Ids 41, 501 and 518 are not in the table above, so their names come from elsewhere. The name
    // passed for 41 has no effect.
    EXPECT_EQ(UI_Manager::getHeroIcon(41, "x"), "ui_card/png_icon/icon-41-timeMage.png");
    EXPECT_EQ(UI_Manager::getMagicPath(501), "ui_card/png_icon/icon-501-healing.png");
    EXPECT_EQ(UI_Manager::getMagicPath(518), "ui_card/png_icon/icon-518-T-virus.png");
    EXPECT_EQ(UI_Manager::getMagicPath(519), "");
    EXPECT_TRUE(UI_Manager::getHeroSkillIDs(499).empty());
}

TEST_F(SharedUiTest, TheMessageBoxAnswersOnlyWhenReadyAndOnlyOnItsShownButtons) {
    shared().showConfirmMsgBox(stage, "Sure?");
    const Vec2 right = kRightButton.box(shared().msgBoxSkeleton).centre();
    // The box takes no tap in the moment it appears. The same point counts half a second later.
    EXPECT_FALSE(shared().hitsMsgBox(kRightButton, right));
    session.wait(0.5);
    EXPECT_TRUE(shared().hitsMsgBox(kRightButton, right));

    const Vec2 centre = kCentreButton.box(shared().msgBoxSkeleton).centre();
    // A box that asks for confirmation shows no centre button, so a tap at its place must do
    // nothing. Once turned into a plain message it has one, and that closes the box a single time.
    EXPECT_FALSE(shared().dismissMsgBoxAt(centre));
    shared().confirmMsgToMsgBox("Done");
    EXPECT_TRUE(shared().dismissMsgBoxAt(centre));
    EXPECT_FALSE(shared().dismissMsgBoxAt(centre));
    EXPECT_TRUE(visibleTexts().empty());
}

// Wrapped as the box wraps it, without its height.
float textHeightOf(const Label& message) {
    Label* copy = Label::create(message.text(), isChinese() ? Font::Chinese : Font::Display, message.fontSize());
    // A height of 0 lets the box grow with its lines, so the copy's content size is the true
    // height of the wrapped text.
    copy->setBox({message.contentSize().width, 0});
    return copy->contentSize().height;
}

TEST_F(SharedUiTest, EveryMessageFitsBetweenThePanelsTopAndItsButtonsInBothLanguages) {
    for (const int language : {kEnglish, kChinese}) {
        Settings::setInt("language", language);
        for (const std::string& text : {UI_Manager::getTextByID(TextId::Ok), breakAtHash(UI_Manager::getAnyText(90906)),
                                        UI_Manager::getAnyText(102445)}) {
            for (const bool confirm : {false, true}) {
                SCOPED_TRACE(text);
                confirm ? shared().showConfirmMsgBox(stage, text) : shared().showMsgBox(stage, text);
                session.wait(0.5);
                const Label& message = *shared().msgBoxLabel;
                // The text is centred on the label's position. If it is 300 high at y 1000 it
                // spans 850 to 1150, and that span must fit between the button's upper edge and
                // the panel's.
                const float halfHeight = textHeightOf(message) / 2;
                const SkeletonButton& button = confirm ? kRightButton : kCentreButton;
                EXPECT_GE(message.y() - halfHeight, button.box(shared().msgBoxSkeleton).top());
                EXPECT_LE(message.y() + halfHeight, shared().msgBoxSkeleton->boundingBox().top());
                // The box is shared, so it is put away before the next text opens it again.
                shared().hideMsgBox();
            }
        }
    }
}

TEST_F(SharedUiTest, BoxesAndPopUpsAreForgottenWithTheirScreen) {
    shared().showMsgBox(stage, "Old");
    shared().showConnectionFailPopUp(stage);
    shared().showPlayerLevelUpPopUp(stage, 2);
    // The level-up pop-up is left in the middle of closing, so the screen goes while one piece is
    // closing and two are open.
    shared().hidePlayerLevelUpPopUp(stage);
    stage = &showAlone();
    session.frame();
    // None of the three may still count as shown, or it would stand in the way of the new screen.
    EXPECT_FALSE(shared().isShowMsgBox() || shared().isShowFailed() || shared().isShowPlayerLevelUpLevelPopUp());

    shared().showMsgBox(stage, "New");
    EXPECT_TRUE(findLabel("New"));
}

TEST_F(SharedUiTest, TheRetryButtonWorksOnceAndKeepsTouchesFromTheScreen) {
    int screenTouches = 0, retries = 0;
    // The listener accepts whatever touch reaches it, so a count of 0 means that the pop-up kept
    // them all.
    stage->listenToTouches({.began = [&](const Touch&) { return ++screenTouches > 0; }});
    shared().showConnectionFailPopUp(stage, [&] { ++retries; });
    // The first tap falls beside the button and the next two on it. The last arrives while the
    // pop-up is closing and must not retry again.
    for (Vec2 point : {Vec2{300, 300}, Director::winCentre(), Director::winCentre()}) session.tap(point);
    session.wait(1);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(screenTouches, 0);
    EXPECT_FALSE(shared().isShowFailed());
}

// A screen that has asked the server something, and perhaps waits for the answer.
class AskingScreen : public MenuScreen {
public:
    explicit AskingScreen(bool waits) : waits(waits) {}
    using MenuScreen::showConnectionFailure;
    // The pop-up's retry ends up here, and the count shows that it does so once.
    void askAgain() override { ++asked; }
    bool awaitsAnswer() const override { return waits; }

    bool waits;
    int asked = 0;
};

TEST_F(SharedUiTest, ARetryBringsTheLoadingOverlayBackOnlyToAScreenThatAwaitsAnAnswer) {
    for (const bool waits : {false, true}) {
        AskingScreen* screen = stage->add(make<AskingScreen>(waits));
        // The failure has to take the overlay away for the button to be reached. After the retry
        // it returns only if the screen says that it still waits.
        screen->showLoading();
        screen->showConnectionFailure();
        EXPECT_FALSE(screen->isShowLoading());
        session.tap(middleOf(skeleton("ui_alert/connecting"), "_images/ui/btn-green"));
        session.wait(1);
        EXPECT_EQ(screen->asked, 1);
        EXPECT_EQ(screen->isShowLoading(), waits);
        EXPECT_FALSE(shared().isShowFailed());
        // Removes the first screen so that the second round has its own alone on the stage.
        screen->removeFromParent();
    }
}

TEST_F(SharedUiTest, ARewardPopUpCountsAsShownUntilItHasClosedAndClosesOnce) {
    shared().showHeroMaxLevelPopUp(stage, 5);
    session.wait(0.5);
    const JsonView reward = cached(Document::HeroMaxLevel)["rewardList"].find("star", 5);
    EXPECT_TRUE(findLabel(std::to_string(reward["swipe"].asInt())));
    EXPECT_EQ(visibleSkeletons("ui_alert/alert-big-item").size(), 4u);
    const Vec2 button = middleOf(skeleton("ui_alert/alert-big-C"), "_images/ui/btn-orange");
    EXPECT_TRUE(shared().dismissRewardPopUpAt(stage, button));
    // The first tap starts the closing, so the second finds nothing left to dismiss. The pop-up
    // still counts as shown until it has gone, and hiding it again meanwhile changes nothing.
    EXPECT_FALSE(shared().dismissRewardPopUpAt(stage, button));
    shared().hideHeroMaxLevelPopUp(stage);
    EXPECT_TRUE(shared().isShowHeroMaxLevelPopUp());
    session.wait(1);
    EXPECT_FALSE(shared().isShowHeroMaxLevelPopUp());

    // There is no reward to show for so high a level: the text appears, but without any items.
    shared().showPlayerLevelUpPopUp(stage, 9999);
    session.wait(0.5);
    EXPECT_TRUE(findLabel(UI_Manager::getTextByID(TextId::PlayerLevelUp)));
    EXPECT_TRUE(visibleSkeletons("ui_alert/alert-big-item").empty());
}

TEST_F(SharedUiTest, TheRewardsTextEndsAboveItsItemsInBothLanguages) {
    for (const int language : {kEnglish, kChinese}) {
        Settings::setInt("language", language);
        for (const bool heroReward : {true, false}) {
            heroReward ? shared().showHeroMaxLevelPopUp(stage, 5) : shared().showPlayerLevelUpPopUp(stage, 2);
            session.wait(0.5);
            const Label& text =
                label(UI_Manager::getTextByID(heroReward ? TextId::HeroMaxLevel : TextId::PlayerLevelUp));
            Label* copy = Label::create(text.text(), isChinese() ? Font::Chinese : Font::Display, text.fontSize());
            // The copy must match the shown label in font, size, kerning and width, or its lines
            // would break elsewhere and its height would mislead.
            copy->setKerning(-3);
            copy->setBox({text.contentSize().width, 0});
            // Takes y as the upper edge of the label's box, with the text centred inside. For y
            // 1000, a box 400 high and a text 200 high, the middle is at 800 and the text ends at
            // 700, which is 1000 - 600 / 2.
            const float textBottom = text.y() - (text.contentSize().height + copy->contentSize().height) / 2;
            for (const Node* item : skeleton("ui_alert/alert-big-C").children()) {
                // The reward items are the sprites among the panel's children. Other nodes, such
                // as the labels, are passed over.
                if (!dynamic_cast<const Sprite*>(item)) continue;
                EXPECT_GT(textBottom, item->boundingBox().top()) << text.text();
            }
            heroReward ? shared().hideHeroMaxLevelPopUp(stage) : shared().hidePlayerLevelUpPopUp(stage);
            // A pop-up goes on counting as shown while it closes, so the next one waits for that.
            session.wait(0.5);
        }
    }
}

TEST_F(SharedUiTest, TheGuideAdvancesOnlyAfterReadingTimeAndNeverPastAHeldStep) {
    std::vector<std::string> steps;
    // Each step announces itself by its text when it begins, so this list is the guide's history.
    Events::listen(stage, TutorialObj::kEvent, 1, [&](const std::string& step) { steps.push_back(step); });
    TutorialObj* guide = stage->add(TutorialObj::create());
    guide->addStep(TUTORIAL_STEP_BUBBLE_TOP, "one");
    // The minus sign marks a held step: touches cannot move past it, and the code has to.
    guide->addStep(-TUTORIAL_STEP_BUBBLE_BOTTOM, "two");
    guide->addStep(TUTORIAL_STEP_TRIGGER, "go");
    guide->showBubble();

    // Half a second is too short to have read the bubble, so this tap is ignored.
    run("wait 0.5\ntap 768 100");
    EXPECT_EQ(steps.size(), 1u);
    // The first tap here comes after the reading time and leads to "two". The second also comes
    // late enough, but the step is held.
    run("wait 0.5\ntap 768 100\nwait 2\ntap 768 100");
    EXPECT_EQ(steps.back(), "two");
    // Called from code, the change passes the held step. The trigger that follows announces "go"
    // and shows no bubble.
    guide->changeBubbleToNextPosAndTxt();
    session.wait(0.5);
    EXPECT_EQ(steps.back(), "go");
    EXPECT_TRUE(visibleTexts().empty());
    EXPECT_EQ(guide->getTriggerString(0), "one");
}

TEST_F(SharedUiTest, AnEarlierStepsReadingTimeOpensNoHeldStepAndShowsNoHintWithoutABubble) {
    std::vector<std::string> steps;
    Events::listen(stage, TutorialObj::kEvent, 1, [&](const std::string& step) { steps.push_back(step); });
    TutorialObj* guide = stage->add(TutorialObj::create());
    // The three rounds leave the first bubble early in different ways: to a held step, to a
    // trigger without a bubble, or by hiding it.
    for (const std::string next : {"held", "go", "hidden"}) {
        guide->addStep(TUTORIAL_STEP_BUBBLE_TOP, "read");
        if (next != "hidden") guide->addStep(next == "go" ? TUTORIAL_STEP_TRIGGER : -TUTORIAL_STEP_BUBBLE_MIDDLE, next);
        guide->addStep(TUTORIAL_STEP_BUBBLE_BOTTOM, "after");
        guide->showBubble();
        // Leaves the bubble before its reading time is over, so that the time runs out during
        // whatever comes next.
        run("wait 0.3");
        next == "hidden" ? guide->hideBubble() : guide->changeBubbleToNextPosAndTxt();
        // By now the first step's time has passed. If it still counted, this tap would go on to
        // "after" or the arrow would appear.
        run("wait 0.6\ntap 768 100\nwait 0.5");
        EXPECT_EQ(steps.back(), next == "hidden" ? "read" : next);
        EXPECT_FALSE(findSkeleton("ui_tutorial/arrow_box")) << next;
        // Moves the guide on to "after" before the next round adds its own steps.
        guide->changeBubbleToNextPosAndTxt();
    }
}

// Every "tap to continue" blinks alike: a second's swing between dim and full, and still at full once hidden.
TEST_F(SharedUiTest, TheTapHintBlinksWhileItShowsAndRestsWhenHidden) {
    Label* hint = addTapHint(stage.get(), displayStyle(90, 55), Director::winCentre());
    EXPECT_EQ(hint->text(), "- Tap to continue -");
    EXPECT_FALSE(hint->isVisible());

    showTapHint(hint, true);
    int dimmest = 255;
    // Enough frames to take in the dimmest point of the swing, which must be exactly 100 out of
    // 255.
    for (int frame = 0; frame < 120; ++frame) {
        session.frame();
        dimmest = std::min(dimmest, hint->opacity());
    }
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(dimmest, 100);

    showTapHint(hint, false);
    session.wait(0.3);
    EXPECT_FALSE(hint->isVisible());
    // Hiding restores full opacity, so the next showing does not start half faded.
    EXPECT_EQ(hint->opacity(), 255);
}

TEST_F(SharedUiTest, EveryLineOfTheGuideStaysClearOfTheTapHintInBothLanguages) {
    constexpr int kFirstGuideText = 102401;
    TutorialObj* guide = stage->add(TutorialObj::create());
    // An empty first step opens the bubble. After a second the reading time is over and the arrow
    // stands in place to be measured.
    guide->addStep(TUTORIAL_STEP_BUBBLE_MIDDLE, "");
    guide->showBubble();
    session.wait(1);
    const float hintTop = skeleton("ui_tutorial/arrow_box").boundingBox().top();
    for (const int language : {kEnglish, kChinese}) {
        Settings::setInt("language", language);
        for (const JsonView entry : cached(Document::TextData)["list"]) {
            // Ids from 102401 upwards are taken as the guide's lines, and the entries below are
            // other texts.
            if (entry["textID"].asInt() < kFirstGuideText) continue;
            const std::string text = entry["text"][language].asString();
            guide->addStep(TUTORIAL_STEP_BUBBLE_MIDDLE, text);
            guide->changeBubbleToNextPosAndTxt();
            session.frame();
            const Label& shown = label(text);
            Label* copy = Label::create(text, isChinese() ? Font::ChineseBody : Font::Heavy, shown.fontSize());
            copy->setLineHeight(60);
            copy->setBox({shown.contentSize().width, 0});
            // Here the label's y is the top of its text, so the whole height is subtracted: three
            // lines of 60 reach 180 below it.
            EXPECT_GT(shown.y() - copy->contentSize().height, hintTop) << text;
        }
    }
}

TEST_F(SharedUiTest, TheScrollBarFollowsTheOffsetAndCopesWithShortContent) {
    const struct {
        // The view is 1000 high, so content of 4000 gives a bar of 1000 * 1000 / 4000 = 250. At
        // offset -3000 the top is in view and the bar's centre is 125 below the upper edge, at
        // 875. Content no taller than the view, or none at all, gives a bar of full length.
        float content, offset, length, centreInView;
    } cases[] = {{4000, -3000, 250, 875}, {4000, 0, 250, 125}, {1000, 0, 1000, 500}, {0, 0, 1000, 500}};
    for (const auto& [content, offset, length, centreInView] : cases) {
        ScrollView* view = stage->add(ScrollView::create({500, 1000}));
        view->setContentSize({500, content});
        view->setContentOffset({0, offset});
        const ScrollBar* bar = ScrollBar::create(view, ScrollBar::kVertical);
        EXPECT_FLOAT_EQ(bar->contentSize().height, length);
        // The bar lies in the scrolled content, so the offset turns its y into a place in the
        // view: 3875 - 3000 = 875.
        EXPECT_FLOAT_EQ(bar->y() + offset, centreInView);
    }
}

TEST_F(SharedUiTest, EasedActionsCoverThreeQuartersInHalfTheTime) {
    stage->setOpacity(0);
    CustomMove* move = CustomMove::create(1, {100, 0});
    // The actions are started and updated by hand, which puts them at exactly half of their second
    // without any frames.
    for (Action* action : std::initializer_list<Action*>{move, CustomFade::create(1, 255)}) {
        action->start(stage);
        action->update(0.5f);
    }
    // Three quarters of 100 is 75, and three quarters of 255 is 191.25, cut to 191.
    EXPECT_FLOAT_EQ(stage->x(), 75);
    EXPECT_EQ(stage->opacity(), 191);
    // The way back ends where the move began. From 75 it leads to 0 and not a full 100 back to
    // -25.
    stage->runAction(move->reverse());
    session.wait(1.1);
    EXPECT_EQ(stage->x(), 0);
}

TEST_F(SharedUiTest, APictureFitsItsBoxAndKeepsItsShape) {
    SpriteWeb* sprite = stage->add(SpriteWeb::create(ProfilePictures::kDefaultPicture));
    const Size picture = sprite->contentSize();
    // The box allows a factor of 2 across and 3 upwards. The smaller one is used for both
    // directions, so nothing sticks out.
    sprite->setImageSize({picture.width * 2, picture.height * 3});
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2);
    // A box without height gives no usable factor, so the scale stays at 2.
    sprite->setImageSize({picture.width / 2, 0});
    EXPECT_FLOAT_EQ(sprite->scaleY(), 2);

    sprite->setContentSize({});
    // A picture without a size cannot be fitted either, and dividing by it must be avoided. The
    // scale becomes 1.
    sprite->setImageSize({100, 100});
    EXPECT_EQ(sprite->scaleX(), 1);
}

TEST_F(SharedUiTest, ADownloadedPictureIsKeptAndShownOnlyWhileItsScreenIsShown) {
    for (const bool leaves : {false, true}) {
        const std::string id = leaves ? "78" : "79";
        // A strong reference, so that the sprite can still be examined after it has left its
        // screen.
        const Ref<SpriteWeb> sprite = stage->add(SpriteWeb::create(ProfilePictures::kDefaultPicture));
        sprite->setContentSize({});
        sprite->initWithUrl(ProfilePictures::addressOf(id), id);
        if (leaves) sprite->removeFromParent();
        session.wait(1);
        EXPECT_TRUE(Files::exists(Files::writableFolder() + id)) << id;
        // The file is kept either way, but a sprite that was taken off the screen must not receive
        // the picture.
        EXPECT_EQ(sprite->contentSize().width > 0, !leaves) << id;
    }
}

TEST_F(SharedUiTest, TheSwitchesSetTheVolumesAndTheMusicFadesOneStepAtATime) {
    Settings::setFlag("mutebgm", true);
    Settings::setFlag("mutesfx", true);
    applyMusicSwitch();
    applyEffectsSwitch();
    EXPECT_EQ(UI_Manager::getBGMVolume(), 0);
    EXPECT_EQ(Audio::effectsVolume(), 0);
    // One call moves the volume by 0.01 and stops at the ends: 0 stays 0 when fading out, and 1
    // stays 1 when fading in.
    UI_Manager::fadeOutMusic();
    EXPECT_EQ(UI_Manager::getBGMVolume(), 0);
    UI_Manager::fadeInMusic();
    EXPECT_FLOAT_EQ(UI_Manager::getBGMVolume(), 0.01f);

    Settings::setFlag("mutebgm", false);
    applyMusicSwitch();
    UI_Manager::fadeInMusic();
    EXPECT_EQ(UI_Manager::getBGMVolume(), 1);
    UI_Manager::fadeOutMusic();
    EXPECT_FLOAT_EQ(UI_Manager::getBGMVolume(), 0.99f);

    UI_Manager::playBGM(Sound::MainTheme, true);
    EXPECT_EQ(Audio::currentMusic(), Sound::MainTheme);
    UI_Manager::pauseBGM();
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST(GroupDigitsTest, PutsACommaBeforeEachGroupOfThree) {
    // The sign is not a digit: -100 has three digits and gets no comma.
    for (const auto& [number, text] :
         {std::pair{999, "999"}, {1000, "1,000"}, {-100, "-100"}, {1234567, "1,234,567"}}) {
        EXPECT_EQ(groupDigits(number), text);
    }
}

struct WideScreenTest : SharedUiTest {
    WideScreenTest() : SharedUiTest({.size = {1800, 3200}}) {}
};

TEST_F(WideScreenTest, TheWebPageFillsTheVisibleWidthAndItsButtonReopensTheHub) {
    HomeState::canTouch = false;
    stage->addChild(WebViewLayer::create("http://example.org/"));
    const Vec2 close = WebViewLayer::btnClose->position();
    // A touch that starts on the button but ends elsewhere must not close the page.
    session.drag(close, {768, 1024});
    EXPECT_FALSE(HomeState::canTouch);
    // This window shows 2048 * 1800 / 3200 = 1152 units of width. The page reaches 0.6 of that
    // below the centre and the button sits 86 lower: 1024 - 691.2 - 86 = 246.8.
    EXPECT_FLOAT_EQ(close.y, 1024 - 1152 * 0.6f - 86);
    session.tap(close);
    session.frame();
    EXPECT_TRUE(HomeState::canTouch);
    // The shared pointer to the button must be empty again once the page has gone.
    EXPECT_FALSE(WebViewLayer::btnClose);
}

struct TabletTest : SharedUiTest {
    TabletTest() : SharedUiTest({.size = {768, 1024}}) {}
};

TEST_F(TabletTest, TheBorderCoversBothSidesOfThePortraitStripAboveEverything) {
    const Node* border = stage->add(ScreenBorder::create());
    ASSERT_EQ(border->children().size(), 2u);
    const Rect left = border->children()[0]->boundingBox();
    const Rect right = border->children()[1]->boundingBox();
    // Two bars of 191.1 leave a strip of 1536 - 382.2 = 1153.8 in the middle.
    EXPECT_NEAR(left.width, 191.1, 0.1);
    EXPECT_EQ(left.x, 0);
    EXPECT_FLOAT_EQ(right.width, left.width);
    EXPECT_FLOAT_EQ(right.right(), 1536);
    EXPECT_EQ(left.height, 2048);
    EXPECT_EQ(border->children()[1]->globalZ(), kTopGlobalZ);
}

struct LandscapeTest : SharedUiTest {
    LandscapeTest() : SharedUiTest({.size = {1600, 900}}) {}
};

TEST_F(LandscapeTest, TheGameKeepsItsWholeHeightAndTheWebPageItsCloseButton) {
    EXPECT_EQ(Director::visibleSize(), Director::winSize());
    stage->addChild(WebViewLayer::create("http://example.org/"));
    // The button hangs below the page, so in a wide window it would be the first thing to drop out
    // of sight.
    EXPECT_GE(WebViewLayer::btnClose->boundingBox().y, 0);
}

// The part of the window between the running screen's border bars.
Rect stripInSight() {
    for (const Ref<Node>& child : drive::runningScreen()->children()) {
        if (dynamic_cast<ScreenBorder*>(child.get())) {
            // The border keeps its left bar as the first child and its right bar as the second.
            // The strip runs from the end of one to the start of the other.
            const Rect left = boundsOf(*child->children()[0]);
            const Rect right = boundsOf(*child->children()[1]);
            return {left.right(), left.y, right.x - left.right(), left.height};
        }
    }
    // Without a border there is nothing to measure, so the test ends here and not with a made-up
    // strip.
    throw drive::Failure("the screen has no border");
}

using NewsPageTest = ShapedGameTest;

// The page opens from the hub's side menu, whose settings lie at the foot of the strip.
TEST_P(NewsPageTest, ThePageKeepsToTheStripAndItsCloseButtonClearOfTheMenusSettings) {
    startAtHub();
    for (const int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        Settings::setInt("language", language);
        // The hub is opened anew after the change of language, so that its menu is built with the
        // new setting.
        navigator().showHome();
        run("wait 4\ntap ui_home/home _images/ui/btn_menu\nwait 1.5");
        run("tap ui_home/home_menu _images/ui/btn_info\nwait 1");
        ASSERT_TRUE(WebViewLayer::btnClose);
        const Rect strip = stripInSight();
        const Rect page = boundsOf(*WebViewLayer::webView);
        // The hundredth allows for rounding in the conversion to window coordinates.
        EXPECT_GE(page.x, strip.x - 0.01f);
        EXPECT_LE(page.right(), strip.right() + 0.01f);
        const Rect close = boundsOf(*WebViewLayer::btnClose);
        EXPECT_FALSE(close.intersects(boundsOf(skeleton("ui_home/home_menu"), "settings")));
        EXPECT_FALSE(close.intersects(page));
        // Closes the page so that the round in the other language starts from a free hub.
        session.tap(middleOf(*WebViewLayer::btnClose));
    }
}

INSTANTIATE_TEST_SUITE_P(InEachShape, NewsPageTest, testing::ValuesIn(kWindowShapes), nameOfShape);

}  // namespace
}  // namespace qm
