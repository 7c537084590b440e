#pragma once
// CAboutBox: the About box on template IDD_ABOUT; its icon and texts come from the template.

#include "platform/dialog.h"

class CAboutBox : public CDialog {
public:
    // No parent: the framework makes the application's main window its owner.
    CAboutBox();
    ~CAboutBox() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
