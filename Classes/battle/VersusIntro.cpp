/*
 * Stages the opening show on one skeleton, which carries both sides' pictures, names, hero icons
 * and health counts. The constructor builds both sides, listens for the skeleton's events, starts
 * the entrance and asks for updates. player() and enemy() bundle references to each side's fields,
 * so that the same code serves both and writes through a Side land in this node. An event starts
 * the health count, update() moves the parts along with their bones and counts up frame by frame,
 * and the sequence in play() times the exit, the callback and the node's removal.
 */
#include "battle/VersusIntro.h"

#include <algorithm>
#include <cmath>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {

struct VersusIntro::Layout {
    const char* pictureBone;
    const char* nameBone;
    Vec2 nameAnchor;
    const char* hpBone;
    const char* numberBone;
    int firstTeamSlot;
    const char* helperSlot;  // The plus sign before a sixth hero.
};

namespace {

constexpr VersusIntro::Layout kPlayer{"fb_icon", "name_player", Anchor::Left, "text_hp", "text_num", 7, "btn_add"};
constexpr VersusIntro::Layout kOpponent{"fb_icon_fd", "name_opponent", Anchor::Right, "text_hp2", "text_num2", 1,
                                        "btn_add2"};
constexpr int kPlaces = 6;

constexpr LabelStyle kHpCaption{.english = {Font::Display, 96}};
constexpr LabelStyle kHpNumber{.english = {Font::Display, 132}};

constexpr float kPictureWidth = 200;
constexpr float kMaskScale = 2.1111112f;
constexpr float kIconScale = 0.55f;
constexpr float kHoldSeconds = 2;
constexpr float kAfterSeconds = 1;

}  // namespace

VersusIntro* VersusIntro::create(const Gameplay& scene, std::function<void()> afterwards) {
    return make<VersusIntro>(scene, std::move(afterwards));
}

VersusIntro::VersusIntro(const Gameplay& scene, std::function<void()> afterwards) {
    vsAnim = UI_Manager::loadSkeleton(this, "ui_gameplay/ui_VS", scene.winSize.centre());
    addSide(player(), *scene.getPlayerTeam(), scene.getPlayerImagePath());
    addSide(enemy(), *scene.getEnemyTeam(), scene.getEnemyImagePath());
    vsAnim->onEvent([this](int, const std::string& event) { onEvent(event); });
    play(std::move(afterwards));
    scheduleUpdate();
}

// The values go to the fields by position, and swapping two of the same type, such as the step and
// the count, would still compile.
VersusIntro::Side VersusIntro::player() {
    return {kPlayer,       playerMaxHp,        playerPictureSprite, playerPictureClip, playerNameLabel,
            playerHpLabel, playerHpTitleLabel, playerHpStep,        playerHp};
}

VersusIntro::Side VersusIntro::enemy() {
    return {kOpponent,    enemyMaxHp,        enemyPictureSprite, enemyPictureClip, enemyNameLabel,
            enemyHpLabel, enemyHpTitleLabel, enemyHpStep,        enemyHp};
}

// The Side is passed by value, yet its references fill this node's own fields. The maximum is
// copied here, so a later change to the team does not show.
void VersusIntro::addSide(Side side, Team& team, const std::string& picturePath) {
    side.maxHp = team.getMaxTotalHP();
    side.pictureSprite = createProfilePicture(picturePath, kPictureWidth);
    side.pictureClip = vsAnim->add(createRoundClip(side.pictureSprite, kMaskScale));
    const std::string& name = team.teamNameLabel->text();
    side.nameLabel =
        addLabel(vsAnim, name, {.english = teamNameFace(name, team.getType()), .anchor = side.layout.nameAnchor});
    addIcons(side.layout, team);
}

// The animation keys each place's slot at the moment when its hero is to appear.
void VersusIntro::addIcons(const Layout& layout, Team& team) {
    const auto& heroes = team.getNotAppearedTeammates();
    const std::vector<AttachmentKey> keys = vsAnim->attachmentKeys("fade in");
    for (int place = 0; place < kPlaces; ++place) {
        const std::string slot = "team" + std::to_string(layout.firstTeamSlot + place);
        // The slot's own picture is hidden at each of the six places, filled or not. The player's
        // slots are team7 to team12 and the opponent's team1 to team6.
        vsAnim->slot(slot).a = 0;
        // Keys at time 0 do not count, and the first later one gives the moment. Without such a
        // key the place gets no icon.
        const auto key = std::ranges::find_if(keys, [&](auto& key) { return key.slot == slot && key.time > 0; });
        if (key != keys.end() && place < std::ssize(heroes)) addIcon(*heroes[place], slot, key->time);
    }
    if (std::ssize(heroes) < kPlaces) vsAnim->slot(layout.helperSlot).a = 0;
}

