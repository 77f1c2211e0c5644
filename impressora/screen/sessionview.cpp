/*
 * Refreshes the session once, runs the view's steps for the parts flagged as changed, and returns
 * the same flags to the caller.
 */
#include "sessionview.h"

namespace impressora {

Refreshed refreshInto(Session &session, SessionView &view)
{
    const Refreshed shown = session.refresh();
    if (shown.memory)
        view.showMemory();
    if (shown.conditions)
        view.showConditions();
    if (shown.tape)
        view.showTape(shown.tapeRestarted);
    // Both flags together still give a single call.
    if (shown.tape || shown.calls)
        view.showPowerCuts(session.powerCuts());
    if (shown.calls) {
        view.offerCommonLines();
        view.showCalls(shown.callsRestarted);
        if (const auto &problems = session.calls().problems(); !problems.empty())
            view.showJournalProblem(problems.back());
    }
    return shown;
}

}  // namespace impressora
