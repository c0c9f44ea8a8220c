/*
 * Shows one stored team at a time and pages between teams with two arrows. build loads four
 * skeletons and hangs hero icons, names and HP texts on them; from then on chosenTeam decides
 * which animations, captions and touch targets apply. A point goes to arrowAt, and its non-zero
 * answer to turn. update keeps icons and labels on their moving bones. A turn changes only this
 * object: storeChoice writes the choice to the settings, where the next build finds it.
 */
#include "screens/preparation/TeamCarousel.h"

#include <algorithm>

#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// "A 隊" is the letter of a team and the word for it.
std::string teamWord(const std::string& name) {
    // In "A 隊" the letter and the space take one byte each, so the word starts at byte 2. The min
    // keeps a one-letter name from making substr throw for a start past the end; it gives an empty
    // word.
    return name.substr(std::min(name.size(), firstCharacterBytes(name) + 1));
}

using StoredTeams::kPlaces;
using StoredTeams::kTeams;

constexpr const char* kChosenTeamKey = "teamChosen";
constexpr int kFirstTeamNameText = 90601;
constexpr int kLastTeam = kTeams - 1;

constexpr LabelStyle kCaption{
    .english = {Font::Display, 90}, .chinese = {Font::Black, 60}, .color = {52, 52, 52}, .anchor = Anchor::Left};
constexpr LabelStyle kTeamWord{.english = {Font::Chinese, 55}, .color = {52, 52, 52}, .anchor = Anchor::Left};

constexpr Vec2 kIconOffset{0, -65};
constexpr Rect kLeftArrowBox = boxAround({-530, 600}, {67, 200});
constexpr Rect kRightArrowBox = boxAround({530, 600}, {67, 200});

// By team.
constexpr const char* kTeamIns[] = {"in-A", "in-B", "in-C"};
constexpr const char* kTeamOuts[] = {"out-A", "out-B", "out-C"};
constexpr const char* kArrowIdles[] = {"arrow-idle-teamA", "arrow-idle-teamB", "arrow-idle-teamC"};

// By the team that is left.
constexpr const char* kSlidesToNext[] = {"team-toLeft1", "team-toLeft2", ""};
// Leaving team 1 for team 0 plays "team-toRight2". arrowAt offers no step to the left from team 0.
constexpr const char* kSlidesToPrevious[] = {"", "team-toRight2", "team-toRight1"};

}  // namespace

int TeamCarousel::levelOf(int heroId) {
    return cached(Document::PlayerHero)["list"].find("cardID", heroId)["qty"].asInt();
}

void TeamCarousel::build(Node* screen) {
    const int stored = Settings::getInt(kChosenTeamKey);
    // The number indexes every per-team table, so a stored one outside 0 to kTeams - 1 falls back
    // to the first team.
    chosenTeam = stored >= 0 && stored < kTeams ? stored : 0;

    const Vec2 centre = Director::winCentre();
    teamSkeleton = UI_Manager::loadSkeleton(screen, "ui_preparation/pvp1-team", centre, 1);
    detailSkeleton = UI_Manager::loadSkeleton(screen, "ui_preparation/pvp1-team-detail", centre, 2);
    crownSkeleton = UI_Manager::loadSkeleton(screen, "ui_preparation/team-crown", centre, 2);
    arrowSkeleton = UI_Manager::loadSkeleton(screen, "ui_preparation/team-arrow", centre, 2);
    for (int team = 0; team < kTeams; ++team) addTeam(team);
    addCaptions();
}

void TeamCarousel::addTeam(int team) {
    int totalHp = 0;
    for (int place = 0; place < kPlaces; ++place) {
        const int heroId = StoredTeams::heroAt(team, place);
        // HP and icon come from different documents, so a hero can have one without the other. The
        // text is rewritten with the running total at each hero found; a team with none keeps an
        // empty text.
        if (!cached(Document::HeroData)["list"].find("heroID", heroId).isNull()) {
            totalHp += UI_Manager::getHeroHPCount(heroId, levelOf(heroId));
            teamHpTexts[team] = "HP: " + std::to_string(totalHp);
        }
        const JsonView effects = cached(Document::HeroEffectData)["list"].find("heroID", heroId);
        if (effects.isNull()) continue;
        Skeleton* icon = teamSkeleton->add(Skeleton::create("char/icon-char"));
        icon->setSkin(effects["skinName"].asString());
        // Bones are numbered from 1 straight through the teams: team 0 starts at char1, team 1 at
        // kPlaces + 1.
        const std::string bone = "char" + std::to_string(team * kPlaces + place + 1);
        teamIcons[team][place] = keepOnBone(followers, icon, teamSkeleton, bone, kIconOffset);
    }
}

