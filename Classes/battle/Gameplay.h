// The battle screen: the board, the head-up display, the two teams and the turn machine.
// The machine is no loop. Each step is a delay, a touch or a server answer that hands over to exactly one next step,
// and every move ends by returning to chkIfWinOrLose().
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/Experience.h"
#include "core/Localized.h"
#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "net/EventType.h"
#include "net/PelkoCommListener.h"

namespace qm {

class BattleTutorial;
class Character;
class InstantPrize;
class JsonView;
class Team;
class TutorialObj;

class Gameplay : public ColorLayer, public PelkoCommListener {
public:
    static inline bool isGameplay = false;

    static Scene* createScene(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx,
                              const std::string& playerImagePath, const std::string& enemyImagePath);
    static Gameplay* create(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx,
                            const std::string& playerImagePath, const std::string& enemyImagePath);
    // The live battle. The arguments serve only to make one when there is none.
    static Gameplay* getInstance(int friendIdx = -1, int freeRerollCount = 0, int storyId = 0, int tutorialIdx = 0,
                                 const std::string& playerImagePath = "", const std::string& enemyImagePath = "");

    Gameplay(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx, std::string playerImagePath,
             std::string enemyImagePath);
    ~Gameplay() override;

    bool init();
    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* comm) override;

    Team* getPlayerTeam() const { return playerTeam; }
    Team* getEnemyTeam() const { return enemyTeam; }
    Team* getCurrentTeam() const { return isPlayersTurn() ? playerTeam : enemyTeam; }
    Team* getOpponentOf(const Team* team) const { return team == playerTeam ? enemyTeam : playerTeam; }
    const std::vector<Ref<Character>>& getDeadTeammate() const { return deadPool; }
    _teamTypes getCurrentTeamType() const { return currentTeamType; }
    bool isPlayersTurn() const { return currentTeamType == TEAM_PLAYER; }
    int getRollingResult() const { return rollingResult; }
    int getStoryId() const { return storyId; }
    int getTutorialIdx() const { return tutorialIdx; }
    int getRoundCount() const { return roundCount; }
    int getFreeRerollCount() const { return freeRerollCount; }
    const std::string& getPlayerImagePath() const { return playerImagePath; }
    const std::string& getEnemyImagePath() const { return enemyImagePath; }
    bool isDuel() const { return storyId == 0 && tutorialIdx == 0; }
    bool isTutorialRound(int tutorial, int round) const { return tutorialIdx == tutorial && roundCount == round; }
    bool isRerollLesson() const;  // The second tutorial waits for the reroll button.

    // What a touch would do now.
    enum class Awaited { Nothing, Notice, Continue, Roll, StopDie, Choice };
    Awaited awaitedTouch() const;

    // The turn machine.
    void pickThe1stTeammateFromBothTeam();
    void decideWhoGo();
    void chkIsDangerTime();
    void chkIfWinOrLose();
    void chkIsInstantPrizeTime();
    void action(Character* character);
    void chkIfResultIsOneOrNot();
    void next();

    // The die.
    void beforeRollingDice(bool reroll);
    void rollDice(bool reroll);
    void stopRolling();
    void showChoices();
    void runActionSequence();
    void rerollDice(bool fromSkill);
    float chkIfGetInstantPrize();  // The length of the prize's show; 0 when none is won.

    // The dead pool. Only the first eight have a place and an icon; for any other character both are null.
    void addTeammateToDeadPool(Character* character);
    float removeTeammateFromDeadPool(Character* character);
    bool isInDeadPool(const Character* character) const;
    Node* deadPoolPlaceOf(const Character* character) const;
    Skeleton* deadPoolIconOf(const Character* character) const;
    float deadPoolDepth() const;  // How far the board rises to show the dead pool.

    // Several characters acting one after another with one die value.
    void startCoordinate(int result, const std::vector<Character*>& characters);
    void runCoordinate();
    bool isCoordinating() const { return isCoordinateMove; }  // The move under way was started from that queue.

    // Services for the teams and the moves.
    void shakeCamera(float delay, float duration, float amplitude);
    void setTimeBarPosObj2(float seconds);
    void stopTimeBarPosObj2();
    void preloadSound(const std::string& path);  // Once a battle; it is unloaded with the battle.
    void awaitMagicAnswer();                     // The waiting indicator comes up if the server is slow.
    // Each plays its sound, shows the failure banner with a reason, hides it again and returns how long that takes.
    float showSkillFailure(const std::string& reason);
    float showSummonFailure();
    // Holds `stopTurnAnim` or `stopTurnAnim2` on screen for a moment.
    void showStopBanner(Skeleton* banner, std::function<void()> afterwards);

