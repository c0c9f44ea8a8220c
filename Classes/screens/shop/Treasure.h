// The six chests that follow every battle: they show their prizes, close and are shuffled, and the player opens some of
// them, first with keys and then with gems. The two tutorial runs have fixed prizes and ask the server nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "net/PelkoCommListener.h"

namespace qm {

class JsonView;
class TutorialObj;
struct LabelStyle;

class Treasure : public ColorLayer, public PelkoCommListener {
public:
    enum TutorialMode : int { kNoTutorial = 0, kGuidedRun = 1, kUnguidedRun = 2 };

    static Scene* createScene(bool isWin, bool isStory, int tutorialMode);
    static Treasure* create(bool isWin, bool isStory, int tutorialMode);
    Treasure(bool isWin, bool isStory, int keyOpenCount, int tutorialMode);
    ~Treasure() override;
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    static constexpr int kChestCount = 6;
    static constexpr int kTutorialPicks = 2;
    static constexpr const char* kSlideInSound = "sound/Prize Draw/chest_slide_in.m4a";
    static constexpr const char* kOpenSound = "sound/Prize Draw/chest_open.m4a";
    static constexpr const char* kQuitSound = "sound/Prize Draw/quit_button.m4a";

    enum class Phase { SlideIn, PrizesShown, Closing, Shuffling, Picking };

    struct Prize {
        std::string item;
        int quantity = 0;
    };

    // Treasure.cpp: the scene, the show before the first pick, and the way out.
    Skeleton* addHidden(const char* path, int z = 0);
    Label* addLabelOnBone(Skeleton* skeleton, const char* bone, const std::string& text, const LabelStyle& style,
                          bool scales = false);
    void buildTitle();
    void buildPanel();
    void buildFailBox();
    void buildGemAsk();
    void buildChests();
    void buildChest(int chest);
    Prize prizeIn(int chest) const;
    void readTexts();
    void putOnSlot(int chest, int slot);
    void showKeys();
    void showRemainingPicks();
    void playScriptedSound(const char* path) const;

    void slideIn();
    void showPrizes();
    void onChestAnimationEnd();
    void closeChests();
    void shuffleChests();
    void beginPicking();
    void offerToLeave();
    void enableInputAfter(float seconds);

    void leave();
    float outAnimation();
    void chkIfNeedToPlayCardDrawing();
    void showNextScreen();

    // TreasurePicks.cpp: touches, payment and opening.
    void onTouchBegan(Vec2 point);
    void touchGemAsk(Vec2 point);
    void touchFailBox(Vec2 point);
    void touchChests(Vec2 point);
    bool isOnLeave(Vec2 point) const;
    void pick(int chestIndex);
    void askForGem(std::string text);
    void failToOpenBox(const std::string& text);
    void showConnectionFailure();
    void acceptOpening(JsonView answer);
    void recordWonCard(int cardId, int copies);
    void openBox();
    void addOpeningEffect(int chest);
    void onChestOpened();
    int pickCount() const { return static_cast<int>(pickedChests.size()); }

    // TreasureTutorial.cpp.
    bool isTutorial() const { return tutorialMode != kNoTutorial; }
    Prize tutorialPrizeIn(int chest) const;
    void startGuide();
    void onTutorialEvent(const std::string& step);
    void pickInTutorial(int touchedChest);

    Ref<Skeleton> titleSkeleton;
    Ref<Skeleton> panelSkeleton;
    std::array<Ref<Skeleton>, kChestCount> chests;
    std::array<Ref<Sprite>, kChestCount> prizeIcons;
    std::array<Ref<Label>, kChestCount> prizeLabels;
    Ref<Particles> particles;
    Ref<Label> messageLabel;
    Ref<Label> keyLabel;
    Ref<Skeleton> shuffleEffect;
    Ref<Skeleton> quitButton;
    Ref<Skeleton> failBox;
    Ref<Label> failLabel;
    Ref<Skeleton> gemAsk;
    Ref<Label> gemAskLabel;
    Ref<Label> balanceLabel;
    Ref<Label> afterPayLabel;
    Ref<Skeleton> cancelButton;
    Ref<Skeleton> confirmButton;
    Ref<TutorialObj> guide;
    Ref<Skeleton> loadingSkeleton;

    // Children of a skeleton that ride on one of its bones.
    struct Rider {
        Ref<Node> node;
        Ref<Skeleton> skeleton;
        const char* bone;
        bool moves;
        bool scales;
    };
    std::vector<Rider> riders;

    bool isWin;
    bool isStory;
    int keyOpenCount;  // This many picks are paid with keys.
    int tutorialMode;
    std::array<int, kChestCount> chestSlots{};  // The panel's slots count from 1.
    std::vector<int> pickedChests;
    std::vector<int> wonCardIds;
    std::vector<int> wonCardQtys;
    int maxKeyCount = 0;
    int keyCount = 0;
    Phase phase = Phase::SlideIn;
    int chestEndCount = 0;

    std::string remainingPicksText;
    std::string gemPickText;
    std::string gemRetryText;
    std::string notEnoughGemText;
    std::string openFailText;

    bool gemAskShown = false;
    bool failBoxShown = false;
    bool inputEnabled = false;
    bool isLeaving = false;       // The leave button has been pressed, maybe from under the connection-failed pop-up.
    bool lastPickIsPaid = false;  // And its chest is still shut.
};

}  // namespace qm
