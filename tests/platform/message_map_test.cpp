// Message maps and the message path: the most derived class's entry first, WM_COMMAND entries
// bound to an id and a notification code, Default() inside nested handlers, queued messages.

#include "test_app.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kBaseOnly = WM_USER + 2;
constexpr UINT kNested = WM_USER + 3;

class BaseWindow : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { calls.push_back("base ping"); return 1; }
    afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM) { calls.push_back("base only"); return 10; }
    afx_msg void OnClick1() { calls.push_back("click 1"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
    ON_MESSAGE(kPing, OnPing)
    ON_MESSAGE(kBaseOnly, OnBaseOnly)
    ON_BN_CLICKED(1, OnClick1)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
public:
    std::string textSeenAfterNestedDefault;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { calls.push_back("derived ping"); return 2; }
    afx_msg void OnChange1() { calls.push_back("change 1"); }
    afx_msg void OnCommand2() { calls.push_back("command 2"); }
    // Handles WM_SETTEXT, sends itself another message whose handler runs Default(), then runs
    // Default() for WM_SETTEXT: each Default must be that of its own message.
    afx_msg LRESULT OnSetText(WPARAM, LPARAM)
    {
        SendMessage(kNested, 0, 0);
        textSeenAfterNestedDefault = TextOf(m_hWnd);
        return Default();
    }
    afx_msg LRESULT OnNested(WPARAM, LPARAM) { return Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
    ON_MESSAGE(kPing, OnPing)
    ON_CONTROL(EN_CHANGE, 1, OnChange1)
    ON_COMMAND(2, OnCommand2)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kNested, OnNested)
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, "start", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 80), nullptr, 0));
    }
    DerivedWindow window;
};

TEST_F(MessageMap, MostDerivedEntryWinsAndBaseEntriesStillApply)
{
    EXPECT_EQ(window.SendMessage(kPing), 2);
    EXPECT_EQ(window.SendMessage(kBaseOnly), 10);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"derived ping", "base only"}));
}

TEST_F(MessageMap, CommandEntriesTakeOnlyTheirIdWithTheirNotificationCode)
{
    struct Case {
        WORD id;
        WORD code;
        const char* expected; // null: no entry takes it
    };
    const Case cases[] = {
        {1, BN_CLICKED, "click 1"},
        {1, EN_CHANGE, "change 1"},
        {1, EN_SETFOCUS, nullptr},
        {1, EN_KILLFOCUS, nullptr},
        {2, BN_CLICKED, "command 2"},
        {2, EN_CHANGE, nullptr},
        {2, EN_MAXTEXT, nullptr},
        {3, BN_CLICKED, nullptr},
    };
    for (const Case& c : cases) {
        window.calls.clear();
        window.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), 0x1234);
        std::vector<std::string> expected;
        if (c.expected)
            expected.push_back(c.expected);
        EXPECT_EQ(window.calls, expected) << "id " << c.id << " code " << c.code;
    }
}

TEST_F(MessageMap, DefaultInNestedHandlersRunsEachMessagesOwnDefault)
{
    window.SetWindowText("new title");
    EXPECT_EQ(window.textSeenAfterNestedDefault, "start");
    EXPECT_EQ(TextOf(window.m_hWnd), "new title");
}

TEST_F(MessageMap, PostedMessageArrivesFromTheEventLoopNotDuringTheCall)
{
    ASSERT_TRUE(window.PostMessage(kPing));
    EXPECT_TRUE(window.calls.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"derived ping"}));
}

TEST_F(MessageMap, PostedMessageToAWindowDestroyedMeanwhileIsDropped)
{
    ASSERT_TRUE(window.PostMessage(kPing));
    window.DestroyWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(MessageMap, CommandNoWindowTakesGoesToTheApplication)
{
    g_testApp.appCommands = 0;
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kAppCommand, 0), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
    // A control's notification is no command.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kAppCommand, EN_CHANGE), 0x1234);
    EXPECT_EQ(g_testApp.appCommands, 1);
}

// Constructed before main() and destroyed after the toolkit is gone: it must never need the
// toolkit while it has no window (the program's 81 cells live so).
CEdit g_editOutlivingTheToolkit;

TEST(WindowLifetime, ObjectLosesItsWindowWithItsParentAndKeepsLiving)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(g_editOutlivingTheToolkit.Create(WS_CHILD | WS_VISIBLE, CRect(1, 1, 50, 20), &parent, 7));
    HWND edit = g_editOutlivingTheToolkit.m_hWnd;
    EXPECT_EQ(CWnd::FromHandle(edit), &g_editOutlivingTheToolkit);
    EXPECT_EQ(g_editOutlivingTheToolkit.GetDlgCtrlID(), 7);
    parent.DestroyWindow();
    EXPECT_EQ(g_editOutlivingTheToolkit.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
}

class SelfDestroying : public CWnd {
public:
    CButton button;

protected:
    afx_msg void OnGo() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDestroying, CWnd)
    ON_BN_CLICKED(5, OnGo)
END_MESSAGE_MAP()

// The click arrives inside the button widget's own mouse handling, which goes on after the
// handler has destroyed the window (the sanitizer build catches a widget deleted too early).
TEST(WindowLifetime, WindowDestroyedByItsOwnButtonsClickGoesSafely)
{
    SelfDestroying window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(window.button.Create("Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &window, 5));
    HWND hwnd = window.m_hWnd;
    QTest::mouseClick(Widget(window.button), Qt::LeftButton);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.button.m_hWnd, nullptr);
    QCoreApplication::processEvents();
}

} // namespace
