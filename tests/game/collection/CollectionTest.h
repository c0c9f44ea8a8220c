// The fixture for the team editor, the hero catalogue and the magic list.
#pragma once

#include "battle/Card.h"
#include "game/hub/HubTest.h"

namespace qm {

class CollectionTest : public HubTest {
protected:
    void open(void (Navigator::*show)()) {
        (navigator().*show)();
        session.wait(1);
    }
    void pressBack() {
        session.tap("ui/btn-back", "_images/ui/btn-white-L");
        session.wait(0.7);
    }

    // The middle of a grid's cell, counted from 0.
    Vec2 cell(int index, const char* base = "ui_hero/hero-unit-base", const char* slot = "checker") {
        return middleOf(skeleton(base, index + 1), slot);
    }
    static bool showsCard() { return !drive::visible<Card>().empty(); }
    static std::string nameOf(int heroId) { return UI_Manager::getHeroNameTextByIDTC(heroId); }
};

}  // namespace qm
