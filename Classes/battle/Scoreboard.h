// The result of a battle: a win or lose banner, then a panel that reveals experience, coins and prizes one by one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/Experience.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

class InstantPrize;

struct BattleResult {
    static constexpr int kTutorialExp = 3;

    bool won = false;
    std::string playerName;
    std::string picturePath;
    Experience experience;  // Before the battle.
    std::vector<Ref<InstantPrize>> prizes;

    // A tutorial battle is not reported to the server and keeps these values.
    bool isTutorial = true;
    int level = 1;  // After the battle.
    int gainedExp = kTutorialExp;
    int gainedCoins = 10;
};

class Scoreboard : public Node {
public:
    // The level-up pop-up goes on `screen`.
    static Scoreboard* create(BattleResult result, Node* screen, std::function<void()> whenComplete);
    Scoreboard(BattleResult result, Node* screen, std::function<void()> whenComplete);

    void update(float dt) override;

private:
    bool hasPrizes() const { return !result.prizes.empty(); }
    Skeleton* playAtCentre(std::string_view path, std::string_view animation);
    void showBanner();
    void buildPanel();
    void addLabels();
    void addPrizeRow(int row);
    void startTimeline(std::function<void()> whenComplete);
    void showExperience();
    void showLevelUp();
    void setLevel(int level);
    void narrowStencil();

    BattleResult result;
    Weak<Node> screen;
    Ref<Skeleton> scoreboardAnim;
    Ref<ClippingNode> scoreboardClip1;  // Around the panel.
    Ref<Node> scoreboardNode;           // Invisible; the experience bar follows its x.
    Ref<Sprite> scoreboardPicture;
    Ref<ClippingNode> scoreboardClip2;  // Around the picture.
    Ref<Label> scoreboardExpBar;        // The level.
    Ref<Label> scoreboardLabel1;        // The name.
    Ref<Label> scoreboardLabel2;        // The experience gained.
    Ref<Label> scoreboardLabel3;        // The coins gained.
    // By prize row.
    std::vector<Ref<Label>> scoreboardLabels1;  // The amounts.
    std::vector<Ref<Label>> scoreboardLabels2;  // The names.
};

}  // namespace qm
