// The base layer of most screens, with their loading overlay and message box, and the home of the helpers that all
// screens use. One shared instance, which is in no scene, keeps the pop-ups and serves layers that have another base.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "ui/SkeletonButton.h"

namespace qm {

constexpr int kTopLocalZ = 2147483647;
constexpr float kTopGlobalZ = 2147483648.0f;

class UI_Manager : public Layer {
public:
    static UI_Manager* initialize();
    static UI_Manager* getInstance();

    // Nodes. Each is added to `parent`; labels at local z 1.
    static Label* createTTF(Node* parent, std::string_view text, std::string_view fontFile, float x, float y,
                            float fontSize, Vec2 anchor);
    static Label* createSystemFont(Node* parent, std::string_view text, std::string_view fontName, float x, float y,
                                   float fontSize, Vec2 anchor);
    static Sprite* loadImg(Node* parent, std::string_view path, float x, float y, Vec2 anchor);
    static Sprite* loadImg(Node* parent, std::string_view path, Vec2 position, int z = 0);
    static Skeleton* loadSkeleton(Node* parent, std::string_view path, float x, float y);
    static Skeleton* loadSkeleton(Node* parent, std::string_view path, Vec2 position, int z = 0);
    static Particles* loadParticle(Node* parent, std::string_view plistPath, float x, float y, bool endless,
                                   bool autoRemove);
    static Particles* loadParticle(Node* parent, std::string_view plistPath, float x, float y, bool autoRemove = true);
    static void setTexture(Sprite* sprite, std::string_view path);

    // The sparkle under the finger; `point` is in the parent's space.
    static Particles* showTapEffect(Node* parent, Vec2 point, float globalZ = 100);
    // A window-sized black layer.
    static ColorLayer* addDimLayer(Node* parent, int alpha, int z = 0);
    // The hub's time-of-day picture, at local z -100.
    static Sprite* addHubBackground(Node* parent);

    // Hit boxes and bones. Results are in the space of the skeleton's parent; its own scale is not applied.
    static Rect getSpineBoundingBox(Skeleton* skeleton, std::string_view boneName, std::string_view slotName,
                                    float width, float height, Vec2 anchor);
    static Rect getSpineBoundingBox(Skeleton* skeleton, std::string_view boneName, std::string_view slotName,
                                    Vec2 anchor = Anchor::Centre);
    static Size getSpineSize(Skeleton* skeleton, std::string_view boneName, std::string_view slotName);
    static Vec2 bonePoint(Skeleton* skeleton, std::string_view boneName);
    static void moveWithAnimation(Node* node, Skeleton* skeleton, std::string_view boneName, float dx = 0,
                                  float dy = 0);
    // The flag is not used.
    static void moveWithAnimation(Node* node, Skeleton* skeleton, std::string_view boneName, bool, float dx, float dy) {
        moveWithAnimation(node, skeleton, boneName, dx, dy);
    }
    static void moveWithAnimationXY(Node* node, Skeleton* skeleton, std::string_view boneForX,
                                    std::string_view boneForY, float dx, float dy);
    static void scaleWithAnimation(Node* node, Skeleton* skeleton, std::string_view boneName, float factor);

    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);

    // Texts, in the stored language unless said otherwise; "" when there is none. The unnamed argument is not used.
    static std::string getTextByID(int textID, int = 0);
    static std::string getHeroClassName(int textID, int language);
    static std::string getMagicTextByID(int magicID, int = 0);
    static std::string getMagicDesTextByID(int textID, int = 0);
    static std::string getHeroNameTextByID(int heroID, int = 0);  // Always English: it builds file names.
    static std::string getHeroNameTextByIDTC(int heroID, int = 0);
    static std::string getHeroSkillDesTextByID(int textID, int = 0);
    static std::string getAnyText(int textID);  // Whatever the id's range.
    static std::string getHeroSkillName1TextByID(int textID, int = 0) { return getAnyText(textID); }
    static std::string getHeroSkillName2TextByID(int textID, int = 0) { return getAnyText(textID); }
    static std::string getHeroSkillName3TextByID(int textID, int = 0) { return getAnyText(textID); }
    static std::string getHeroSkillName4TextByID(int textID, int = 0) { return getAnyText(textID); }

    // The catalogue. An unknown id gives 0, "" or an empty list.
    static std::string getHeroIcon(int heroID, const std::string& heroName);
    static std::string getHeroIcon(int heroID);
    static std::string getHeroSkinIcon(int heroID);
    static std::string getMagicPath(int magicID);
    static int getHeroStarCount(int heroID);
    static int getMagicStarCount(int magicID);
    static int getHeroHPCount(int heroID, int level);
    static std::string getHeroColor(int heroID);
    static std::vector<int> getHeroSkillIDs(int heroID);
    static std::vector<int> getHeroSkillValues(int heroID);
    static bool skillIsValues(int skillID);

    // Sound and music. None of these reads the mute switches.
    static int playSound(std::string_view path, bool loop = false);
    static void pauseSound(int id);  // 0 stops all effects.
    static void playBGM(std::string_view path, bool loop);
    static void pauseBGM();
    static float getBGMVolume();
    static void setBGMVolume(float volume);
    static void setSfxVolume(float volume);
    static void fadeInMusic(float = 0);  // One step; screens schedule these every frame.
    static void fadeOutMusic(float = 0);

    // The loading overlay of this layer.
    void showLoading();
    void hideLoading();
    bool isShowLoading() const { return loadingLayer != nullptr; }

