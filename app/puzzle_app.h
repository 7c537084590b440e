#pragma once
// CPuzzleApp: the application object. Its one job is to run the puzzle dialog modally as the
// main window; it then returns FALSE, so the framework ends the application.

#include "platform/win_app.h"

class CPuzzleApp : public CWinApp {
public:
    // No name of its own: the framework names the application after the executable.
    CPuzzleApp();
    ~CPuzzleApp() override;

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
