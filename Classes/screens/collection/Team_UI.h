// The team editor: the player drags owned heroes into three teams of five, which OK stores for the preparation.
// Team_UI.cpp holds the frame and the touches, Team_UIList.cpp the list and the details, Team_UISlots.cpp the teams.
#pragma once

#include <array>

#include "core/StoredTeams.h"
#include "screens/collection/CollectionScreen.h"
#include "screens/collection/HeroGrid.h"
#include "screens/collection/HeroPanel.h"

namespace qm {

class FirstVisitOverlay;
class ScrollBar;

class Team_UI : public CollectionScreen {
public:
    static Team_UI* create();
    bool init();

    void onEnter() override;
    void update(float dt) override;

    // Largest key first. Equal keys can change places, and each sort starts from the order of the last.
    static void sortInt(std::vector<HeroSheet>& heroes, int HeroSheet::*key);

private:
    static constexpr int kPlaces = StoredTeams::kPlaces;
    static constexpr int kSlots = StoredTeams::kTeams * kPlaces;
    static constexpr int kSortTypes = 4;

    // The frame.
    void enterFunction();
    void updatePosition();
    void onBoardAnimationEnd();
    bool onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point, Vec2 step) override;
    void onTouchEnded(Vec2 point) override;
    void onTouchCancelled() override { endDrag(); }
    void tap(Vec2 point);
    void answerQuestion(Vec2 point);
    void pressOk();
    void storeView() const;
    void onBackPressed() override;
    void playContentOut() override;
    // The team skeleton's and the arrows' animations, by team.
    using ByTeam = const char* const[3];
    static constexpr ByTeam kTeamIns = {"in-A", "in-B", "in-C"};
    static constexpr ByTeam kTeamOuts = {"out-A", "out-B", "out-C"};
    static constexpr ByTeam kArrowIdles = {"arrow-idle-teamA", "arrow-idle-teamB", "arrow-idle-teamC"};
    const char* ofCurrentTeam(const ByTeam& animations) const { return animations[currentTeam - 1]; }

    // The list and the details.
    void setupServerData();
    void createScrollView();
    void addSortLabels();
    void requestNextSort();
    void sortList();
    void afterSort();
    void labelCells();
    void dimTeam();
    void allowScrolling();
    std::optional<int> cellOf(int heroId) const;
    void showDetails(int cell);
    void createHeroStar(int heroID);
    void removeHeroStar();
    void characterCardAnimation();
    void onCardHeld() override { characterCardAnimation(); }
    void onCardClosed() override { allowScrolling(); }

    // The teams.
    void addTeamRow();
    void putInSlot(int slot, int heroId);
    void showTeamName();
    void showTeamTotal();
    void placeTeamRow();
    int firstSlot() const { return (currentTeam - 1) * kPlaces; }
    bool isInTeam(int heroId) const;
    std::vector<int> slotsAt(Vec2 point) const;  // Neighbours overlap a little.

    void holdHeroAt(Vec2 point);
    void advanceHeroHold(float dt);
    void holdHero(int index, bool fromTeam, Vec2 point);
    void endDrag();
    std::optional<int> dropSlot() const;
    void moveCollision();
    void moveTeamCollision();

    int arrowAt(Vec2 point) const;  // The step between teams: -1, 1, or 0 beside the arrows.
    bool canSwitchBy(int step) const;
    void showArrows();
    void highlightArrow(int step);
    void playArrowIdle();
    void switchTeam(int step);

    CaptionedSkeleton okButton;
    Ref<Skeleton> arrows;
    Ref<Skeleton> crown;
    Weak<FirstVisitOverlay> tutorial;

    std::vector<HeroSheet> heroes;  // In the list's order.
    HeroGrid grid;
    Weak<ScrollBar> scrollBar;
    std::vector<Ref<Label>> numberLabels;
    Ref<Label> sortNameLabel;
    int sortType = 0;  // From 1.
    bool sortRequested = false;
    bool sortDone = false;          // The last sort asked for has been made.
    bool enterPending = false;      // The list is to be built once the loading overlay has been up for its time.
    std::vector<bool> inTeamMarks;  // By cell: the hero stands in the team shown.

    HeroPanel panel;
    std::vector<Ref<Skeleton>> detailStars;
    int selectedHeroID = 0;
    int selectedHeroLevel = 0;

    int currentTeam = 0;                  // From 1.
    std::array<int, kSlots> teamChars{};  // 0 is an empty slot.
    std::vector<Ref<Skeleton>> teamSlotIcons;
    Ref<Label> teamNameLabel;
    Ref<Label> teamWordLabel;
    Ref<Label> teamTotalLabel;
    bool teamChanged = false;
    // A hero under the finger, who is picked up after a moment.
    bool isHolding = false;
    float holdTime = 0;
    bool isDragging = false;
    bool dragFromTeam = false;
    int touchedIndex = 0;  // A slot when from the team, otherwise a cell of the list.
    Vec2 dragStartPoint;
    bool dropPending = false;  // A hero has been let go, and is yet to be tested against the slots.
    bool movedWhileDragging = false;
    Ref<Sprite> dragIcon;
};

}  // namespace qm