    // The end.
    void finishGame();
    void chkIfNeedToPlayCardDrawing();

    // The stage, which the teams, the characters and the moves share with the scene.
    Size winSize;
    Size visibleSize;
    Vec2 visibleOrigin;

    Ref<Layer> boardLayer;
    Ref<Sprite> backgroundSprite;
    Ref<Sprite> dimSkillSprite;

    Ref<Layer> hudLayer;
    std::vector<Ref<Particles>> cardParticles;
    Ref<Skeleton> rollButton;
    Ref<Label> rollButtonSideLabel;
    Ref<Label> rollButtonTextLabel;
    Ref<Skeleton> targetTimeBar;
    Ref<Label> targetHintLabel;
    Ref<Skeleton> stopTurnAnim;   // No card left to draw.
    Ref<Skeleton> stopTurnAnim2;  // Stopped by a move.
    Ref<Label> stopTurnLabel2;
    Ref<TutorialObj> tutorialObj;  // Null outside the tutorial battles.

    // One hit or one death on several characters plays each distinct sound once.
    std::vector<std::string> playedDamageSounds;
    std::vector<std::string> playedDieSounds;

    std::string text91419;  // The round's number.
    std::string text91403;  // Tap the card.
    std::string text91404;  // The lucky number of an instant prize.
    std::string text91405;  // A turn is skipped.
    std::string text91406;  // A team is stopped, in the player's turn.
    std::string text91407;  // The same in the opponent's turn.
    std::string text91408;  // Failure: the team is full.
    std::string text91409;  // Failure: the move had no effect.
    std::string text91410;  // Failure: no card left.
    std::string text91411;  // Failure: no hero to summon.
    std::string text91412;  // Failure: no hero to revive.
    std::string text91413;  // Failure: no target.
    std::string text91415;  // The player begins.
    std::string text91416;  // The opponent begins.
    // The names of the prizes that are no card: coins, gems, keys, rerolls and swipes.
    std::string text90010;
    std::string text91202;
    std::string text91201;
    std::string text90033;
    std::string text90031;

private:
    friend class BattleTutorial;

    static constexpr int kDeadPoolPlaces = 8;
    static constexpr int kDieFaces = 4;
    // Every round after this one costs both teams health, so that no battle lasts for ever.
    static constexpr int dangerRound = 10;
    static constexpr int dangerDamage = -20;

    // Setting up.
    void buildBoard();
    void buildDeadPool();
    void buildHud();
    void buildRollControls();
    void buildDie();
    void buildBanners();
    void buildPrizeShow();
    void buildNotice();
    void readTexts();
    void readStartOfGame();
    int queueDice(JsonView values);
    void setExperience(const Experience& experience);

    // The head-up display.
    Skeleton* addHudSkeleton(std::string_view path, int z = 0);
    void followHealthBars();
    void followBanners();
    void markCurrentTeam();
    float showFailure(Localized animation, const std::string& reason, float reasonY);
    void showNotice(const std::string& text, std::function<void()> afterwards);
    void cancel(Ref<Action>& pending);

    // Touches.
    void listenToPlayer();
    bool touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded();
    void acceptTouchesNextFrame();
    Rect rollButtonBox() const;
    Rect rerollButtonBox() const;
    void setRollButtonPressed(bool pressed);
    void setRerollButtonPressed(bool pressed);
    bool mayReroll() const;
    void requestReroll();
    Character* skillOwnerAt(Vec2 point) const;
    void choose(Character* character);
    void dismissNoticeAt(Vec2 point);

    // Turns.
    void showHealthBars();
    void tossCoin();
    void endCoinToss();
    bool isDangerDue() const;
    float announceRound();
    float dealDangerDamage();
    void startRollPhase();
    void useChosenSkill();

    // The die.
    void think(float pause, std::function<void()> afterwards);
    void showRollButton();
    void startRollTimer();
    void rollOrAskForDice(bool reroll);
    float putRollButtonAway();
    void throwDie(bool reroll);
    void onDieEvent(const std::string& event);
    void showDieResultParticles();
    void removeLuckyParticles();
    void onChoiceTimeOut();
    void putChoicesAway();

    // Instant prizes.
    bool isPrizeDue() const;
    void announcePrize();
    void shrinkAnnouncement(float soundDelay);
    void showBadgeOnly();
    void placeAnnouncedPrize();
    float showWonPrize();

    void layOutDeadPool();
    int deadPoolIndexOf(const Character* character) const;
    int deadPoolPlaceIndexOf(const Character* character) const;

    // The end.
    bool hasLost(const Team* team) const;
    bool isDecided() const;
    void endBattle();
    void buryLosers();
    void reportResult();
    void leaveForRewards();

