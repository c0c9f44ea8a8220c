// What the server link does with the answer to each batched command.
#pragma once

#include <string_view>

#include "net/Document.h"
#include "net/EventType.h"

namespace qm {

struct Command {
    std::string_view type;
    Document keptIn;
    EVENT_TYPE announces;
    EVENT_TYPE thenAnnounces = EVENT_NONE;
};

// Null for an unknown type, and for "mail_count", whose answer is only a number.
const Command* findCommand(std::string_view type);

// Whether only the screen that asked reads the answer, so that the request may leave the queue unanswered once that
// screen is gone. Every other request is posted until it is answered: it changes what the player owns or has done, or
// it fills a document that later screens read.
bool servesOnlyItsScreen(std::string_view type);

}  // namespace qm
