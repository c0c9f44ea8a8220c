// Who fights on one side of a battle, read from the server's answers or fixed by the tutorial.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct LineUp {
    std::string name;
    std::vector<int> heroIds;
    std::vector<int> heroLevels;
    std::vector<int> magicIds;
    std::vector<int> cardOrder;

    static LineUp ofPlayer(int tutorialIdx, int friendIdx);
    static LineUp ofOpponent(int tutorialIdx, int storyId);
};

}  // namespace qm
