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
    const int count = std::min(drawVisitorCount(), prizes.size());
    for (int i = 0; i < count; ++i) add(skins[i], prizes[i]);
}

void Visitors::add(const char* skin, JsonView prize) {
    const Vec2 place = Director::winCentre() + npcPositionSkeleton->bone(kPlaceBones[visitors.size()]).position();
    Skeleton* character = UI_Manager::loadSkeleton(screen, "ui_home/npc", place, kZ);
    character->setSkin(skin);
    character->play(0, "idle", true);
    if (!visitors.empty()) character->setScaleX(-character->scaleX());

    const std::string item = prize["item"].asString();
    Skeleton* bubble = UI_Manager::loadSkeleton(screen, "ui_home/bubble_items", place + kBubbleOffset, kZ);
    bubble->play(0, "item_bubble", true);
    for (const auto& [name, bubbleSkin] : kBubbleSkins) {
        if (name == item) bubble->setSkin(bubbleSkin);
    }

    const int quantity = prize["qty"].asInt();
    visitors.push_back({character, bubble, addLabel(screen, "+" + std::to_string(quantity), kAmount), item, quantity});
}

void Visitors::update() {
    for (const Visitor& visitor : visitors) {
        UI_Manager::moveWithAnimation(visitor.itemLabel, visitor.itemBubble, "txt_num");
        if (visitor.isCollected) visitor.itemLabel->setOpacity(visitor.itemBubble->slot("items").a * 255);
    }
}

bool Visitors::tapBubble(Vec2 point) {
    for (Visitor& visitor : visitors) {
        if (visitor.isCollected || !kBubble.isHit(visitor.itemBubble, point)) continue;
        HomeState::canTouch = false;
        collect(visitor);
        return true;
    }
    return false;
}

void Visitors::tapCharacters(Vec2 point) {
    for (Visitor& visitor : visitors) {
        if (visitor.isCollected || !visitor.npcSkeleton->boundingBox().contains(point)) continue;
        UI_Manager::playSound("UI/ui_click_character.m4a");
        collect(visitor);
    }
}

void Visitors::collect(Visitor& visitor) {
    visitor.isCollected = true;
    UI_Manager::playSound(Sound::Collect);

    Skeleton* character = visitor.npcSkeleton;
    Skeleton* bubble = visitor.itemBubble;
    character->runAction(act::sequence({act::delay(character->play(2, "onPress")), act::hide()}));
    visitor.itemLabel->runAction(act::sequence({act::delay(kAmountDelay), act::show()}));
    bubble->after(bubble->play(0, "got_item"), [bubble] {
        HomeState::canTouch = true;
        bubble->setVisible(false);
    });

    serverLink().collectNpcPrize(visitor.itemName, visitor.itemQuantity);
    debugLog("bubble");
}

}  // namespace qm
