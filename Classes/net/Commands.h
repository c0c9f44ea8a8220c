// What the server link knows of each batched command: how long its request stays in the queue, who waits for its
// answer, and what it does with that answer.
#pragma once

#include <optional>
#include <string_view>

#include "net/Document.h"
#include "net/EventType.h"

namespace qm {

// What a request is, which decides whether it may leave the queue unanswered.
enum class Kind {
    OwnLookUp,     // Only the screen that asked reads the answer, and asks again whenever it needs it: the request
                   // leaves the queue with that screen.
    SharedLookUp,  // Fills a document that later screens read: posted until it is answered.
    Change,        // Changes something on the server, such as what the player owns or has done: posted until it is
                   // answered.
};

// Who hears when the link gives up on a request. The screen that asked waits for its answer while it runs; what the hub
// asks for in the background, it goes on without.
enum class Waiter { Screen, Nobody };

struct Command {
    std::string_view type;
    Kind kind;
    Waiter waiter;
    std::optional<Document> keptIn;  // None for "mail_count", whose answer is only a number: the mail count.
    EVENT_TYPE announces = EVENT_NONE;
    EVENT_TYPE thenAnnounces = EVENT_NONE;
};

// Null for an unknown type.
const Command* findCommand(std::string_view type);

}  // namespace qm
