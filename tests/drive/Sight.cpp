/*
 * Answers what is on the screen by walking the running scene's tree afresh on each call.
 * gatherVisible() lists the nodes in drawing order, and the searches for texts, labels and
 * skeletons filter that list, so a first match is the one furthest back. The functions for middles
 * and bounds turn a node's or a slot's box into window coordinates, where touches are made.
 */
#include "drive/Sight.h"

#include <algorithm>

#include "desktop/ClassName.h"
#include "drive/Failure.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

void gatherVisible(Node& node, std::vector<Node*>& found) {
    // A hidden node takes its whole subtree with it, whereas a transparent one is only left out
    // itself and its children are still visited.
    if (!node.isVisible()) return;
    std::vector<Node*> children(node.children().begin(), node.children().end());
    // Sorts a copy, so the node's own list keeps its order, and children of equal localZ stay as
    // they were. Children at 1, -1 and 0 are visited as -1, the node itself, 0, 1.
    std::ranges::stable_sort(children, {}, &Node::localZ);

    auto child = children.begin();
    for (; child != children.end() && (*child)->localZ() < 0; ++child) gatherVisible(**child, found);
    if (node.displayedColor().a > 0) found.push_back(&node);
    for (; child != children.end(); ++child) gatherVisible(**child, found);
}

}  // namespace

Node* runningScreen() {
    const Scene* scene = Director::runningScene();
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

std::string screenClass() {
    const Node* screen = runningScreen();
    return screen ? classNameOf(*screen) : "";
}

std::vector<Node*> visibleNodes() {
    std::vector<Node*> found;
    if (Scene* scene = Director::runningScene()) gatherVisible(*scene, found);
    return found;
}

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (const Label* label : visible<Label>()) {
        if (!label->text().empty()) texts.push_back(label->text());
    }
    return texts;
}

Label* findLabel(std::string_view containedText) {
    for (Label* label : visible<Label>()) {
        if (label->text().find(containedText) != std::string::npos) return label;
    }
    return nullptr;
}

std::vector<Skeleton*> visibleSkeletons(std::string_view path) {
    std::vector<Skeleton*> found = visible<Skeleton>();
    std::erase_if(found, [path](const Skeleton* skeleton) { return skeleton->path() != path; });
    return found;
}

Skeleton* findSkeleton(std::string_view path, int ordinal) {
    const std::vector<Skeleton*> found = visibleSkeletons(path);
    return ordinal >= 1 && ordinal <= std::ssize(found) ? found[ordinal - 1] : nullptr;
}

Vec2 middleOf(const Node& node) {
    const Vec2 middle = node.boundingBox().centre();
    // A bounding box lies in the parent's space, so the parent converts it; a node without a
    // parent is taken as it is.
    return node.parent() ? node.parent()->toWorld(middle) : middle;
}

Vec2 middleOf(const Skeleton& skeleton, std::string_view slot) {
    const Rect bounds = skeleton.hasSlot(slot) ? skeleton.slotBounds(slot) : Rect{};
    // A slot that does not exist and one that draws nothing both end up here with an empty size.
    if (bounds.size() == Size{}) {
        throw Failure("the skeleton " + skeleton.path() + " draws nothing in a slot \"" + std::string(slot) + "\"");
    }
    return skeleton.toWorld(bounds.centre());
}

namespace {

Rect inWindow(const Node* space, const Rect& bounds) {
    if (!space) return bounds;
    const Vec2 lowerLeft = space->toWorld(bounds.origin());
    const Vec2 upperRight = space->toWorld({bounds.right(), bounds.top()});
    return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

}  // namespace

Rect boundsOf(const Node& node) {
    return inWindow(node.parent(), node.boundingBox());
}

Rect boundsOf(const Skeleton& skeleton, std::string_view slot) {
    return skeleton.hasSlot(slot) ? inWindow(&skeleton, skeleton.slotBounds(slot)) : Rect{};
}

std::string describeScreen() {
    std::string description = "screen: " + screenClass() + "\n";
    for (std::string text : visibleTexts()) {
        // Keeps a text of several lines on one line of the report.
        std::ranges::replace(text, '\n', ' ');
        description += "text: " + text + "\n";
    }
    return description + "nodes: " + std::to_string(Node::liveCount()) + "\n";
}

}  // namespace qm::drive
