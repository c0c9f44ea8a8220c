/*
 * Builds the hub's pieces on the screen that is passed in, and moves the village through the times
 * of day. buildVillage() has to come first, because particles, labels and mode buttons hang on
 * bones of the homeSkeleton it loads. The labels are made empty and hidden, and are handed to
 * frontLabels together with their bones. playOnFrontage() also needs the profile frame from
 * buildTopBar() and the bar from buildExpBar().
 */
#include "ui/HubView.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/HomeState.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kStoryModeText = 90203;
constexpr int kDuelModeText = 90204;
constexpr int kVillageZ = 1;

struct Band {
    const char* firstSkin;  // When the screen opens at this time of day.
    const char* laterSkin;  // When the cycle reaches it.
    const char* campfire;
};
// A row is found by the numeric value of its TimeOfDay, so the rows must stand in the order of
// that enum.
constexpr Band kBands[] = {
    {"day", "day", "particles/menu-day-campfire.plist"},
    {"sunset", "sunset", "particles/menu-night-campfire.plist"},
    {"night", "dark", "particles/menu-night-campfire.plist"},
};

// There is no range check: a further time of day needs its row in kBands before it can be used.
const Band& bandOf(TimeOfDay time) {
    return kBands[static_cast<int>(time)];
}

}  // namespace

// The parameter is not called pressed here, since that would hide the member picture of the same
// name.
void hub::ModeButton::showPressed(Skeleton* skeleton, bool isPressed) const {
    showLocalized(skeleton, button.slot, isPressed ? pressed : idle);
}

void hub::showLocalized(Skeleton* skeleton, std::string_view slot, const Localized& picture) {
    skeleton->setAttachment(slot, picture.inLanguage());
}

ColorLayer* hub::makeStencil(Size size, Vec2 anchor, Vec2 position) {
    ColorLayer* stencil = ColorLayer::create(kBlack, size);
    // The position is meant for the anchor, so the layer must not ignore it.
    stencil->setIgnoresAnchorForPosition(false);
    stencil->setAnchor(anchor);
    stencil->setPosition(position);
    return stencil;
}

void HubView::buildVillage(Node* screen, bool campfireLoops) {
    const Vec2 centre = Director::winCentre();
    // Set before anything else is loaded: the backdrop, the skin, the campfire and the ambience
    // are all chosen by it.
    backgroundBand = timeOfDayNow();
    backgroundSprite = UI_Manager::loadImg(screen, backdropOf(backgroundBand), centre);
    backgroundSprite->setScale(2);
    backgroundSkeleton = UI_Manager::loadSkeleton(screen, "ui_home/background", centre, kVillageZ);
    backgroundSkeleton->play(0, "day", true);
    campfireSkeleton = UI_Manager::loadSkeleton(screen, "ui_home/campfire", centre, kVillageZ);
    campfireSkeleton->play(0, "day", campfireLoops);

    homeSkeleton = UI_Manager::loadSkeleton(screen, "ui_home/home", centre, depths.home);
    hub::showLocalized(homeSkeleton, hub::kRankingButton.slot, hub::kRankingPicture);
    hub::kCardButton.showPressed(homeSkeleton, false);
    hub::kTeamButton.showPressed(homeSkeleton, false);

    // Has to follow the loading of homeSkeleton, whose bone places the campfire's particles. A
    // screen that opens at night gets the skin "night", while one that reaches night in the cycle
    // gets "dark".
    showTimeOfDay(screen, bandOf(backgroundBand).firstSkin);
    for (const char* chimney : {"_particle-chimney1", "_particle-chimney2", "_particle-chimney3"}) {
        addParticles(screen, "particles/menu-day-chimney.plist", chimney);
    }
}

void HubView::moveToNextTimeOfDay(Node* screen) {
    backgroundBand = timeOfDayAfter(backgroundBand);
    UI_Manager::setTexture(backgroundSprite, backdropOf(backgroundBand));
    // The old fire goes before showTimeOfDay() overwrites campfireParticle; afterwards nothing
    // here could reach it, and two fires would burn. The chimneys' smoke is the same at each time
    // of day and stays.
    campfireParticle->removeFromParent();
    showTimeOfDay(screen, bandOf(backgroundBand).laterSkin);
}

