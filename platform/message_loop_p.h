#pragma once
// Modal runs: nested event loops that end with EndDialog, with the destruction of their dialog,
// or with the quit that the destruction of the application's main window posts.

#include "platform/wintypes.h"

#include <QEventLoop>

struct DialogState;

struct ModalRun {
    bool ended = false;
    INT_PTR result = -1;
    QEventLoop loop;
};

// Runs until the run ends, the window is destroyed or a quit is posted. The outermost run
// takes the quit for itself: the application's message processing is over.
void RunModalLoop(ModalRun& run, HWND dialog);
// EndDialog: the run ends with `result`.
void FinishModalRun(DialogState& state, INT_PTR result);
// The dialog's window is going: the run ends with the result it has (-1 without EndDialog).
void AbandonModalRun(DialogState& state);

// The application's message loop (CWinApp::Run), until a quit is posted.
void RunApplicationLoop();

bool QuitPending();
int QuitExitCode();
void ClearQuit();
