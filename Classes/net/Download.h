// The documents that must have arrived before the game can go on, and which of them are still missing.
#pragma once

#include <span>
#include <vector>

#include "net/Document.h"
#include "net/EventType.h"

namespace qm {

class PelkoComm;

class Download {
public:
    enum class Progress { Unrelated, Counted, Refused };

    struct Item {
        void (PelkoComm::*request)();
        EVENT_TYPE event;
        Document document;
        const char* tag;
        bool isOptional = false;  // A refusal counts as its answer.
    };

    // What every player needs, and everything that belongs to one account.
    static std::span<const Item> staticTables();
    static std::span<const Item> playerDocuments();

    // Each asks the server for its documents and waits for them too.
    void addStaticTables();
    void addPlayerDocuments(Document first = Document::PlayerData);
    void addVisitorPrizes();

    Progress hear(EVENT_TYPE event);
    // Asks again for what was refused. What is merely unanswered is still in the link's queue.
    void askForRefused() const;
    // True while documents are missing, but none that the game cannot do without.
    bool lacksOnlyOptional() const;
    void stopWaiting() { missing.clear(); }

    int receivedCount() const { return recevieCount; }
    bool isUnderWay() const { return !missing.empty(); }

private:
    void add(const Item& item);

    std::vector<const Item*> missing;
    int recevieCount = 0;
};

}  // namespace qm