// An earlier ambience plays on under the new one.
void HubView::showTimeOfDay(Node* screen, const char* skin) {
    HomeState::bgTextureName = backdropOf(backgroundBand);
    backgroundSkeleton->setSkin(skin);
    campfireParticle = addParticles(screen, bandOf(backgroundBand).campfire, "_particle-campFire");
    UI_Manager::playSound(ambienceOf(backgroundBand), true);
}

Particles* HubView::addParticles(Node* screen, const char* path, const char* bone) {
    // The bone's position is relative to its skeleton, so the skeleton's own is added. This is
    // worked out once: the particles do not follow the bone if it moves later.
    const Vec2 point = homeSkeleton->position() + homeSkeleton->bone(bone).position();
    Particles* particles = UI_Manager::loadParticle(screen, path, point.x, point.y);
    particles->setLocalZ(depths.particles);
    return particles;
}

void HubView::buildTopBar(Node* screen) {
    const auto addOnBone = [&](const char* bone, float size, Color color = kWhite) {
        const LabelStyle style = hub::figures(size, Anchor::Left, depths.topBarLabels).colored(color);
        return frontLabels.add(addLabel(screen, "", style), homeSkeleton, bone);
    };
    nameLabel = addOnBone("profile_name", 85, kDarkText);
    levelLabel = addOnBone("lv", 58);
    keyLabel = addOnBone("ken_num", 66);
    coinLabel = addOnBone("coin_num", 66);
    gemLabel = addOnBone("diamond_num", 66);
    profileFrameSkeleton =
        UI_Manager::loadSkeleton(screen, "ui_home/home-profileFrame", Director::winCentre(), depths.profileFrame);
}

void HubView::buildModeLabels(Node* screen, const Face& chineseFace) {
    // The language is read once for the box and the offsets. In Chinese the story label is 405
    // wide and stands 110 left of its bone; in English it is 370 wide and 10 above it.
    const bool chinese = isChinese();
    const LabelStyle style{.english = {.font = Font::Display, .size = 128, .lineHeight = 105},
                           .chinese = chineseFace,
                           .color = kDarkText,
                           .anchor = Anchor::Left,
                           .box = {chinese ? 405.0f : 370.0f, 280},
                           .verticalAlign = VAlign::Centre,
                           .z = depths.modeLabels,
                           .hidden = true};
    storyModeLabel = frontLabels.add(addLabel(screen, "", style), homeSkeleton, hub::kStoryButton.button.bone,
                                     chinese ? Vec2{-110, 0} : Vec2{0, 10});
    pvpModeLabel = frontLabels.add(addLabel(screen, "", style), homeSkeleton, hub::kDuelButton.button.bone,
                                   chinese ? Vec2{-100, 0} : Vec2{20, 10});
    showModeLabelTexts();
}

// Renews the words only, so font, box and offset stay as buildModeLabels() made them. Both labels
// must exist by then.
void HubView::showModeLabelTexts() {
    storyModeLabel->setText(UI_Manager::getTextByID(kStoryModeText));
    pvpModeLabel->setText(UI_Manager::getTextByID(kDuelModeText));
}

void HubView::buildExpBar(Node* screen, float barOffset, ColorLayer* stencil) {
    expStencil = stencil;
    expClipper = screen->add(ClippingNode::create(stencil), depths.exp);
    // Inverted, the clipper draws what lies outside the stencil, so the part of the bar still
    // under it stays unseen.
    expClipper->setInverted(true);
    expSkeleton = UI_Manager::loadSkeleton(expClipper, "ui_home/home-exp", Director::winCentre() + Vec2{barOffset, 0});
}

// The length returned is that of homeSkeleton alone; a longer animation on the frame or the bar
// would still be running when it ends.
float HubView::playOnFrontage(const char* animation) {
    profileFrameSkeleton->play(0, animation);
    expSkeleton->play(0, animation);
    return homeSkeleton->play(0, animation);
}

}  // namespace qm
