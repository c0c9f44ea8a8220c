// The store: four stacked panels, each of which drops a list of packs that are bought for real money through the
// platform's store. The server link reports how a purchase ended.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "screens/shop/ShopGoods.h"
#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"

namespace qm {

class Shop : public MenuScreen {
public:
    // The list that opens first: 1 gems, 2 coins, 3 keys, anything else rerolls.
    static Shop* create(int openCategory);
    explicit Shop(int openCategory);
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    // One category seen through the screen's own fields for it. Row r of its list sells packs[r] at prices[r], in
    // lots of quantities[r].
    struct Category {
        const ShopCategory& goods;
        Ref<Layer>& layer;
        Ref<Skeleton>& panel;
        std::vector<int>& prices;
        std::vector<int>& quantities;
        std::vector<const ShopPack*>& packs;
        Ref<Label>& times;
        Ref<Label>& counter;

        int rowCount() const { return static_cast<int>(prices.size()); }
    };

    // A modal box on its dim layer. While it closes it is still shown, but no longer open.
    struct Box {
        Ref<ColorLayer>& layer;
        Ref<Skeleton>& skeleton;
        Ref<Label> text;
        bool isOpen = false;

        void build(Node* screen, const char* path);
        void open();
        void close();
        bool isShown() const { return layer->isVisible(); }
        // Presses the button if the box is open and the point is on it.
        bool press(const SkeletonButton& button, Vec2 point, int track);
        // The same for the button that only closes the box, which a damaged box lets any tap press.
        bool pressToClose(const SkeletonButton& button, Vec2 point, int track);
        bool playPress(const SkeletonButton& button, int track);
    };

    // In kShopCategories' order, from the top of the screen down.
    Category category(int index);
    // The category of that name ("gem", "coin", "key" or "reroll"); null for any other.
    std::optional<Category> categoryNamed(std::string_view name);

    // Shop.cpp: the screen, its touches and the way out.
    void buildPanel(Category category, float y);
    void setupServerData();
    void openFirstList();
    void updatePosition(float dt);
    bool takesTouches() const;
    bool onTouchBegan(Vec2 point);
    void onTouchEnded(Vec2 point);
    void touchSignInBox(Vec2 point);
    bool isOnBack(Vec2 point) const override;
    void goBack() override;
    void outAnimation();

    // ShopLists.cpp: the lists that drop out of the panels.
    void touchHeaders(Vec2 point);
    void openList(Category category);
    void createShopList(Category category, int count);
    void createRow(Category category, int index, int count);
    std::array<Node*, 6> rowNodes(int row) const;
    void clearRows();
    void showListAction(Category category, int count);
    void hideListAction(Category tapped, const std::string& tappedName, const std::string& openName);
    void setPrevSkeletonAnimation();
    void slidePanelsBelow(Category category, float risePerRow);
    void sendRowsAway();

    // ShopPurchase.cpp: from a price button to the box that tells the outcome.
    void buildBoxes();
    void touchPriceButtons(Vec2 point);
    void touchBoxes(Vec2 point);
    void confirmPurchase();
    void acceptReceipt(Category category);
    void showBalance(Category category);
    void showBalances();
    void endPurchase();
    bool awaitsAnswer() const override { return isPurchasing; }
    void showConfirmMsgBox(Category category, int row);
    void hideConfirmMsgBox();
    void showFailMsgBox();
    void hideFailMsgBox();
    void showSuccessMsgBox();
    void hideSuccessMsgBox();

    int openCategory;
    bool touchEnabled = false;
    Ref<Skeleton> keyPanel, rerollPanel, gemPanel, coinPanel;
    TitleBar titleBar;
    BoneFollowers panelLabels;
    BoneFollowers followers;

    bool listOpen = false;     // The rows have all dropped into place.
    bool listClosing = false;  // The open list goes back into its own panel.
    std::vector<Ref<Skeleton>> rowBases, rowButtons;
    Ref<Layer> coinLayer, gemLayer, rerollLayer, keyLayer;
    std::string currentCategory;  // Whose list is out or on its way; empty while none is.
    Json::Value shopContent;
    std::vector<int> gemPrices, coinPrices, rerollPrices, keyPrices;
    std::vector<int> gemQuantities, coinQuantities, rerollQuantities, keyQuantities;
    std::vector<const ShopPack*> gemPacks, coinPacks, rerollPacks, keyPacks;
    std::vector<Ref<Label>> rowNameLabels, rowQuantityLabels, rowTimesLabels, rowPriceLabels;
    std::array<Ref<Label>, 4> timesLabels, counterLabels;
    bool listsAreMoving = true;  // The first one opens by itself.
    bool pricePressActive = false;
    float pricePressTime = 0;

    Ref<ColorLayer> failLayer, successLayer, confirmLayer;
    Ref<Skeleton> failBox, confirmBox, successBox, successItemBox;
    Box confirmation{confirmLayer, confirmBox};
    Box failure{failLayer, failBox};
    Box success{successLayer, successBox};
    Ref<Sprite> successIcon;
    Ref<Label> successAmount;

    // "gem60" to "reroll30" from a price button on, "googleplaylogin" while the box asks the player to sign in.
    std::string pendingPurchase;
    bool switchOpening = false;  // A list opens after another has closed.
    bool isPurchasing = false;
    bool receiptAccepted = false;
};

}  // namespace qm
