// One fighter: a hero of the catalogue with its four skills, its body on the board, its skill button and its card.
// Operations that take time return their seconds, so that the caller can schedule what follows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/actions/ActionEffect.h"
#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm {

class CharacterCard;
class Skill;
class Team;
class TurnBaseAction;

class Character : public Node {
public:
    static constexpr float kMoveTime = 0.25f;  // From one place of the formation to another.

    // With `cardViewOnly` it has no team, sounds, skill button or card view of its own, and needs no battle.
    static Character* create(int cardResult, Team* team, std::string name, _classTypes classType,
                             _attributeTypes attributeType, int star, int lv, int hp, JsonView heroData,
                             EffectView effectDefinition, bool cardViewOnly);
    // Null for an id that the catalogue lacks. Without a team the character serves a card view only.
    static Character* createFromCatalogue(int cardResult, Team* team, int heroId, int level);
    Character(int cardResult, Team* team, int heroID, std::string name, _classTypes classType,
              _attributeTypes attributeType, int star, int lv, int hp);
    bool init(JsonView heroData, EffectView effectDefinition, bool cardViewOnly);

    Team* getTeam() const { return team; }
    int getCardResult() const { return cardResult; }
    int getHeroID() const { return heroID; }
    const std::string& getCharacterName() const { return characterName; }
    _classTypes getClassType() const { return classType; }
    _attributeTypes getAttritbuteType() const { return attributeType; }
    int getStar() const { return star; }
    int getLv() const { return lv; }
    int getHP() const { return hp; }
    const std::string& getAttackAnimationName() const { return attackAnimationName; }

    // Skills. Without skill `skillNum`, action() hands the turn straight back.
    void action(int skillNum);
    Skill* getSpecificSkill(int skillNum) const;
    std::string getSkillName(int index) const;  // By position, from 0; "" past the last.
    std::string getSkillDetail(int index) const;

    // The skill button.
    void showActionDetails(int skillNum);
    void hideActionDetails();
    void update(float dt) override;

    // Where that place of a side's formation is.
    static Vec2 positionOfPlace(_teamTypes side, int index);

    // On the board. The team calls the first three, after it has changed its lists.
    float callToAppear(bool isRevive, float delay, ActionEffect* appearEffect);
    float callToHide(bool animated, float delay);
    bool moveToPlace(int index, bool animated, float delay);  // False when it stands there already.
    void changeTeam(Team* newTeam);
    // Plays "hurt" or "recover" and returns its length; `after` is shown at that animation's event.
    float playHurt(ActionEffect* after, bool withSounds);
    float playRecover(ActionEffect* after, bool withSounds);
    float playThenIdle(std::string_view animation);
    void playBlock();
    float playDieAnimation(bool killed, bool withSounds, ActionEffect* before, ActionEffect* after);
    // Shows a clone of the action's looping bundle, if it has one, and lists it here and with the action.
    void attachLoopEffect(TurnBaseAction* lasting, bool withSounds);

    void playAttackSounds();
    void playDamageSounds();
    void playDieSounds();

    Ref<CharacterCard> cardView;  // On the HUD, hidden until the card is drawn.
    Ref<Skeleton> body;
    Ref<Skeleton> skillButton;
    Ref<Label> skillNameLabel;
    Ref<Label> skillDetailLabel;
    Ref<Skeleton> skillVfx;
    std::vector<Ref<ActionEffect>> attachedEffects;  // Of its team's lasting actions.

private:
    // One of the three sound lists: four lists of one length, read as one cue per sound.
    struct SoundList {
        std::vector<std::string>& paths;
        std::vector<bool>& loops;
        std::vector<float>& volumes;
        std::vector<float>& delays;

        void read(EffectView entries) const;
        std::vector<SoundCue> cues() const;
    };
    SoundList attackSoundList() { return {attackSoundPaths, attackSoundLoops, attackSoundVolumes, attackSoundDelays}; }
    SoundList damageSoundList() { return {damageSoundPaths, damageSoundLoops, damageSoundVolumes, damageSoundDelays}; }
    SoundList dieSoundList() { return {dieSoundPaths, dieSoundLoops, dieSoundVolumes, dieSoundDelays}; }

    void createSkills(JsonView heroData, EffectView effectDefinitions, bool cardViewOnly);
    void createBody(EffectView effectDefinition);
    void createSkillButton();
    void layOutSkillButton(float widening);
    float mirror() const;
    void enterBoard();
    void onBodyEvent(const std::string& event);
    // Shows a bundle that waited for an event of the body, once.
    void showPending(Ref<ActionEffect>& effect, bool withSounds, bool onTeamLayer);
    void stopMoving();

    int cardResult;  // Its index in its team's card order.
    Weak<Team> team;
    int heroID;
    std::string characterName;
    _classTypes classType;
    _attributeTypes attributeType;
    int star;
    int lv;
    int hp;
    std::vector<Ref<Skill>> skills;
    std::string attackAnimationName;
    std::vector<std::string> attackSoundPaths;
    std::vector<bool> attackSoundLoops;
    std::vector<float> attackSoundVolumes;
    std::vector<float> attackSoundDelays;
    std::vector<std::string> damageSoundPaths;
    std::vector<bool> damageSoundLoops;
    std::vector<float> damageSoundVolumes;
    std::vector<float> damageSoundDelays;
    std::vector<std::string> dieSoundPaths;
    std::vector<bool> dieSoundLoops;
    std::vector<float> dieSoundVolumes;
    std::vector<float> dieSoundDelays;

    bool isRevive = false;
    Ref<ActionEffect> appearEffect;
    Ref<ActionEffect> hurtEffect;
    Ref<ActionEffect> recoverEffect;
    Ref<ActionEffect> dieAfterEffect;
    bool hurtEffectWithSounds = false;
    bool recoverEffectWithSounds = false;
    bool dieEffectWithSounds = false;
    Weak<Action> moveAction;
};

}  // namespace qm
