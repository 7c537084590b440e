#pragma once
// The one application object of the window-layer tests.

#include "platform/framework.h"

constexpr UINT kAppCommand = 0x7F01;

class TestApp : public CWinApp {
public:
    int appCommands = 0;

protected:
    afx_msg void OnAppCommand() { ++appCommands; }
    DECLARE_MESSAGE_MAP()
};

extern TestApp g_testApp;
