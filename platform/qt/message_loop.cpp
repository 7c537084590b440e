// The message loops: the application's, and the nested ones of modal runs. A quit (posted when
// the main window goes) ends every loop running; the toolkit's own exit is used only for the
// application's loop, as it would end every later loop at once.

#include "platform/qt/message_internal.h"
#include "platform/window_api.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <vector>

namespace {

bool quitPending = false;
bool applicationLoopRunning = false;
int exitCode = 0;
std::vector<QEventLoop*> runningLoops;

} // namespace

void PostQuitMessage(int code)
{
    quitPending = true;
    exitCode = code;
    for (QEventLoop* loop : runningLoops)
        loop->quit();
    if (applicationLoopRunning)
        QCoreApplication::exit(code);
}

void RunApplicationLoop()
{
    if (quitPending || !QCoreApplication::instance())
        return;
    applicationLoopRunning = true;
    QCoreApplication::exec();
    applicationLoopRunning = false;
}

void RunNestedLoop(QEventLoop& loop, const std::function<bool()>& running)
{
    runningLoops.push_back(&loop);
    while (running() && !quitPending)
        loop.exec(QEventLoop::DialogExec);
    runningLoops.pop_back();
    if (runningLoops.empty())
        quitPending = false;
}

bool QuitPending() { return quitPending; }
int QuitExitCode() { return exitCode; }
void ClearQuit() { quitPending = false; }
