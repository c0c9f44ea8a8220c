/*
 * Brings up to two characters into the hub, each with a bubble that holds a prize, and hands the
 * prize over when either is tapped. build loads the skeleton whose bones mark the places, so it
 * has to run before arrive. The vectors run in parallel, with one entry per visitor at the same
 * index. Both kinds of tap end in collect, whose fade flag keeps a visitor from being collected
 * twice and lets update fade the amount with the bubble.
 */
#include "screens/hub/Visitors.h"

#include <algorithm>
#include <array>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr std::array kSkins{"01-corra",  "02-dorn",   "03-sabeth", "04-tevrin", "05-merrow",
                            "06-knight", "07-jester", "08-pippet", "09-garno",  "11-voskin"};
// Ten equally weighted rolls: two give no visitor, four give one and four give two. No entry may
// exceed the number of place bones.
constexpr std::array kCountByRoll{0, 0, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr const char* kPlaceBones[] = {"01", "02"};
constexpr std::pair<std::string_view, const char*> kBubbleSkins[] = {
    {"coin", "coins"}, {"gem", "diamond"}, {"key", "key"}, {"reroll", "reroll"}};

constexpr int kZ = 9;
constexpr Vec2 kBubbleOffset{20, 230};
constexpr float kAmountDelay = 0.015f;
constexpr SkeletonButton kBubble{"btn_getitem", "btn_getkey", Anchor::Left};
constexpr LabelStyle kAmount{
    .english = {.font = Font::Display, .size = 100, .outline = {kDarkText, 8}}, .z = kZ, .hidden = true};

// A Fisher-Yates shuffle on a copy of the list. As the skins all differ, visitors who arrive
// together never look the same.
auto shuffledSkins() {
    auto skins = kSkins;
    for (int last = std::ssize(skins) - 1; last > 0; --last) std::swap(skins[last], skins[Random::below(last + 1)]);
    return skins;
}

int drawVisitorCount() {
    const int roll = Random::below(kCountByRoll.size());
    debugLog("npc rand %d", roll);
    debugLog("npc randNum %d", kCountByRoll[roll]);
    return kCountByRoll[roll];
}

}  // namespace

void Visitors::build(Node* hubScreen) {
    screen = hubScreen;
    npcPositionSkeleton = UI_Manager::loadSkeleton(screen, "ui_home/npc-position", Director::winCentre());
}

void Visitors::arrive() {
    const JsonView prizes = cached(Document::NpcPrize)["npcPrize"];
    const auto skins = shuffledSkins();
    // Each visitor needs a prize: a roll of 4 stands for two visitors, but with one prize in the
    // list only one comes.
    const int count = std::min(drawVisitorCount(), prizes.size());
    for (int i = 0; i < count; ++i) add(skins[i], prizes[i]);
}

void Visitors::add(const char* skin, JsonView prize) {
    // The number of visitors so far picks the bone, so the first stands at "01" and the second at
    // "02". There is no place for a third.
    const Vec2 place = Director::winCentre() + npcPositionSkeleton->bone(kPlaceBones[npcSkeletons.size()]).position();
    Skeleton* character = UI_Manager::loadSkeleton(screen, "ui_home/npc", place, kZ);
    character->setSkin(skin);
    character->play(0, "idle", true);
    // Mirrors the second visitor. The test relies on the character being appended only afterwards.
    if (!npcSkeletons.empty()) character->setScaleX(-character->scaleX());
    npcSkeletons.push_back(character);

    const std::string item = prize["item"].asString();
    Skeleton* bubble = UI_Manager::loadSkeleton(screen, "ui_home/bubble_items", place + kBubbleOffset, kZ);
    bubble->play(0, "item_bubble", true);
    itemBubbles.push_back(bubble);
    itemBubbleFades.push_back(false);
    for (const auto& [name, bubbleSkin] : kBubbleSkins) {
        // An item that isn't in the table leaves the bubble's skin as it was loaded.
        if (name == item) bubble->setSkin(bubbleSkin);
    }

    const int quantity = prize["qty"].asInt();
    itemNames.push_back(item);
    itemQuantities.push_back(quantity);
    // Created hidden; collect shows it.
    itemLabels.push_back(addLabel(screen, "+" + std::to_string(quantity), kAmount));
}

void Visitors::update() {
    for (std::size_t i = 0; i < itemLabels.size(); ++i) {
        UI_Manager::moveWithAnimation(itemLabels[i], itemBubbles[i], "txt_num");
        // From the tap on, the amount takes over the alpha of the bubble's "items" slot, scaled
        // from 0..1 to 0..255, so both fade together.
        if (itemBubbleFades[i]) itemLabels[i]->setOpacity(itemBubbles[i]->slot("items").a * 255);
    }
}

bool Visitors::tapBubble(Vec2 point) {
    for (std::size_t i = 0; i < itemBubbles.size(); ++i) {
        if (itemBubbleFades[i] || !kBubble.isHit(itemBubbles[i], point)) continue;
        // Touches stay shut until the end of the bubble's animation, where collect opens them
        // again.
        HomeState::canTouch = false;
        collect(i);
        return true;
    }
    return false;
}

// Doesn't stop at the first hit, so a tap where two characters' boxes overlap collects from both.
void Visitors::tapCharacters(Vec2 point) {
    for (std::size_t i = 0; i < npcSkeletons.size(); ++i) {
        if (itemBubbleFades[i] || !npcSkeletons[i]->boundingBox().contains(point)) continue;
        UI_Manager::playSound("UI/ui_click_character.m4a");
        collect(i);
    }
}

void Visitors::collect(std::size_t visitor) {
    // Set before anything else, as both tap methods skip a visitor with this flag.
    itemBubbleFades[visitor] = true;
    UI_Manager::playSound(Sound::Collect);

    Skeleton* character = npcSkeletons[visitor];
    Skeleton* bubble = itemBubbles[visitor];
    // What play returns serves as the delay, so the character is hidden when its animation is
    // over.
    character->runAction(act::sequence({act::delay(character->play(2, "onPress")), act::hide()}));
    itemLabels[visitor]->runAction(act::sequence({act::delay(kAmountDelay), act::show()}));
    bubble->after(bubble->play(0, "got_item"), [bubble] {
        HomeState::canTouch = true;
        bubble->setVisible(false);
    });

    // Sends the name and quantity kept since add, without waiting for the animations.
    serverLink().collectNpcPrize(itemNames[visitor], itemQuantities[visitor]);
    debugLog("bubble");
}

}  // namespace qm
