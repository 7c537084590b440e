#pragma once
// CDialog: a dialog built from a template, run modally by DoModal until EndDialog (or until the
// application's main window is destroyed).

#include "platform/data_exchange.h"
#include "platform/window.h"

#include <memory>

struct DialogTemplate;

class CDialog : public CWnd {
public:
    // The template is looked up as dialog resource `templateId` when the dialog is run.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

#ifndef _WIN32
    // Runs the dialog from a template given here instead of a resource (a copy is kept).
    BOOL InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
#endif

    // The value given to EndDialog; -1 when the template is missing or the window was destroyed
    // without EndDialog.
    virtual INT_PTR DoModal();
    // Ends the modal run with `result`; the window is destroyed when DoModal returns.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

#ifndef _WIN32
private:
    std::unique_ptr<DialogTemplate> m_indirectTemplate;
#endif
};

#ifndef _WIN32
BOOL EndDialog(HWND dialog, INT_PTR result);
#endif
