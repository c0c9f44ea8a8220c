// The screens' edit boxes, which the player cannot reach under a pop-up. A box has its own touch listener and the
// keyboard goes straight to it, so the screen's touch handling, which a pop-up stops, does not keep it from the player.
#include <algorithm>

#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kEditBoxZ = 100;
constexpr float kEditBoxFontSize = 60;
constexpr Color kTypedText{52, 52, 52};
constexpr std::string_view kCoverCheck = "keepEditBoxesFromCover";

}  // namespace

bool UI_Manager::isCovered() const {
    const UI_Manager* shared = getInstance();
    return isShowLoading() || isShowMsgBox() || shared->isShowFailed() || shared->isShowHeroMaxLevelPopUp() ||
           shared->isShowPlayerLevelUpLevelPopUp();
}

EditBox* UI_Manager::addEditBox(Node* parent, Size size, EditBoxDelegate* delegate) {
    EditBox* box = parent->add(EditBox::create(size, "1x1-pixel.png"), kEditBoxZ);
    box->setFont(Font::Black, kEditBoxFontSize);
    box->setTextColor(kTypedText);
    box->setReturnKey(EditBox::ReturnKey::Send);
    box->setDelegate(delegate);
    // Until the first check, which may find the layer covered.
    box->setEnabled(false);
    if (editBoxes.empty()) schedule(kCoverCheck, 0, [this](float) { keepEditBoxesFromCover(); });
    editBoxes.push_back({box});
    return box;
}

void UI_Manager::offerEditBox(EditBox* box, bool offered) {
    const auto field = std::ranges::find(editBoxes, box, [](const OfferedEditBox& each) { return each.box.get(); });
    if (field == editBoxes.end()) return;
    field->offered = offered;
    keepEditBoxesFromCover();
}

void UI_Manager::keepEditBoxesFromCover() {
    const bool covered = isCovered();
    for (const auto& [box, offered] : editBoxes) {
        if (box) box->setEnabled(offered && !covered);
    }
}

}  // namespace qm