    // The server.
    void awaitAnswer(EVENT_TYPE answer);
    void awaitAnswerPatiently(EVENT_TYPE answer, Ref<Action>& wait);
    void stopWaiting();
    void onAnswer(EVENT_TYPE answer);
    void onRerollAnswer(bool granted);
    void onMagicAnswer(bool granted);
    void abandon();

    // The board.
    std::vector<Ref<Particles>> backgroundParticles;
    std::string bgmPath;
    std::string ambiencePath;
    std::vector<Ref<ColorLayer>> deadPoolSlots;
    std::vector<Ref<Label>> deadPoolLevelLabels;
    std::vector<Ref<Character>> deadPoolShown;  // By place. Until a gap closes, it still holds the revived.

    // The head-up display.
    Ref<Label> rollButtonTitleLabel;
    Ref<Skeleton> rerollBackVfx;
    Ref<Skeleton> dice;
    Ref<Skeleton> rerollVfx;
    Ref<Label> choiceHintLabel;
    // The die's bursts end by themselves; these only point at the latest ones.
    Weak<Particles> diceRollStartParticles;
    Weak<Particles> diceResultParticlesA;
    Weak<Particles> diceResultParticlesB;
    Weak<Particles> luckyRollParticles;
    Ref<Skeleton> startTurnAnim;
    Ref<Label> startTurnLabel;
    Ref<Skeleton> thinkingAnim;
    Ref<Label> stopTurnLabel;
    Ref<Label> centreHintLabel;
    Ref<Skeleton> failAnim;
    Ref<Skeleton> treasureEffect;
    Ref<Skeleton> instantPrizeCutIn;
    Ref<Label> instantPrizeCutInLabel;
    Ref<Skeleton> instantPrizeVfx;
    Ref<Skeleton> hpBar;
    Ref<Skeleton> dangerAnim;
    Ref<Skeleton> nextTurnAnim;
    Ref<Label> nextTurnLabel;
    Ref<Skeleton> dangerWarningAnim;
    Ref<Label> dangerWarningLabel;
    Ref<Skeleton> alertBox;
    Ref<Label> alertTitleLabel;
    Ref<Label> alertContentLabel;
    Ref<Skeleton> loadingAnim;
    // Invisible nodes that the timers move. The time bars follow their x.
    Ref<Node> timeBarPosObj;
    Ref<Node> timeBarPosObj2;
    Weak<BattleTutorial> tutorial;
    Weak<Listener> touchListener;

    std::vector<std::string> preloadedSoundEffects;
    int ambienceSoundId = -1;
    int diceRollSoundId = -1;
    int chestDropSoundId = -1;

    // What the battle was started with.
    int friendIdx;
    int freeRerollCount;
    int storyId;
    int tutorialIdx;
    std::string playerImagePath;
    std::string enemyImagePath;
    // The player's experience within the current level, and what the level needs.
    int expValue = 0;
    int expToNextLevel = 0;
    bool opponentMayLeave = false;

    // How it stands.
    Ref<Team> playerTeam;
    Ref<Team> enemyTeam;
    std::vector<Ref<Character>> deadPool;
    _teamTypes currentTeamType = TEAM_PLAYER;
    int roundCount = 0;
    bool isNewRound = false;  // True during the first of a round's two turns.
    std::deque<int> diceQueue;
    int rollingResult = 0;
    bool isRerolling = false;
    Ref<Character> actingCharacter;
    std::deque<Ref<Character>> coordinateQueue;
    int coordinateResult = 0;
    bool isCoordinateMove = false;
    std::deque<Ref<InstantPrize>> instantPrizes;
    std::vector<Ref<InstantPrize>> wonInstantPrizes;
    bool hasLuckyNumber = false;
    int luckyNumber = 0;
    bool opponentLeft = false;
    bool isWin = false;
    bool gameFinished = false;

    // The dispatcher's memory of where the turn stands.
    bool pendingTurnActions = false;
    bool runningTurnActions = false;
    bool pendingRoll = false;

    // What it waits for. An action is null unless it is running.
    bool canTouch = false;
    bool rollButtonPressed = false;
    bool rerollButtonPressed = false;
    EVENT_TYPE awaitedAnswer = EVENT_NONE;
    std::function<void()> afterNotice;
    Ref<Action> beforeRollAction;
    Ref<Action> rollingAction;
    Ref<Action> actionSequence;
    Ref<Action> rerollWaitAction;
    Ref<Action> magicWaitAction;
    Ref<Action> shakeAction;
};

inline Gameplay& battle() {
    return *Gameplay::getInstance();
}

// The one of the stored language.

}  // namespace qm
