#include "platform/dialog.h"

#include "platform/dialog_builder_p.h"
#include "platform/dialog_keys_p.h"
#include "platform/dialog_state_p.h"
#include "platform/dialog_template.h"
#include "platform/dialog_units_p.h"
#include "platform/message_loop_p.h"
#include "platform/modal_owner_p.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "platform/window_api.h"
#include "platform/window_lifetime_p.h"

#include <QWidget>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_indirectTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

namespace {

bool LoadDialogTemplate(UINT id, const DialogTemplate* indirect, DialogTemplate& out)
{
    if (indirect) {
        out = *indirect;
        return true;
    }
    ResourceData bytes = FindResourceData(RT_DIALOG, id);
    return bytes && ParseDialogTemplate(bytes, out);
}

// An explicit parent's top-level window; without one, the application's main window when it
// has a window (and is not this dialog).
HWND ModalOwner(const CDialog& dialog, CWnd* parent)
{
    if (parent && parent->m_hWnd)
        return TopLevelOf(parent->m_hWnd);
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd != &dialog && IsWindow(app->m_pMainWnd->m_hWnd))
        return app->m_pMainWnd->m_hWnd;
    return nullptr;
}

} // namespace

INT_PTR CDialog::DoModal()
{
    DialogTemplate dialogTemplate;
    if (m_hWnd || !LoadDialogTemplate(m_nIDTemplate, m_indirectTemplate.get(), dialogTemplate))
        return -1;
    HWND owner = ModalOwner(*this, m_pParentWnd);
    ModalOwnerLock lock(owner);

    ModalRun run;
    HWND hwnd = CreateDialogWindow(dialogTemplate, this, owner, &run);
    if (hwnd && !run.ended && !QuitPending()) {
        QWidget* widget = WidgetOf(hwnd);
        if (owner)
            widget->setWindowModality(Qt::WindowModal);
        ::ShowWindow(hwnd, SW_SHOW);
        widget->raise();
        widget->activateWindow();
        RunModalLoop(run, hwnd);
    }
    if (IsWindow(hwnd))
        ::ShowWindow(hwnd, SW_HIDE);
    lock.Release();
    if (IsWindow(hwnd) && m_hWnd == hwnd) {
        if (WindowRecord* record = LiveRecord(hwnd))
            record->dialog->modalRun = nullptr;
        DestroyWindow();
    }
    return run.result;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    if (HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE))
        DialogSetFocus(next);
}

void CDialog::PrevDlgCtrl() const
{
    if (HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE))
        DialogSetFocus(previous);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        DialogSetFocus(control->m_hWnd);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record || !record->dialog)
        return FALSE;
    if (record->dialog->modalRun)
        FinishModalRun(*record->dialog, result);
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record || !record->dialog || !rect)
        return FALSE;
    const BaseUnits base{record->dialog->baseUnitX, record->dialog->baseUnitY};
    *rect = RECT{UnitsToPixelsX(rect->left, base), UnitsToPixelsY(rect->top, base),
                 UnitsToPixelsX(rect->right, base), UnitsToPixelsY(rect->bottom, base)};
    return TRUE;
}
