// The battle's life: its creation, its entry and its end.
#include "battle/Gameplay.h"

#include <algorithm>

#include "battle/BattleTutorial.h"
#include "battle/Character.h"
#include "battle/InstantPrize.h"
#include "battle/LineUp.h"
#include "battle/Team.h"
#include "battle/VersusIntro.h"
#include "core/Settings.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

// Weak, so that it does not keep a battle alive that its scene has dropped.
Weak<Gameplay> gameplayInstance;

std::string orDefaultPicture(const std::string& path) {
    return path.empty() ? ProfilePictures::kDefaultPicture : path;
}

Team* createTeam(const LineUp& lineUp, _teamTypes type) {
    return Team::create(lineUp.name, type, lineUp.heroIds, lineUp.heroLevels, lineUp.magicIds, lineUp.cardOrder);
}

}  // namespace

Scene* Gameplay::createScene(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx,
                             const std::string& playerImagePath, const std::string& enemyImagePath) {
    // Replaces the instance even if another battle is still alive. It is set only once create()
    // has returned, so whatever runs inside init() must be handed the battle, as BattleTutorial
    // is, and must not ask battle() for it.
    gameplayInstance = create(friendIdx, freeRerollCount, storyId, tutorialIdx, playerImagePath, enemyImagePath);
    isGameplay = true;
    return sceneWith(gameplayInstance);
}

Gameplay* Gameplay::create(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx,
                           const std::string& playerImagePath, const std::string& enemyImagePath) {
    return makeAndInit<Gameplay>(friendIdx, freeRerollCount, storyId, tutorialIdx, orDefaultPicture(playerImagePath),
                                 orDefaultPicture(enemyImagePath));
}

Gameplay* Gameplay::getInstance(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx,
                                const std::string& playerImagePath, const std::string& enemyImagePath) {
    // Unlike createScene(), this puts the battle in no scene and leaves isGameplay as it is.
    if (!gameplayInstance) {
        gameplayInstance = create(friendIdx, freeRerollCount, storyId, tutorialIdx, playerImagePath, enemyImagePath);
    }
    return gameplayInstance;
}

Gameplay::Gameplay(int friendIdx, int freeRerollCount, int storyId, int tutorialIdx, std::string playerImagePath,
                   std::string enemyImagePath)
    : ColorLayer(kBlack),
      friendIdx(friendIdx),
      freeRerollCount(freeRerollCount),
      storyId(storyId),
      tutorialIdx(tutorialIdx),
      playerImagePath(std::move(playerImagePath)),
      enemyImagePath(std::move(enemyImagePath)) {}

Gameplay::~Gameplay() {
    // The link holds a plain pointer to this battle, so it must forget it here. The link itself
    // may be gone already.
    if (PelkoComm* link = PelkoComm::getInstance()) link->removePelkoCommListener(this);
    // The dead are in no scene, so the scene's clean-up has not reached them.
    for (Character* character : deadPool) character->cleanup();
    Audio::stopEffect(ambienceSoundId);
    for (const std::string& path : preloadedSoundEffects) Audio::unloadEffect(path);
    // The next battle may have been built already.
    isGameplay = gameplayInstance != nullptr;
}

// The sizes come first because buildBoard() centres its pictures on winSize. A tutorial battle
// does not read the start document here, so its experience stays at 0 unless the tutorial sets it.
bool Gameplay::init() {
    winSize = Director::winSize();
    visibleSize = Director::visibleSize();
    visibleOrigin = Director::visibleOrigin();

    buildBoard();
    buildHud();
    readTexts();
    if (tutorialIdx == 0) {
        readStartOfGame();
    } else {
        tutorial = add(BattleTutorial::create(*this));
    }
    listenToPlayer();
    return true;
}

void Gameplay::readStartOfGame() {
    const JsonView start = cached(Document::StartGame);
    queueDice(start["dice"]);
    for (const JsonView prize : start["instantPrize"]) instantPrizes.push_back(InstantPrize::create(prize));
    opponentMayLeave = isDuel() && start["isLeave"].asBool();
    // At level 3 with 50 earned in all, levels 2 and 3 cost 12 and 32, which leaves 6 of the 52
    // that level 4 takes.
    setExperience(Experience::of(start["player"]["exp"].asInt(), start["player"]["level"].asInt()));
}

void Gameplay::setExperience(const Experience& experience) {
    expValue = experience.expValue;
    expToNextLevel = experience.expToNextLevel;
}

void Gameplay::onEnter() {
    ColorLayer::onEnter();
    // A node can enter the stage more than once. The teams, the intro, the music and the listener
    // are set up the first time only.
    if (playerTeam) return;

    for (Particles* particles : backgroundParticles) particles->restart();
    playerTeam = boardLayer->add(createTeam(LineUp::ofPlayer(tutorialIdx, friendIdx), TEAM_PLAYER));
    enemyTeam = boardLayer->add(createTeam(LineUp::ofOpponent(tutorialIdx, storyId), TEAM_OPPONENT));
    // Nothing here starts the turn machine directly. It begins when the intro calls back.
    hudLayer->addChild(VersusIntro::create(*this, [this] { pickThe1stTeammateFromBothTeam(); }));

    Audio::playMusic(bgmPath, true);
    applyMusicSwitch();
    // The ambience loops, so its id is kept for the destructor to stop it.
    ambienceSoundId = playUnlessMuted(ambiencePath, true);

    serverLink().addPelkoCommListener(this);
    scheduleUpdate();
}

void Gameplay::preloadSound(const std::string& path) {
    // The list keeps each path once, which makes repeated calls cheap and lets the destructor
    // unload each sound exactly once.
    if (std::ranges::find(preloadedSoundEffects, path) != preloadedSoundEffects.end()) return;
    Audio::preloadEffect(path);
    preloadedSoundEffects.push_back(path);
}

// Takes the member itself by reference, so that it is null afterwards and keeps the rule that an
// action is null unless it is running.
void Gameplay::cancel(Ref<Action>& pending) {
    stopAction(pending);
    pending = nullptr;
}

}  // namespace qm
