// What a window does with what a refresh of its session brought. The order
// and the pairing are the core's: the power-cut marks follow the tape or the
// calls, the common lines follow the calls (the face they name may change),
// the newest unreadable journal line is told after them. Each window layer
// only carries the steps out on its panes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "session.h"

namespace impressora {

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void showMemory() = 0;
    virtual void showConditions() = 0;
    virtual void showTape(bool restarted) = 0;
    // For each cut, the tape lines printed before it.
    virtual void showPowerCuts(const std::vector<std::size_t> &cuts) = 0;
    virtual void offerCommonLines() = 0;
    virtual void showCalls(bool restarted) = 0;
    virtual void showJournalProblem(const std::string &problem) = 0;
};

// Refreshes `session` and shows on `view` what it says to show now.
Refreshed refreshInto(Session &session, SessionView &view);

}  // namespace impressora
