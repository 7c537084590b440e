// The Win32 back-end on real system windows: the framework's procedure in front of a control's
// own (a dropped message never reaches the control, Default() passes the current one on), the
// control-colour request reflected to the control, texts in code page 936 through the W
// functions, the hold ending with the window, the window menu, and the modal run of a dialog
// on the system's dialog manager.

#include "platform/framework.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

namespace {

// "数独" in code page 936 and in UTF-16.
constexpr char kSudokuCp936[] = "\xca\xfd\xb6\xc0";
constexpr wchar_t kSudokuWide[] = L"\x6570\x72ec";

// Wine draws its windows on an X display; without one it has no window system to speak of.
class Win32Test : public testing::Test {
protected:
    void SetUp() override
    {
        // Asked for the length only, the call returns 0 when the variable is not set. A skip in
        // SetUp also keeps the test body from running.
        if (GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0)
            GTEST_SKIP() << "no X display: Wine has no window system without one (run under Xvfb)";
    }
};
using Win32Window = Win32Test;
using Win32Dialog = Win32Test;

// Reads the text straight from the system, past the framework's conversion, so a test sees what
// the window really holds. Longer texts are cut to 63 characters.
std::wstring WideText(HWND hwnd)
{
    wchar_t buffer[64] = {};
    GetWindowTextW(hwnd, buffer, 64);
    return buffer;
}

// A plain top-level window to hold the controls, never shown.
class ParentWindow : public CWnd {
public:
    // Creates the window along with the object. The tests declare the parent before its controls,
    // so it is destroyed after them.
    ParentWindow() { Create(nullptr, "parent", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0); }
};

// Lets only "x" through to the edit control and paints in colours of its own.
class FilteringEdit : public CEdit {
public:
    // The brush belongs to the object. It is made once because the handler hands out the same
    // handle at each request and the tests compare handles.
    FilteringEdit() : m_brush(CreateSolidBrush(RGB(1, 2, 3))) {}
    ~FilteringEdit() override { DeleteObject(m_brush); }

    // Makes CtlColor decline the request by returning null.
    bool m_bNullBrush = false;
    HBRUSH m_brush;

protected:
    // Default() passes on the message being handled with its original parameters. Without that
    // call the character goes no further and the control never sees it.
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        if (nChar == 'x')
            Default();
    }
    // Sets the text colour in the device context it is given and answers with the background
    // brush; a null answer hands the request back to the parent.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetTextColor(RGB(255, 69, 0));
        return m_bNullBrush ? nullptr : m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FilteringEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(Win32Window, TheMessageMapComesBeforeTheControlsOwnProcedure)
{
    ParentWindow parent;
    FilteringEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 50, 20), &parent, 7));
    EXPECT_EQ(CWnd::FromHandle(edit.m_hWnd), &edit);
    EXPECT_EQ(edit.GetParent(), &parent);
    EXPECT_EQ(edit.GetDlgCtrlID(), 7);

    // Only the middle one passes the filter, so the control's text ends up as "x".
    edit.SendMessage(WM_CHAR, 'y', 1);
    edit.SendMessage(WM_CHAR, 'x', 1);
    edit.SendMessage(WM_CHAR, '5', 1);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "x");
}

TEST_F(Win32Window, TheParentReflectsTheColourRequestToTheControl)
{
    ParentWindow parent;
    FilteringEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 7));
    // The test plays the system's part: the request goes to the parent with the device context in
    // wParam and the control's handle in lParam.
    HDC dc = GetDC(edit.m_hWnd);
    const auto request = [&] {
        return reinterpret_cast<HBRUSH>(
            parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit.m_hWnd)));
    };
    EXPECT_EQ(request(), edit.m_brush);
    // The colour is read back from the test's own device context, which shows that the handler
    // drew on that one and not on a copy.
    EXPECT_EQ(GetTextColor(dc), RGB(255, 69, 0));

    // A null brush leaves the request to the parent's own default processing.
    edit.m_bNullBrush = true;
    const HBRUSH standard = request();
    // The default brush is the system's choice, so the test only asks that there is one and that
    // it is not the control's.
    EXPECT_NE(standard, nullptr);
    EXPECT_NE(standard, edit.m_brush);
    ReleaseDC(edit.m_hWnd, dc);
}

TEST_F(Win32Window, TextsAreCodePage936WhateverTheSystemCodePage)
{
    ParentWindow parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 50, 20), &parent, 1));
    edit.SetWindowText(kSudokuCp936);
    EXPECT_EQ(WideText(edit.m_hWnd), kSudokuWide);

    // The other direction: text set as UTF-16 must come back from the framework as code page
    // bytes, with ASCII unchanged.
    SetWindowTextW(edit.m_hWnd, L"\x6570\x72ec!");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("\xca\xfd\xb6\xc0!"));
}

TEST_F(Win32Window, TheHoldEndsWithTheWindow)
{
    ParentWindow parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 50, 20), &parent, 1));
    // Kept aside because the object's own handle is null once the window is gone.
    HWND hwnd = edit.m_hWnd;
    // Destroying the parent destroys the child with it.
    parent.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(parent.m_hWnd, nullptr);
}

TEST_F(Win32Window, WindowMenuItemsTakeCodePage936Text)
{
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "menu", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 200, 100), nullptr, 0));
    CMenu* menu = window.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu->m_hMenu), menu);
    // How many items the menu starts with is up to the system, so only the growth by two is
    // checked.
    const int before = GetMenuItemCount(*menu);
    ASSERT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu->AppendMenu(MF_STRING, IDM_ABOUT, kSudokuCp936));
    ASSERT_EQ(GetMenuItemCount(*menu), before + 2);
    wchar_t text[16] = {};
    // Fetched by command id through the wide function, so the stored text is seen without being
    // converted back.
    GetMenuStringW(*menu, IDM_ABOUT, text, 16, MF_BYCOMMAND);
    EXPECT_STREQ(text, kSudokuWide);
}