    // The message box. Letters `from` up to `to` - 1 take the colour.
    void showMsgBox(Node* parent, const std::string& text, Color color = {}, int from = -1, int to = -1);
    void showConfirmMsgBox(Node* parent, const std::string& text);
    void showConfirmMsgBox(Node* parent, const std::string& text, Color color, int from, int to);
    void confirmMsgToMsgBox(const std::string& text);
    void hideMsgBox();
    bool isShowMsgBox() const;
    // True when the box is open and ready, shows that button, and the point is on it.
    bool hitsMsgBox(const SkeletonButton& button, Vec2 point) const;
    // Serves the single OK button: on a hit it is pressed with its sound and the box closes.
    bool dismissMsgBoxAt(Vec2 point);

    // A way off a screen that the pop-up covers, for a screen that the player may leave unanswered. A touch that
    // misses Retry and meets `isHit` (in the parent's coordinates) takes it, once; the screen then takes the pop-up
    // down as it leaves.
    struct WayBack {
        std::function<bool(Vec2)> isHit;
        std::function<void()> take;
    };
    // The connection-failed pop-up, on the shared instance. It lies above everything, takes every touch and serves its
    // own button, whatever the screen's touch gate: it restarts the server link, goes away and calls `afterRetry`.
    void showConnectionFailPopUp(Node* parent, std::function<void()> afterRetry = {}, WayBack wayBack = {});
    void hideConnectionFailPopUp();
    bool isShowFailed() const { return connectionFailLayer != nullptr; }
    // True when the pop-up is shown and the point, in the space of the screen that shows it, lies on its panel.
    bool isOnConnectionFailPanel(Vec2 point) const;
    // What most screens do before they leave: restart the server link and take that pop-up down.
    static void resumeServerLink();

    // The reward pop-ups, on the shared instance. They count as shown until they have finished closing.
    void showHeroMaxLevelPopUp(Node* parent, int star);
    void hideHeroMaxLevelPopUp(Node* parent);
    bool isShowHeroMaxLevelPopUp() const { return heroMaxLevelLayer != nullptr; }
    void showPlayerLevelUpPopUp(Node* parent, int level);
    void hidePlayerLevelUpPopUp(Node* parent);
    bool isShowPlayerLevelUpLevelPopUp() const { return playerLevelUpLayer != nullptr; }
    // Serves the open reward pop-up's button, once: presses it, then starts closing the pop-up and calls `afterPress`.
    bool dismissRewardPopUpAt(Node* parent, Vec2 point, std::function<void()> afterPress = {});

    // Whether anything lies over this layer: its loading overlay, message or confirmation box, or one of the shared
    // connection-failed and reward pop-ups.
    bool isCovered() const;

    // An edit box on `parent`, at local z 100, in the screens' one look: dark Black type on a clear field, Send as its
    // return key. It takes taps and keys only while this layer offers it and nothing covers the layer, which is checked
    // in every frame; a box that has the keyboard when a pop-up comes up loses it. A box is offered from the start.
    EditBox* addEditBox(Node* parent, Size size, EditBoxDelegate* delegate);
    void offerEditBox(EditBox* box, bool offered);

    bool isMsgBoxReady = false;
    bool isLoadingReady = false;
    bool isRetrySilent = false;  // Of the open connection-failed pop-up.

    // The nodes belong to the screen that shows them, and these handles clear when it dies.
    Weak<Skeleton> msgBoxSkeleton;
    Weak<Label> msgBoxLabel;
    Weak<Label> msgBoxRightLabel;
    Weak<Label> msgBoxLeftLabel;
    Weak<Skeleton> connectionFailSkeleton;
    Weak<Label> connectionFailTitleLabel;
    Weak<Label> connectionFailRetryLabel;

private:
    // The fields of one reward pop-up, seen together.
    struct RewardPopUp;
    RewardPopUp heroMaxLevelPopUp();
    RewardPopUp playerLevelUpPopUp();

    void buildMsgBox(Node* parent);
    void addMsgBoxLabels(Node* parent, const std::string& text);
    void removeMsgBoxLabels();
    void showMsgBoxButtons(int count);
    void pressRetry(Vec2 location);
    bool takeWayBackAt(Vec2 location);  // Whether the location leads back.
    void keepEditBoxesFromCover();

    Weak<Layer> loadingLayer;
    Weak<Skeleton> loadingSkeleton;
    Weak<ColorLayer> msgBoxDimLayer;
    Weak<Layer> connectionFailLayer;
    std::function<void()> retryAction;
    WayBack retryWayBack;
    bool isRetryPressed = false;
    Weak<Layer> heroMaxLevelLayer;
    Weak<Skeleton> heroMaxLevelSkeleton;
    Weak<Label> heroMaxLevelLabel;
    Weak<Label> heroMaxLevelButtonLabel;
    bool isHeroMaxLevelPressed = false;
    bool isHeroMaxLevelClosing = false;
    Weak<Layer> playerLevelUpLayer;
    Weak<Skeleton> playerLevelUpSkeleton;
    Weak<Label> playerLevelUpLabel;
    Weak<Label> playerLevelUpButtonLabel;
    bool isPlayerLevelUpPressed = false;
    bool isPlayerLevelUpClosing = false;

    struct OfferedEditBox {
        Weak<EditBox> box;
        bool offered = true;
    };
    std::vector<OfferedEditBox> editBoxes;
};

}  // namespace qm
