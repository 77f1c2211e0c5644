/*
 * Merges each read's tape and calls flags into a pending set, released by the first read with
 * nothing more to come.
 */
#include "shownchanges.h"

#include <utility>

namespace impressora {

Refreshed ShownChanges::show(const Refreshed &read)
{
    m_pending.tape |= read.tape;
    m_pending.tapeRestarted |= read.tapeRestarted;
    m_pending.calls |= read.calls;
    m_pending.callsRestarted |= read.callsRestarted;
    Refreshed now;
    now.memory = read.memory;
    now.conditions = read.conditions;
    now.more = read.more;
    if (read.more)
        return now;
    // Emptied as it is taken, so one change is not announced twice.
    const Refreshed pending = std::exchange(m_pending, {});
    now.tape = pending.tape;
    now.tapeRestarted = pending.tapeRestarted;
    now.calls = pending.calls;
    now.callsRestarted = pending.callsRestarted;
    return now;
}

}  // namespace impressora
