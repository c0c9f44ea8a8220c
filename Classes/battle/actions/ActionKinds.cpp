// The one place that knows all kinds of move.
#include "battle/Gameplay.h"
#include "battle/actions/AddHP.h"
#include "battle/actions/CallCharacter.h"
#include "battle/actions/CallMagic.h"
#include "battle/actions/CallReroll.h"
#include "battle/actions/CallSafetyNet.h"
#include "battle/actions/Coordinate.h"
#include "battle/actions/CopySkill.h"
#include "battle/actions/CutHP.h"
#include "battle/actions/DrawCard.h"
#include "battle/actions/KillCharacter.h"
#include "battle/actions/PoisonCharacter.h"
#include "battle/actions/StopTeamAction.h"

namespace qm {

namespace {

// From a catalogue that is newer than this build.
class UnknownAction : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

private:
    // Fails with a message when the move is carried out, so a catalogue with an unknown type can
    // still be loaded and its other moves used.
    void action() override { fail(battle().text91409); }
};

}  // namespace

// A new kind needs its include above and a case here. Without the case the code still builds, but
// moves of that type come out as UnknownAction. The type is read before the values are moved, and
// just one branch runs, so each move gets the values whole.
ActionDetail* createActionDetail(MoveValues values) {
    switch (values.actionType) {
        case ACTION_ADD_HP: return make<AddHP>(std::move(values));
        case ACTION_CUT_HP: return make<CutHP>(std::move(values));
        case ACTION_CALL_CHARACTER: return make<CallCharacter>(std::move(values));
        case ACTION_KILL_CHARACTER: return make<KillCharacter>(std::move(values));
        case ACTION_CALL_MAGIC: return make<CallMagic>(std::move(values));
        case ACTION_CALL_REROLL: return make<CallReroll>(std::move(values));
        case ACTION_COPY_SKILL: return make<CopySkill>(std::move(values));
        case ACTION_COORDINATE: return make<Coordinate>(std::move(values));
        case ACTION_CALL_SAFETY_NET: return make<CallSafetyNet>(std::move(values));
        case ACTION_POISON_CHARACTER: return make<PoisonCharacter>(std::move(values));
        case ACTION_STOP_TEAM_ACTION: return make<StopTeamAction>(std::move(values));
        case ACTION_DRAW_CARD: return make<DrawCard>(std::move(values));
    }
    // Reached by a type that matches no case, which is why the switch has no default.
    return make<UnknownAction>(std::move(values));
}

}  // namespace qm
