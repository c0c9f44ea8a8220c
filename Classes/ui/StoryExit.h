// Where the road after a story battle ends.
#pragma once

namespace qm {

// Whether the last battle paid the final stage's reward: the credits then follow in place of the story list.
bool hasJustFinishedTheStory();

}  // namespace qm
