/*
 * Drives edit boxes by touch and text input, and a web view by its load callback. The edit box
 * fixture is the delegate of its own box and turns each callback into a diary entry, so a case can
 * compare both the calls and their order.
 */
#include "engine/EditBox.h"
#include "engine/PictureTest.h"
#include "engine/WebView.h"

namespace qm {
namespace {

class EditBoxes : public PictureTest, public EditBoxDelegate {
protected:
    EditBoxes() {
        box->setPosition(200, 100);
        box->setDelegate(this);
    }

    void editBoxEditingDidBegin(EditBox*) override { note("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { note("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { note("=" + text); }
    void editBoxReturn(EditBox*) override { note("return"); }

    static void tap(Vec2 location) {
        Input::touchBegan(location);
        Input::touchEnded(location);
    }

    std::string shownText() const {
        std::string shown;
        for (const auto& part : box->children()) {
            if (auto* label = dynamic_cast<Label*>(part.get()); label && label->isVisible()) shown += label->text();
        }
        return shown;
    }

    // Bases are built before members, so the scene runs by the time the box is added, and the
    // constructor body finds the box ready.
    EditBox* box = scene().add(EditBox::create({300, 80}, ""));
};

TEST_F(EditBoxes, ReportEachChangeAndCountCharacters) {
    box->setMaxLength(3);
    box->setInputFlag(EditBox::InputFlag::CapitaliseAll);
    tap({200, 100});
    box->insertText("a\n");
    box->insertText("骰子王");
    box->insertText("x");
    box->deleteBackward();
    box->pressReturn();
    // With room for 3 characters, the line break is dropped, `王` no longer fits, `x` changes
    // nothing and so is not reported, and deleting takes the whole of `子`. The end of editing is
    // told before the return.
    EXPECT_EQ(happened(), "begin =a =a骰子 =a骰 end return");
    EXPECT_FALSE(EditBox::focused());
}

TEST_F(EditBoxes, KeepTheFocusWhileMovedAndTakeNoTouchWhileDisabledOrHidden) {
    tap({200, 100});
    box->setY(300);
    box->setEnabled(true);
    frames(60);
    EXPECT_EQ(EditBox::focused(), box);
    // The box has moved up to 300, so this touch misses it and ends the editing.
    tap({200, 100});
    EXPECT_EQ(happened(), "begin end");

    box->setEnabled(false);
    tap({200, 300});
    box->setEnabled(true);
    box->setVisible(false);
    tap({200, 300});
    EXPECT_EQ(happened(), "");
}

TEST_F(EditBoxes, ShowAPlaceholderDotsOrTheEndOfALongText) {
    box->setPlaceholder("name", kHeavyFont, 40, kBlack);
    EXPECT_EQ(shownText(), "name");
    box->setText("a name that is much longer than the box");
    // Only the end of the text fits; the word `name` near its start would also betray a
    // placeholder still shown.
    EXPECT_THAT(shownText(), testing::AllOf(testing::EndsWith("the box"), testing::Not(testing::HasSubstr("name"))));
    box->setInputFlag(EditBox::InputFlag::Password);
    box->setText("pw骰");
    EXPECT_EQ(shownText(), "•••");
    EXPECT_EQ(box->text(), "pw骰");
}

using WebViews = PictureTest;

TEST_F(WebViews, ReportOnceToAListenerSetAfterTheLoadBegan) {
    WebView* view = WebView::create();
    view->load("https://example.org/news");
    view->onLoaded([this](const std::string& url) { note(url); });
    scene().addChild(view);
    frames(5);
    EXPECT_EQ(happened(), "https://example.org/news");
}

}  // namespace
}  // namespace qm
