/*
 * Builds the cast on entering and moves it each frame with the bones of an animated position
 * skeleton. Taps count once the cover's "in" has ended. A tap goes from the hit test to a death
 * sound and kill, and one index serves the skeletons, their bones and their dead flags alike. When
 * the name list ends, the cover plays "out", and the end of that leads on to the story screen.
 */
#include "screens/story/Credit.h"

#include <algorithm>

#include "core/Navigator.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/story/Ambience.h"
#include "ui/HomeState.h"

namespace qm {
namespace {

constexpr const char* kNpcPath = "ui_credit/npc";
constexpr SkeletonButton kBody{"char", "char"};

// Garno appears twice: in his place among the skins, and once more at the end.
constexpr int kGarnoIndex = 8;

constexpr const char* kMan = "Gameplay/male_die.m4a";
constexpr const char* kWoman = "Gameplay/female_all_die.m4a";
constexpr const char* kBeast = "Gameplay/monster_die.m4a";

// Of the table's kinds, 2 falls through to the beast, as would the -1 of the hidden first entry,
// which taps don't reach.
const char* deathSound(int kind) {
    if (kind == 1) return kMan;
    if (kind == 0) return kWoman;
    return kBeast;
}

// Compared before the count goes up: hits one to six find 0 to 5 and only hurt, the seventh finds
// 6 and kills.
constexpr int kHitsTheDragonSurvives = 6;
constexpr float kOpeningThemeSeconds = 21;
constexpr float kDeathEffectDelay = 0.1f;

}  // namespace

Credit* Credit::create() {
    return makeAndInit<Credit>();
}

bool Credit::init() {
    playBGM("Music/Opening theme music.m4a", false);
    after(kOpeningThemeSeconds, [] { playAmbience("sound/Gameplay/amb_daylight_theme.m4a"); });

    const Vec2 centre = Director::winCentre();
    coverSkeleton = loadSkeleton(this, "ui_credit/cover", centre);
    coverSkeleton->onEnd([this](int) { onCoverEnded(); });
    nameListSkeleton = loadSkeleton(this, "ui_credit/namelist", centre);
    nameListSkeleton->onEnd([this](int) { outAnimation(); });
    npcTemplateSkeleton = loadSkeleton(this, kNpcPath, centre);
    npcTemplateSkeleton->setVisible(false);
    npcPositionSkeleton = loadSkeleton(this, "ui_credit/npc_position", centre);
    tapSkeleton = loadSkeleton(this, "ui_credit/tap", centre);
    tapSkeleton->play(0, "animation");

    listenToTouches({.began = [this](const Touch&) { return takesTaps(); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});
    scheduleUpdate();
    return true;
}

void Credit::onEnter() {
    MenuScreen::onEnter();
    coverSkeleton->play(0, "in");
    nameListSkeleton->play(0, "animation");
    npcPositionSkeleton->play(0, "animation");
    buildNpcs();
}

// The first skin gets no bone and so stays hidden. The others use their own name as the bone, but
// for index 8, which stands on "09-garnoB" and leaves "09-garnoA" to the extra one at the end.
void Credit::buildNpcs() {
    for (const std::string& skin : npcTemplateSkeleton->skinNames()) {
        const int index = static_cast<int>(npcs.size());
        if (skin.find("dragon") != std::string::npos) dragonIndex = index;
        addNpc(skin, index == 0 ? "" : index == kGarnoIndex ? "09-garnoB" : skin);
    }
    addNpc("09-garno", "09-garnoA");
}

// The three lists must grow together, for one index is used in all of them.
void Credit::addNpc(const std::string& skin, std::string bone) {
    Skeleton* skeleton = loadSkeleton(this, kNpcPath, Director::winCentre());
    skeleton->setSkin(skin);
    skeleton->play(0, "idle", true);
    skeleton->setVisible(!bone.empty());
    npcs.emplace_back(skeleton);
    npcBones.push_back(std::move(bone));
    deadFlags.push_back(false);
}

void Credit::update(float) {
    updatePosition();
}

void Credit::updatePosition() {
    for (int index = 0; index < std::ssize(npcs); ++index) {
        if (!npcBones[index].empty()) moveWithAnimation(npcs[index], npcPositionSkeleton, npcBones[index]);
    }
}

void Credit::onCoverEnded() {
    if (coverSkeleton->isPlaying("in")) {
        coverSkeleton->play(1, "loop", true);
        canTap = true;
    } else if (coverSkeleton->isPlaying("out")) {
        HomeState::restartMusicCycle();
        pauseSound(0);
        resumeServerLink();
        navigator().showStory();
    }
}

void Credit::outAnimation() {
    coverSkeleton->play(1, "out");
    for (const std::string& slot : coverSkeleton->slotNames()) {
        if (slot != "cover") coverSkeleton->slot(slot).a = 0;
    }
}

bool Credit::takesTaps() const {
    return canTap && !isShowLoading() && !getInstance()->isShowFailed();
}

// Asked again at release, since a loading or failure screen can come up while the finger is down.
// The loop passes over the hidden first entry. Where bodies overlap, the lowest living index takes
// the tap.
void Credit::onTouchEnded(Vec2 point) {
    if (!takesTaps()) return;
    for (int index = 1; index < std::ssize(npcs); ++index) {
        Skeleton* npc = npcs[index];
        npc->setAttachment(kBody.slot, "char");
        if (!deadFlags[index] && npc->isVisible() && kBody.isHit(npc, point)) return tapNpc(index);
    }
}

void Credit::tapNpc(int index) {
    npcs[index]->play(1, "onPress");
    if (index != dragonIndex) {
        canTap = false;
        // Indices past the table use its last entry: with 20 entries, 22 becomes 19 and gives the
        // man's sound.
        playSound(deathSound(deathSoundKinds[std::min<std::size_t>(index, deathSoundKinds.size() - 1)]));
        kill(index);
    } else if (dragonHitCount < kHitsTheDragonSurvives) {
        ++dragonHitCount;
        playSound("Gameplay/dragon_damage.m4a");
    } else {
        serverLink().creditDragon();
        kill(index);
    }
}

// The flag is set at once, so a falling body takes no second tap. Taps are allowed again when
// "die" has run its length.
void Credit::kill(int index) {
    deadFlags[index] = true;
    after(kDeathEffectDelay, [this, index] { showDeath(index); });
    after(npcs[index]->play(2, "die"), [this] { canTap = true; });
}

// Reads the position only now, after the delay, because update keeps moving the body. The blood
// starts half the body's height above its origin.
void Credit::showDeath(int index) {
    const Skeleton* body = npcs[index];
    loadParticle(this, "particles/die-bloodBurst.plist", body->x(), body->y() + body->boundingBox().height / 2, false,
                 true);
    playSound("Gameplay/damage_status_death_blood.m4a");
    if (index == dragonIndex) playSound("Gameplay/dragon_die.m4a");
}

}  // namespace qm
