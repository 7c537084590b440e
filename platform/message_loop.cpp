/*
 * Runs the application's event loop and the nested modal loops, and ends them on a quit. Modal
 * loops are listed in g_runningLoops from outermost to innermost, so PostQuitMessage can stop them
 * all. The pending flag outlives the quit calls, which keeps a loop from being entered again until
 * the flag is cleared.
 */
#include "platform/message_loop_p.h"

#include "platform/dialog_state_p.h"
#include "platform/window_api.h"
#include "platform/window_record_p.h"

#include <QCoreApplication>

#include <vector>

namespace {

bool g_quitPending = false;
bool g_applicationLoopRunning = false;
int g_exitCode = 0;
std::vector<QEventLoop*> g_runningLoops;

} // namespace

void PostQuitMessage(int exitCode)
{
    g_quitPending = true;
    g_exitCode = exitCode;
    for (QEventLoop* loop : g_runningLoops)
        loop->quit();
    // Only the application's own loop: the toolkit's exit would end every later loop at once.
    if (g_applicationLoopRunning)
        QCoreApplication::exit(exitCode);
}

void RunApplicationLoop()
{
    if (g_quitPending || !QCoreApplication::instance())
        return;
    g_applicationLoopRunning = true;
    QCoreApplication::exec();
    g_applicationLoopRunning = false;
}

bool QuitPending() { return g_quitPending; }
int QuitExitCode() { return g_exitCode; }
void ClearQuit() { g_quitPending = false; }

void RunModalLoop(ModalRun& run, HWND dialog)
{
    g_runningLoops.push_back(&run.loop);
    // Quitting a QEventLoop that isn't executing has no effect, so the conditions are tested
    // before each entry, and again whenever exec returns.
    while (!run.ended && !g_quitPending && LiveRecord(dialog))
        run.loop.exec(QEventLoop::DialogExec);
    g_runningLoops.pop_back();
    if (g_runningLoops.empty())
        g_quitPending = false;
}

void FinishModalRun(DialogState& state, INT_PTR result)
{
    if (!state.modalRun)
        return;
    state.modalRun->ended = true;
    state.modalRun->result = result;
    state.modalRun->loop.quit();
}

void AbandonModalRun(DialogState& state)
{
    if (!state.modalRun)
        return;
    state.modalRun->ended = true;
    state.modalRun->loop.quit();
    // Unlinked so that a later FinishModalRun can't change the result.
    state.modalRun = nullptr;
}
