// The moves of a player in battle, for `autoplay` and for tests that want to stop halfway.
#pragma once

namespace qm {
class Character;
}

namespace qm::drive {

class Session;

// Makes the touch that the running battle waits for, if there is one. Skills and targets are picked at random.
void makeBattleMove(Session& session);

void tapSkillOf(Session& session, const Character& character);

}  // namespace qm::drive
