// The upper half of the first preparation step: the three stored teams, one at a time, between two arrows.
#pragma once

#include <array>
#include <string>

#include "core/StoredTeams.h"
#include "engine/Label.h"
#include "ui/BoneFollowers.h"

namespace qm {

class TeamCarousel {
public:
    static int levelOf(int heroId);  // 0 for a hero that the player does not own.

    void build(Node* screen);
    void update();
    void playIn();
    void playOut();

    int heroAt(int place) const { return StoredTeams::heroAt(chosenTeam, place); }
    void storeChoice() const;

    // Points are in the screen's space.
    int arrowAt(Vec2 point) const;  // -1 for the left arrow, 1 for the right, 0 for neither.
    int placeAt(Vec2 point) const;  // Of the chosen team's icon there, or kNoIndex.
    bool isOnIcon(int place, Vec2 point) const;

    // Slides the neighbouring team in, and tells how long that takes.
    float turn(int step);

private:
    void addTeam(int team);
    void addCaptions();
    void showCaptions();

    int chosenTeam = 0;
    std::array<std::string, StoredTeams::kTeams> teamNames;
    std::array<std::string, StoredTeams::kTeams> teamHpTexts;
    std::array<std::array<Ref<Skeleton>, StoredTeams::kPlaces>, StoredTeams::kTeams> teamIcons;  // Null: no hero.

    Ref<Skeleton> teamSkeleton;
    Ref<Skeleton> detailSkeleton;
    Ref<Skeleton> crownSkeleton;
    Ref<Skeleton> arrowSkeleton;
    Ref<Label> nameLabel;
    Ref<Label> wordLabel;  // In Chinese, the word "team" follows the letter in a font of its own.
    Ref<Label> hpLabel;
    BoneFollowers followers;
};

}  // namespace qm
