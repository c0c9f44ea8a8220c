/*
 * Turns a catalogue entry and an effect definition into the values and bundles that a move is
 * built from.
 */
#include "battle/actions/Move.h"

#include "core/JsonView.h"
#include "core/Placeholders.h"
#include "ui/UI_Manager.h"

namespace qm {

MoveValues MoveValues::read(JsonView entry, int nameTextId, int bonus) {
    // The bonus goes in before either use, so the text and the effect agree: an entry of 20 with a
    // bonus of 4 gives an affectedValue of 24 and fills 24 into the description.
    const int amount = entry["affectedValue"].asInt() + bonus;
    // The type numbers are cast as they stand, so renumbering an enum means changing the catalogue
    // too.
    return {.name = UI_Manager::getAnyText(nameTextId),
            .detail = fillPlaceholders(UI_Manager::getAnyText(entry["detailsID"].asInt()), {amount}),
            .classType = static_cast<_classTypes>(entry["classType"].asInt()),
            .attributeType = static_cast<_attributeTypes>(entry["attributeType"].asInt()),
            .actionType = static_cast<_actionTypes>(entry["actionType"].asInt()),
            .targetType = static_cast<_targetTypes>(entry["targetType"].asInt()),
            .targetsCount = entry["targetsCount"].asInt(),
            .isRandom = entry["isRandom"].asBool(),
            .affectedValue = amount,
            .maxTurnsCount = entry["maxTurnsCount"].asInt()};
}

MoveEffects MoveEffects::read(EffectView definition) {
    // The user's bundle stays null here; Skill::create adds it.
    return {.effectBefore = ActionEffect::create(definition["effectBefore"]),
            .effectGo = ActionEffect::create(definition["effectGo"]),
            .effectLoop = ActionEffect::create(definition["effectLoop"]),
            .effectAfterLoop = ActionEffect::create(definition["effectAfterLoop"])};
}

}  // namespace qm