void VersusIntro::addIcon(const Character& character, const std::string& slot, float appearsAt) {
    // Each of these slots shares its name with a bone, which places the icon here and again in
    // each update.
    Skeleton* icon = UI_Manager::loadSkeleton(vsAnim, "char/icon-char", vsAnim->bone(slot).worldPosition());
    Bone& root = icon->bone("root");
    root.y -= 50;
    root.scaleX = kIconScale * character.body->scaleX();
    root.scaleY = kIconScale * character.body->scaleY();
    icon->setSkin(character.body->skin());
    icon->setVisible(false);
    icon->runAction(act::sequence({act::delay(appearsAt), act::show()}));
    vsCharacterIcons.push_back({icon, slot});
}

void VersusIntro::play(std::function<void()> afterwards) {
    playUnlessMuted("sound/Gameplay/Utilities/text_versus_appear.m4a");
    const float entrance = vsAnim->play(0, "fade in");
    const auto leave = [this] {
        vsAnim->play(0, "fade out");
        playUnlessMuted("sound/Gameplay/Utilities/text_versus_go_away.m4a");
    };
    // However the frames fell, both counts end on the full health.
    const auto finishCounts = [this] {
        // Updates stop first, because uiVsHPUpdate() would write its own count over the final
        // number.
        unscheduleUpdate();
        for (const Side& side : {player(), enemy()})
            if (side.hpTitleLabel) side.hpTitleLabel->setText(std::to_string(side.maxHp));
    };
    // The callback runs before the node is removed, so it still finds the show in place.
    runAction(act::sequence({act::delay(entrance + kHoldSeconds), act::call(leave),
                             act::delay(vsAnim->duration("fade out") + kAfterSeconds), act::call(finishCounts),
                             act::call(std::move(afterwards)), act::removeSelf()}));
}

void VersusIntro::onEvent(const std::string& event) {
    if (event == "start_particle") vsParticles = addBurst(vsAnim, "particles/vs.plist");
    if (event == "hp_num_appear") startHpCount();
}

// Both counts end with the entrance.
void VersusIntro::startHpCount() {
    vsHpCountTime = vsAnim->durationOn(0) - vsAnim->timeOn(0);
    // At least one frame, so that an event at the very end of the entrance does not lead to a
    // division by zero.
    const double frames = std::max(1.0, vsHpCountTime / Director::frameInterval());
    for (const Side& side : {player(), enemy()}) {
        side.hpLabel = addLabel(vsAnim, "HP", kHpCaption, vsAnim->bone(side.layout.hpBone).position());
        side.hpTitleLabel = addLabel(vsAnim, "0", kHpNumber, vsAnim->bone(side.layout.numberBone).position());
        // Rounded up, so that the count arrives in time: 1000 health over 30 frames gives steps of
        // 34, which stand at 986 after 29 frames and are capped at 1000 on the 30th.
        side.hpStep = static_cast<int>(std::ceil(side.maxHp / frames));
    }
}

void VersusIntro::update(float) {
    uiVsPlayerDetailsUpdate();
    uiVsHPUpdate();
}

void VersusIntro::uiVsPlayerDetailsUpdate() {
    for (const Side& side : {player(), enemy()}) {
        side.pictureClip->setPosition(vsAnim->bone(side.layout.pictureBone).worldPosition());
        side.nameLabel->setPosition(vsAnim->bone(side.layout.nameBone).worldPosition());
    }
    for (const Icon& icon : vsCharacterIcons) rideOn(icon.skeleton, vsAnim, icon.bone);
}

void VersusIntro::uiVsHPUpdate() {
    for (const Side& side : {player(), enemy()}) {
        if (!side.hpLabel) continue;
        // Each frame adds one step whatever its length, so slow frames make the count lag until
        // play() sets the final number.
        side.hp = std::min(side.hp + side.hpStep, side.maxHp);
        side.hpTitleLabel->setText(std::to_string(side.hp));
        rideOn(side.hpLabel, vsAnim, side.layout.hpBone);
        rideOn(side.hpTitleLabel, vsAnim, side.layout.numberBone);
    }
}

}  // namespace qm