void TeamCarousel::addCaptions() {
    for (int team = 0; team < kTeams; ++team) {
        const std::string name = UI_Manager::getTextByID(kFirstTeamNameText + team);
        teamNames[team] = isChinese() ? name.substr(0, firstCharacterBytes(name)) : name;
    }
    nameLabel = addLabelOnBone(followers, detailSkeleton, "txt-teamName", "", kCaption);
    hpLabel = addLabelOnBone(followers, detailSkeleton, "txt-teamName2", "", kCaption.anchored(Anchor::Right));
    // All teams share the word cut from the first team's name, so showCaptions changes only the
    // letter. In other languages wordLabel stays null, which update checks.
    if (isChinese())
        wordLabel = addLabel(detailSkeleton, teamWord(UI_Manager::getTextByID(kFirstTeamNameText)), kTeamWord);
}

void TeamCarousel::showCaptions() {
    nameLabel->setText(teamNames[chosenTeam]);
    hpLabel->setText(teamHpTexts[chosenTeam]);
}

void TeamCarousel::update() {
    followers.update();
    fadeWithSlot(nameLabel, detailSkeleton, "_images/ui/team-detail-base");
    fadeWithSlot(hpLabel, detailSkeleton, "_images/ui/team-detail-base2");
    if (!wordLabel) return;
    // The name is anchored at its left, so a name at x 100 that is 40 wide puts the word at 140.
    // Position and opacity are copied only after followers.update and fadeWithSlot have worked on
    // the name.
    wordLabel->setPosition(nameLabel->position() + Vec2{nameLabel->contentSize().width, 0});
    wordLabel->setOpacity(nameLabel->opacity());
}

void TeamCarousel::playIn() {
    showCaptions();
    for (Skeleton* skeleton : {teamSkeleton.get(), detailSkeleton.get()}) {
        skeleton->setToSetupPose();
        enterWith(skeleton, kTeamIns[chosenTeam]);
    }
    for (const Ref<Node>& icon : teamSkeleton->children()) showAfterFirstFrame(icon);
    enterWith(crownSkeleton);
    enterWith(arrowSkeleton);
    arrowSkeleton->queue(0, kArrowIdles[chosenTeam], true);
    if (chosenTeam == 0) {
        arrowSkeleton->setAttachment("_images/ui/team-arrow", "");
        arrowSkeleton->setAttachment("_images/ui/team-arrow_s", "");
    } else if (chosenTeam == kLastTeam) {
        arrowSkeleton->setAttachment("_images/ui/team-arrow2", "");
        arrowSkeleton->setAttachment("_images/ui/team-arrow_s2", "");
    }
}

void TeamCarousel::playOut() {
    for (const Ref<Node>& icon : teamSkeleton->children()) icon->runAction(act::hide());
    teamSkeleton->play(0, kTeamOuts[chosenTeam]);
    detailSkeleton->play(0, kTeamOuts[chosenTeam]);
    crownSkeleton->play(0, "out");
    arrowSkeleton->play(0, "out");
}

void TeamCarousel::storeChoice() const {
    Settings::setInt(kChosenTeamKey, chosenTeam);
}

int TeamCarousel::arrowAt(Vec2 point) const {
    const Vec2 local = point - arrowSkeleton->position();
    if (chosenTeam != kLastTeam && kRightArrowBox.contains(local)) return 1;
    if (chosenTeam != 0 && kLeftArrowBox.contains(local)) return -1;
    return 0;
}

int TeamCarousel::placeAt(Vec2 point) const {
    for (int place = 0; place < kPlaces; ++place) {
        if (isOnIcon(place, point)) return place;
    }
    return kNoIndex;
}

bool TeamCarousel::isOnIcon(int place, Vec2 point) const {
    // place must be a real index, not kNoIndex. The icon is null where addTeam found no effect
    // data, and such a place takes no tap.
    const Skeleton* icon = teamIcons[chosenTeam][place];
    return icon && icon->boundingBox().contains(point - teamSkeleton->position());
}

float TeamCarousel::turn(int step) {
    // The slide goes by the team being left, so it is looked up before chosenTeam moves; the
    // arrow's idle animation goes by the new team. From team 1, a step of 1 plays "team-toLeft2"
    // and queues "arrow-idle-teamC". Nothing clamps the sum, so step must be 1 or -1 and lead to
    // an existing team.
    const char* slide = (step > 0 ? kSlidesToNext : kSlidesToPrevious)[chosenTeam];
    chosenTeam += step;
    playUnlessMuted("sound/UI/Team/ui_team_select_left_right.m4a");
    arrowSkeleton->play(0, step > 0 ? "arrowR-onPress" : "arrowL-onPress");
    arrowSkeleton->queue(0, kArrowIdles[chosenTeam], true);
    for (Skeleton* skeleton : {teamSkeleton.get(), detailSkeleton.get()}) {
        skeleton->setToSetupPose();
        skeleton->play(0, slide);
        skeleton->play(1, "char-swap");
    }
    const float length = detailSkeleton->duration("char-swap");
    // The captions change halfway through the swap. showCaptions reads chosenTeam at that moment,
    // not at the time of the call.
    detailSkeleton->after(length / 2, [this] { showCaptions(); });
    return length;
}

}  // namespace qm
