// The store: four stacked panels, each of which drops a list of packs that are bought for real money through the
// platform's store. The server link reports how a purchase ended.
#pragma once

#include <array>
#include <vector>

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
    struct Panel {
        const ShopCategory* category = nullptr;
        std::vector<ShopOffer> offers;
        Ref<Layer> layer;  // Slides with all that is on it.
        Ref<Skeleton> skeleton;
        Ref<Label> times;
        Ref<Label> counter;
    };

    struct Row {
        ShopOffer offer;
        Ref<Skeleton> base;
        Ref<Skeleton> button;
        Ref<Label> name;
        Ref<Label> times;
        Ref<Label> quantity;
        Ref<Label> price;

        std::array<Node*, 6> nodes() const { return {base, button, name, times, quantity, price}; }
    };

    // A modal box on its dim layer. While it closes it is still shown, but no longer open.
    struct Box {
        Ref<ColorLayer> layer;
        Ref<Skeleton> skeleton;
        Ref<Label> text;
        bool isOpen = false;

        void build(Node* screen, const char* path);
        void open();
        void close();
        bool isShown() const { return layer->isVisible(); }
        // Presses the button if the box is open and the point is on it.
        bool press(const SkeletonButton& button, Vec2 point, int track);
    };

    // Shop.cpp: the screen, its touches and the way out.
    void buildPanel(Panel& panel, const ShopCategory& category, float y);
    void setupServerData();
    void openFirstList();
    void updatePosition();
    bool takesTouches() const;
    bool onTouchBegan(Vec2 point);
    void onTouchEnded(Vec2 point);
    void touchSignInBox(Vec2 point);
    void outAnimation();

    // ShopLists.cpp: the lists that drop out of the panels.
    void touchHeaders(Vec2 point);
    void openList(Panel& panel);
    void createShopList(const Panel& panel);
    Row createRow(const Panel& panel, int index);
    void showListAction(Panel& panel);
    void hideListAction(Panel& tapped);
    void setPrevSkeletonAnimation();
    void slidePanelsBelow(const Panel& panel, float risePerRow);
    void sendRowsAway();

    // ShopPurchase.cpp: from a price button to the box that tells the outcome.
    void buildBoxes();
    void touchPriceButtons(Vec2 point);
    void touchBoxes(Vec2 point);
    void confirmPurchase();
    void acceptReceipt(const Panel& panel);
    void endPurchase();
    bool awaitsAnswer() const override { return isPurchasing; }
    void showConfirmMsgBox(const ShopOffer& offer);
    void hideConfirmMsgBox();
    void showFailMsgBox();
    void hideFailMsgBox();
    void showSuccessMsgBox();
    void hideSuccessMsgBox();

    int openCategory;
    bool touchEnabled = false;
    TitleBar titleBar;
    std::array<Panel, 4> panels;
    BoneFollowers panelLabels;
    BoneFollowers followers;

    Panel* currentCategory = nullptr;  // Whose list is out, if any.
    std::vector<Row> rows;
    bool listsAreMoving = true;  // The first one opens by itself.

    Box confirmBox;
    Box failBox;
    Box successBox;
    Ref<Sprite> successIcon;
    Ref<Label> successAmount;

    const ShopPack* pendingPurchase = nullptr;
    bool isPurchasing = false;
    bool receiptAccepted = false;
};

}  // namespace qm
