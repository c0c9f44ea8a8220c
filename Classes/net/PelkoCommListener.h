// Hears the server link's announcements. A listener must remove itself from the link before it is destroyed.
#pragma once

namespace qm {

class PelkoComm;

class PelkoCommListener {
public:
    virtual ~PelkoCommListener() = default;

    // link->getEventType() tells what has happened.
    virtual void notify(PelkoComm* /*link*/) {}
};

}  // namespace qm
