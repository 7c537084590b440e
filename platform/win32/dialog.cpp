// CDialog's modal run on the system's dialog manager, as the framework runs it: the template
// from the executable's resources, a modeless dialog created over a disabled owner (the given
// parent's top-level window, else the application's main window), centred once it is set up
// when its template leaves the place to the framework, and a message loop of the framework's
// own that gives every message to the dialog manager first (Tab, Enter, Escape, arrows) and
// ends when EndDialog is called, when the window is destroyed, or on WM_QUIT, which it passes on
// to the loops outside it.

#include "platform/dialog.h"

#include "platform/resources.h"
#include "platform/win32/window_internal.h"
#include "platform/win_app.h"

#include <algorithm>
#include <unordered_map>

namespace {

struct ModalRun {
    bool ended = false;
    INT_PTR result = -1;
};

// The runs in progress, by dialog object, so that EndDialog during OnInitDialog ends its run too.
std::unordered_map<const CDialog*, ModalRun*>& Runs()
{
    static std::unordered_map<const CDialog*, ModalRun*> runs;
    return runs;
}

// The dialog procedure has one job: WM_INITDIALOG attaches the dialog object (passed as the
// creation parameter) and passes the message on through the framework. Every later message
// reaches the object through the framework's procedure first; the dialog manager's own
// processing calls this procedure, which then leaves the message to the dialog manager.
INT_PTR CALLBACK FrameworkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG || CWnd::FromHandle(hwnd))
        return FALSE;
    AttachWindow(hwnd, reinterpret_cast<CDialog*>(lParam));
    return FrameworkWindowProc(hwnd, message, wParam, lParam);
}

HWND ModalOwner(const CDialog& dialog)
{
    HWND parent = dialog.m_pParentWnd ? dialog.m_pParentWnd->m_hWnd : nullptr;
    if (!parent) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd != &dialog)
            parent = app->m_pMainWnd->m_hWnd;
    }
    return parent && IsWindow(parent) ? GetAncestor(parent, GA_ROOT) : nullptr;
}

// Over the owner when it is on screen, otherwise on the screen's work area, kept inside it.
void CentreWindow(HWND hwnd, HWND owner)
{
    RECT window{}, area{};
    GetWindowRect(hwnd, &window);
    HMONITOR monitor = MonitorFromWindow(owner ? owner : hwnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return;
    area = info.rcWork;
    RECT centre = area;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &centre);
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    LONG x = (centre.left + centre.right - width) / 2;
    LONG y = (centre.top + centre.bottom - height) / 2;
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RunModalLoop(HWND hwnd, const ModalRun& run)
{
    MSG message;
    while (!run.ended && IsWindow(hwnd)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (!IsDialogMessageW(hwnd, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace

INT_PTR CDialog::DoModal()
{
    const ResourceData data = FindResourceData(ResourceType::kDialog, m_nIDTemplate);
    if (m_hWnd || !data)
        return -1;
    const auto* dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(data.data);
    const DWORD style = dialogTemplate->style == 0xFFFF0001 ? reinterpret_cast<const DWORD*>(data.data)[3]
                                                            : dialogTemplate->style;
    HWND owner = ModalOwner(*this);
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);

    ModalRun run;
    Runs()[this] = &run;
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, owner, FrameworkDialogProc,
                                           reinterpret_cast<LPARAM>(this));
    if (hwnd && !run.ended && IsWindow(hwnd)) {
        if (!(style & (WS_CHILD | DS_ABSALIGN | DS_CENTER)))
            CentreWindow(hwnd, owner);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        RunModalLoop(hwnd, run);
    }
    Runs().erase(this);

    if (disableOwner)
        EnableWindow(owner, TRUE);
    if (owner && IsWindow(hwnd) && GetActiveWindow() == hwnd)
        SetActiveWindow(owner);
    if (IsWindow(hwnd) && m_hWnd == hwnd)
        DestroyWindow();
    return run.result;
}

void CDialog::EndDialog(int result)
{
    if (const auto found = Runs().find(this); found != Runs().end()) {
        found->second->ended = true;
        found->second->result = result;
    }
    ::EndDialog(m_hWnd, result);
}
