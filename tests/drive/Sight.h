// What a player would see of the running scene. Visible means shown with every ancestor, and not transparent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm::drive {

Node* runningScreen();      // The layer that the running scene holds; null before the first frame.
std::string screenClass();  // Without its namespace: "Home".

// Lists are in the tree's drawing order, back first.
std::vector<Node*> visibleNodes();

template <class T>
std::vector<T*> visible() {
    std::vector<T*> found;
    for (Node* node : visibleNodes()) {
        if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
    }
    return found;
}

std::vector<std::string> visibleTexts();
Label* findLabel(std::string_view containedText);
std::vector<Skeleton*> visibleSkeletons(std::string_view path);
Skeleton* findSkeleton(std::string_view path, int ordinal = 1);  // Null when fewer are visible.

// In window coordinates. The second throws a Failure when the slot draws nothing.
Vec2 middleOf(const Node& node);
Vec2 middleOf(const Skeleton& skeleton, std::string_view slot);
Rect boundsOf(const Node& node);
Rect boundsOf(const Skeleton& skeleton, std::string_view slot);  // Empty when the slot draws nothing.

// The screen's class, its visible texts and the number of live nodes, one a line.
std::string describeScreen();

}  // namespace qm::drive