// Whether the system's property service takes annotations at all (Wine 8's answers E_NOTIMPL).
bool AnnotationsAreServed(HWND hwnd)
{
    // COM has to be initialised on this thread before the service can be created.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return false;
    // The probe writes the help text, a property the test does not look at, so it cannot disturb
    // the name and description checked later.
    const HRESULT result = services->SetHwndPropStr(hwnd, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_HELP, L"probe");
    services->Release();
    // Any other failure still counts as served: the test then runs and reports it instead of being
    // skipped.
    return result != E_NOTIMPL;
}

TEST_F(Win32Window, TheAnnotationIsTheAccessibleNameAndDescription)
{
    ParentWindow parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
    if (!AnnotationsAreServed(edit.m_hWnd))
        GTEST_SKIP() << "the system's accessibility property service takes no annotation (Wine 8 answers E_NOTIMPL)";
    SetHwndPropStr(edit.m_hWnd, PROPID_ACC_NAME, kSudokuCp936);
    SetHwndPropStr(edit.m_hWnd, PROPID_ACC_DESCRIPTION, "\xc7\xf3\xb5\xc3");
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(edit.m_hWnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&accessible))));
    // Asks about the control itself rather than one of its children.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR description = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_EQ(accessible->get_accDescription(self, &description), S_OK);
    EXPECT_STREQ(name, kSudokuWide);
    EXPECT_STREQ(description, L"\x6c42\x5f97");
    // The two strings and the interface were handed over to the caller, who must release them.
    SysFreeString(name);
    SysFreeString(description);
    accessible->Release();
}

// The About box's template, run with a step of the test's own once it is set up.
class TestDialog : public CDialog {
public:
    // The ways a modal run can end, each of which leads to a known result of DoModal.
    enum class Step { kEndAtOnce, kPostCancel, kPostEscape, kDestroy };
    explicit TestDialog(Step step, CWnd* parent = nullptr) : CDialog(IDD_ABOUT, parent), m_step(step) {}

    Step m_step;
    // Noted during the run, because the owner is enabled again by the time DoModal returns.
    bool m_bOwnerWasDisabled = false;
    RECT m_rcWindow{};

protected:
    // Lets the base class finish setting up, then starts the chosen step. kEndAtOnce ends the
    // dialog from inside this handler; the other steps only post a message, which waits until the
    // dialog's message loop fetches it.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Without an owner there is nothing to look at, and the flag stays false.
        if (m_pParentWnd)
            m_bOwnerWasDisabled = !m_pParentWnd->IsWindowEnabled();
        switch (m_step) {
        case Step::kEndAtOnce:
            EndDialog(42);
            break;
        case Step::kPostCancel:
            PostMessage(WM_COMMAND, IDCANCEL, 0);
            break;
        // The key goes to the OK button, as if it had the focus. The dialog manager has to pick it
        // out of the loop and turn it into the cancel command.
        case Step::kPostEscape:
            ::PostMessage(::GetDlgItem(m_hWnd, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
            break;
        case Step::kDestroy:
            PostMessage(kDestroyNow);
            break;
        }
        // TRUE leaves it to the system to set the initial focus.
        return TRUE;
    }
    afx_msg LRESULT OnDestroyNow(WPARAM, LPARAM)
    {
        // The rectangle has to be taken first; after the destruction there is no window to
        // measure.
        GetWindowRect(m_hWnd, &m_rcWindow);
        DestroyWindow();
        return 0;
    }
    static constexpr UINT kDestroyNow = WM_USER + 7;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_MESSAGE(kDestroyNow, OnDestroyNow)
END_MESSAGE_MAP()

TEST_F(Win32Dialog, ModalRunEndsAsTheDialogIsEnded)
{
    struct Case {
        const char* what;
        TestDialog::Step step;
        // What DoModal must return: the value given to EndDialog, IDCANCEL for both ways of
        // cancelling, or -1 when the window goes without EndDialog.
        INT_PTR result;
    } const cases[] = {
        {"EndDialog while it is set up", TestDialog::Step::kEndAtOnce, 42},
        {"the cancel command", TestDialog::Step::kPostCancel, IDCANCEL},
        {"Escape through the dialog manager", TestDialog::Step::kPostEscape, IDCANCEL},
        {"destroyed without EndDialog", TestDialog::Step::kDestroy, -1},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so no result or handle carries over from the one before.
        TestDialog dialog(c.step);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.what;
    }
}

TEST_F(Win32Dialog, TheOwnerIsDisabledDuringTheRunAndTheDialogCentredOnIt)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, CRect(100, 100, 700, 500), nullptr, 0));
    // This step is chosen because its handler records the window's rectangle on the way out.
    TestDialog dialog(TestDialog::Step::kDestroy, &owner);
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bOwnerWasDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    const RECT& r = dialog.m_rcWindow;
    // The owner runs from 100 to 700 and from 100 to 500, so its centre is (400, 300). One pixel
    // of tolerance covers the halving of odd sizes.
    EXPECT_NEAR((r.left + r.right) / 2, 400, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, 300, 1);
}

TEST_F(Win32Dialog, MissingTemplateRunsNothing)
{
    CDialog dialog(999);
    // A template that cannot be found gives the same -1 as a dialog destroyed without EndDialog.
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
