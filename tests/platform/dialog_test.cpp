// Dialogs from templates: the keys the dialog manager takes (Tab, Enter, Escape), the close
// request, the end of the modal run, ownership and modality; and the program's own templates
// laid out on the screen: dialog units become pixels through the dialog font's base units
// (6 x 12 for 9-point 宋体 at 96 dots per inch).

#include "test_app.h"
#include "window_test_support.h"

#include "platform/qt/dialog_internal.h"
#include "platform/qt/window_record.h"
#include "res/resource.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs small dialogs built in memory, and the program's own templates, through real modal runs and
// checks results, focus, ownership and geometry. RunModal calls the given lambda while the dialog
// is open; the lambda drives the dialog with keys or messages and has to bring about its end, and
// the result comes back from RunModal. TestDialog records button clicks and control notifications
// for checking after the run. Some tests make a dialog the main window through the shared
// g_testApp.m_pMainWnd, which must be null again before the next test, or a later dialog would get
// a stale owner.
constexpr int kGo = 100;
// Below kGo and 101, so a tab order sorted by id would put this edit ahead of the button and fail
// the tab test.
constexpr int kCreatedLater = 50;

// Two edits whose ids are those of OK and Cancel, a push button, a label, and an edit the
// program creates in OnInitDialog (after the template's controls).
DialogTemplate TestTemplate(DWORD buttonStyle = BS_PUSHBUTTON)
{
    // The order of this list is the tab order that the tests expect, so moving an item changes
    // their sequences. The button style is a parameter because Enter in an edit acts differently
    // once there is a default button.
    return SongDialog(200, 100, {
        Item(kEditClass, IDOK, WS_TABSTOP | WS_BORDER, 5, 5, 50, 12),
        Item(kStaticClass, -1, SS_LEFT, 5, 20, 50, 8, "label"),
        Item(kEditClass, IDCANCEL, WS_TABSTOP | WS_BORDER, 5, 30, 50, 12),
        Item(kEditClass, 101, WS_TABSTOP | WS_BORDER | WS_DISABLED, 5, 45, 50, 12),
        Item(kButtonClass, kGo, WS_TABSTOP | buttonStyle, 100, 5, 50, 14, "Go"),
    });
}

// A dialog that works from a template in memory, hence the resource id 0. It leaves ending the run
// to the test: its click handler just counts, so a click can be told from a key that closes the
// dialog.
class TestDialog : public CDialog {
public:
    explicit TestDialog(const DialogTemplate& t, CWnd* parent = nullptr) : CDialog(0, parent)
    {
        // Callers pass a temporary that is gone before the modal run starts, so the reference
        // cannot be relied on after the constructor.
        InitModalIndirect(t);
    }
    // A member, so the edit object lasts as long as the dialog and not just for OnInitDialog.
    CEdit created;
    int clicks = 0;
    std::vector<WORD> notifications;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first, so that the new edit comes on top of a dialog already
        // initialised.
        CDialog::OnInitDialog();
        created.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(200, 5, 250, 25), this, kCreatedLater);
        // TRUE asks the dialog manager to set the initial focus; FALSE would mean that this method
        // had set it.
        return TRUE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The high word holds the notification code. Zero is BN_CLICKED, which OnGo counts
        // instead.
        if (message == WM_COMMAND && HIWORD(wParam) != 0)
            notifications.push_back(HIWORD(wParam));
        // Still passed on after recording; without this neither OnGo nor the standard OK and
        // Cancel handling would see the message.
        return CDialog::OnWndMsg(message, wParam, lParam, result);
    }
    afx_msg void OnGo() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_BN_CLICKED(kGo, OnGo)
END_MESSAGE_MAP()

HWND Item(const CDialog& dialog, int id)
{
    // Finds the live control. It shares its name with the helper that builds template items, and
    // the argument types choose between them.
    return GetDlgItem(dialog.m_hWnd, id);
}

TEST(Dialog, NotificationsFromEditsWithTheIdsOfOkAndCancelDoNotEndIt)
{
    TestDialog dialog(TestTemplate());
    bool stillOpen = false;
    INT_PTR result = RunModal(dialog, [&] {
        // A dialog that looked just at the id in WM_COMMAND would take EN_CHANGE from the first
        // edit for a click on OK. With the limit set to 1 after the first character, the second is
        // refused and gives EN_MAXTEXT.
        for (int id : {IDOK, IDCANCEL}) {
            HWND edit = Item(dialog, id);
            SetFocus(edit);
            Type(edit, '1');
            SendMessage(edit, EM_LIMITTEXT, 1, 0);
            Type(edit, '2');
        }
        SetFocus(Item(dialog, kGo));
        // Lets queued events run before the check, so an end that was merely posted would show up
        // too.
        QCoreApplication::processEvents();
        stillOpen = IsWindow(dialog.m_hWnd);
        dialog.EndDialog(77);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 77);
    // Proves that the notifications did arrive; without them, a dialog that stayed open would show
    // nothing.
    for (WORD code : {EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, EN_UPDATE, EN_MAXTEXT})
        EXPECT_NE(std::find(dialog.notifications.begin(), dialog.notifications.end(), code),
                  dialog.notifications.end())
            << "code " << code;
}

TEST(Dialog, KeysTheDialogManagerTakes)
{
    struct Case {
        const char* name;
        int focus;
        Qt::Key key;
        DWORD buttonStyle;
        // 77 stands for a run that the key did not end: the timer's EndDialog closed it.
        INT_PTR expectedResult;
        int expectedClicks;
    };
    const Case cases[] = {
        {"Enter in an edit is OK", IDCANCEL, Qt::Key_Return, BS_PUSHBUTTON, IDOK, 0},
        {"keypad Enter too", IDOK, Qt::Key_Enter, BS_PUSHBUTTON, IDOK, 0},
        {"Enter on a focused button clicks it", kGo, Qt::Key_Return, BS_PUSHBUTTON, 77, 1},
        {"Enter goes to the default button", IDOK, Qt::Key_Return, BS_DEFPUSHBUTTON, 77, 1},
        {"Space on a focused button clicks it", kGo, Qt::Key_Space, BS_PUSHBUTTON, 77, 1},
        {"Escape is Cancel", IDOK, Qt::Key_Escape, BS_PUSHBUTTON, IDCANCEL, 0},
        {"Escape on a button is Cancel", kGo, Qt::Key_Escape, BS_PUSHBUTTON, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        TestDialog dialog(TestTemplate(c.buttonStyle));
        INT_PTR result = RunModal(dialog, [&] {
            HWND target = Item(dialog, c.focus);
            // The focus is set before the key is sent, because what Enter does depends on the
            // focused control.
            SetFocus(target);
            Press(target, c.key);
            // Ends the dialog unless the key did (the timer goes with the dialog's widget).
            QTimer::singleShot(0, Widget(dialog), [&dialog] { dialog.EndDialog(77); });
        });
        EXPECT_EQ(result, c.expectedResult) << c.name;
        EXPECT_EQ(dialog.clicks, c.expectedClicks) << c.name;
    }
}

TEST(Dialog, PushButtonsAreNeverTheToolkitsDefaultButtons)
{
    TestDialog dialog(TestTemplate(BS_DEFPUSHBUTTON));
    RunModal(dialog, [&] {
        auto* button = qobject_cast<QPushButton*>(Widget(Item(dialog, kGo)));
        ASSERT_NE(button, nullptr);
        // Qt gives such buttons the Enter key by itself in a QDialog. With both flags off, even
        // for BS_DEFPUSHBUTTON, the choice of button stays with the dialog manager's rules.
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
        dialog.EndDialog(0);
    });
}

TEST(Dialog, CloseRequestsEndItWithCancel)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> request;
    };
    // Three ways in: Qt's close on the widget, a key sent to the focused control instead of the
    // dialog, and the system command message. Each has to end the run by itself, as there is no
    // timer to fall back on.
    const Case cases[] = {
        {"window manager's close", [](HWND dialog) { Widget(dialog)->close(); }},
        {"Alt+F4", [](HWND) { Press(GetFocus(), Qt::Key_F4, Qt::AltModifier); }},
        {"SC_CLOSE", [](HWND dialog) { SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        TestDialog dialog(TestTemplate());
        INT_PTR result = RunModal(dialog, [&] { c.request(dialog.m_hWnd); });
        EXPECT_EQ(result, IDCANCEL) << c.name;
    }
}

TEST(Dialog, TabOrderIsTemplateOrderThenCreationOrder)
{
    TestDialog dialog(TestTemplate());
    std::vector<int> forward;
    std::vector<int> backward;
    RunModal(dialog, [&] {
        // OnInitDialog returned TRUE: the first tab stop has the focus.
        forward.push_back(GetDlgCtrlID(GetFocus()));
        for (int i = 0; i < 4; ++i) {
            Press(GetFocus(), Qt::Key_Tab);
            forward.push_back(GetDlgCtrlID(GetFocus()));
        }
        // Starts from IDOK, where the forward pass ended, so the first step back wraps to the edit
        // created last. Qt reports Shift+Tab as Key_Backtab.
        for (int i = 0; i < 4; ++i) {
            Press(GetFocus(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(GetDlgCtrlID(GetFocus()));
        }
        dialog.EndDialog(0);
    });
    // The label is no tab stop and control 101 is disabled.
    EXPECT_EQ(forward, (std::vector<int>{IDOK, IDCANCEL, kGo, kCreatedLater, IDOK}));
    EXPECT_EQ(backward, (std::vector<int>{kCreatedLater, kGo, IDCANCEL, IDOK}));
}

TEST(Dialog, TabIntoAnEditSelectsItsText)
{
    TestDialog dialog(TestTemplate());
    RunModal(dialog, [&] {
        SetWindowText(Item(dialog, IDCANCEL), "abc");
        Press(GetFocus(), Qt::Key_Tab);
        // Typing replaces a selection, so the result is "9". Without the selection the old letters
        // would still be there beside the new one.
        Type(GetFocus(), '9');
        EXPECT_EQ(TextOf(Item(dialog, IDCANCEL)), "9");
        dialog.EndDialog(0);
    });
}

TEST(Dialog, MissingTemplateGivesMinusOne)
{
    CDialog dialog(9999);
    // Called directly, not through RunModal, because no dialog opens in which a lambda could run.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(Dialog, DestroyingTheMainWindowEndsTheModalRun)
{
    TestDialog dialog(TestTemplate());
    g_testApp.m_pMainWnd = &dialog;
    // No EndDialog here: the window goes away under the modal loop, which must still return, with
    // -1 as its result.
    INT_PTR result = RunModal(dialog, [&] { dialog.DestroyWindow(); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // The application's pointer is cleared with the window, so it does not dangle.
    EXPECT_EQ(g_testApp.m_pMainWnd, nullptr);
    // The quit belonged to that run: the next modal run is not cut short.
    TestDialog next(TestTemplate());
    // A leftover quit would end this run before its lambda could set the result 5.
    EXPECT_EQ(RunModal(next, [&] { next.EndDialog(5); }), 5);
}

TEST(Dialog, DialogWithoutParentIsOwnedByTheMainWindowAndDisablesIt)
{
    TestDialog mainDialog(TestTemplate());
    g_testApp.m_pMainWnd = &mainDialog;
    BOOL enabledDuring = TRUE;
    QWidget* ownerWidget = nullptr;
    BOOL enabledAfter = FALSE;
    RunModal(mainDialog, [&] {
        TestDialog inner(TestTemplate());
        RunModal(inner, [&] {
            // Has to be read while the inner dialog is open, since the owner is enabled again when
            // that run ends.
            enabledDuring = IsWindowEnabled(mainDialog.m_hWnd);
            ownerWidget = Widget(inner)->parentWidget();
            EXPECT_TRUE(Widget(inner)->isModal());
            inner.EndDialog(0);
        });
        enabledAfter = IsWindowEnabled(mainDialog.m_hWnd);
        // Not the main window any more when it goes: its destruction would post the quit.
        g_testApp.m_pMainWnd = nullptr;
        mainDialog.EndDialog(0);
    });
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(ownerWidget != nullptr);
    EXPECT_TRUE(enabledAfter);
}

TEST(Dialog, MessageBoxDisablesItsOwnerWhileOpen)
{
    TestDialog mainDialog(TestTemplate());
    g_testApp.m_pMainWnd = &mainDialog;
    BOOL enabledDuring = TRUE;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QString> buttons;
    int answer = 0;
    RunModal(mainDialog, [&] {
        // AfxMessageBox does not return until the box is answered, so the checks are queued
        // beforehand and run from the box's own event loop.
        QTimer::singleShot(0, [&] {
            enabledDuring = IsWindowEnabled(mainDialog.m_hWnd);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons.push_back(b->text());
            // Answers the box; without a click the call below would go on waiting.
            box->buttons().front()->click();
        });
        // The text is passed as code page 936 bytes. MB_OK names no icon, yet a warning icon is
        // expected below.
        answer = AfxMessageBox(Utf8ToCp936("输入数据不合法!").c_str(), MB_OK, 0);
        EXPECT_TRUE(IsWindowEnabled(mainDialog.m_hWnd));
        g_testApp.m_pMainWnd = nullptr;
        mainDialog.EndDialog(0);
    });
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(caption, QCoreApplication::applicationName());
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, (std::vector<QString>{QString::fromUtf8("确定")}));
}

TEST(Dialog, OpensCentredOnTheScreenOrOverItsOwner)
{
    TestDialog outer(TestTemplate());
    QPoint outerCentre, screenCentre, innerCentre, ownerCentre;
    RunModal(outer, [&] {
        outerCentre = Widget(outer)->geometry().center();
        screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Moves the owner away from the middle of the screen. The shift is 150 in Manhattan
        // length, far above the tolerance of 8, so an inner dialog centred on the screen would
        // fail.
        Widget(outer)->move(Widget(outer)->pos() + QPoint(-100, -50));
        TestDialog inner(SongDialog(60, 30, {}), &outer);
        RunModal(inner, [&] {
            innerCentre = Widget(inner)->frameGeometry().center();
            ownerCentre = Widget(outer)->frameGeometry().center();
            inner.EndDialog(0);
        });
        outer.EndDialog(0);
    });
    // Within the rounding of odd sizes and the frame the platform adds.
    EXPECT_LE((outerCentre - screenCentre).manhattanLength(), 8);
    EXPECT_LE((innerCentre - ownerCentre).manhattanLength(), 8);
}

// A resize the window manager makes in the normal state (the user's drag on the border).
bool KeepsItsSizeWhenResized(QWidget* w)
{
    // True if the widget is back at its old size after being asked to grow by 40 x 30. Events are
    // processed twice, so that a correction queued while the resize is handled counts as well.
    const QSize size = w->size();
    w->resize(size + QSize(40, 30));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return w->size() == size;
}

TEST(Dialog, FixedSizeWithoutThickFrameYetMaximisable)
{
    DialogTemplate t = TestTemplate();
    t.style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    TestDialog dialog(t);
    RunModal(dialog, [&] {
        QWidget* w = Widget(dialog);
        EXPECT_TRUE(KeepsItsSizeWhenResized(w));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QRect goRect = Widget(Item(dialog, kGo))->geometry();
        dialog.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        EXPECT_TRUE(dialog.IsZoomed());
        // Maximising enlarges the window but must not move or stretch its controls.
        EXPECT_EQ(Widget(Item(dialog, kGo))->geometry(), goRect);
        dialog.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(dialog.IsZoomed());
        // The size limit has to give way for maximising, so this checks that it is in force again
        // after the restore.
        EXPECT_TRUE(KeepsItsSizeWhenResized(w));
        dialog.EndDialog(0);
    });
}

// A double click on the caption maximises a window with a maximise box and restores it again;
// one without the box, or on another part of the frame, leaves it as it is.
TEST(Dialog, CaptionDoubleClickMaximisesOnlyWithAMaximiseBox)
{
    const struct {
        DWORD extraStyle;
        // The part of the frame that was hit; a value other than HTCAPTION stands for a click
        // elsewhere.
        WPARAM hit;
        bool maximises;
    } cases[] = {
        {WS_MAXIMIZEBOX, HTCAPTION, true},
        {0, HTCAPTION, false},
        {WS_MAXIMIZEBOX, HTCAPTION + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.extraStyle << ", hit " << c.hit);
        DialogTemplate t = TestTemplate();
        t.style |= c.extraStyle;
        TestDialog dialog(t);
        RunModal(dialog, [&] {
            dialog.SendMessage(WM_NCLBUTTONDBLCLK, c.hit, 0);
            EXPECT_EQ(bool(dialog.IsZoomed()), c.maximises);
            // In the first row this restores the window. In the other two the window was not
            // maximised, and a second double click must not change that.
            dialog.SendMessage(WM_NCLBUTTONDBLCLK, c.hit, 0);
            EXPECT_FALSE(dialog.IsZoomed());
            dialog.EndDialog(0);
        });
    }
}

// A control's id and its rectangle relative to the dialog's client area. In the expected list,
// 0xFFFF marks a control without an id.
struct Placed {
    int id;
    QRect pixels;
};

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(163, 6, 4), 245); // 244.5
    // Ties move away from zero on both sides: -244.5 gives -245, where rounding towards plus
    // infinity would give -244.
    EXPECT_EQ(MulDiv(-163, 6, 4), -245);
    EXPECT_EQ(MulDiv(34, 6, 4), 51);
    EXPECT_EQ(MulDiv(5, 6, 4), 8); // 7.5
    EXPECT_EQ(MulDiv(7, 6, 4), 11); // 10.5
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

class PuzzleTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0)
            << "the figures below hold at 96 dots per inch";
    }
};

TEST_F(PuzzleTemplate, ControlsSitWhereTheirDialogUnitsSay)
{
    CDialog dialog(IDD_PUZZLE);
    std::vector<Placed> placed;
    QSize client;
    int baseX = 0, baseY = 0;
    std::vector<int> tabOrder;
    QString caption;
    Qt::WindowFlags flags;
    RunModal(dialog, [&] {
        // The record belongs to the live window, so the base units are copied out before
        // EndDialog.
        WindowRecord* record = LiveRecord(dialog.m_hWnd);
        baseX = record->dialog->baseUnitX;
        baseY = record->dialog->baseUnitY;
        client = Widget(dialog)->size();
        for (HWND child : record->children)
            placed.push_back({GetDlgCtrlID(child), Widget(child)->geometry()});
        tabOrder.push_back(GetDlgCtrlID(GetFocus()));
        for (int i = 0; i < 5; ++i) {
            Press(GetFocus(), Qt::Key_Tab);
            tabOrder.push_back(GetDlgCtrlID(GetFocus()));
        }
        caption = Widget(dialog)->windowTitle();
        flags = Widget(dialog)->windowFlags();
        dialog.EndDialog(0);
    });
    EXPECT_EQ(baseX, 6);
    EXPECT_EQ(baseY, 12);
    EXPECT_EQ(client, QSize(311, 290)); // 207 x 193 units
    // x and width are units * 6 / 4, y and height units * 12 / 8, each rounded separately. For
    // 147, 178, 53, 8: 220.5 gives 221, then 267, 79.5 gives 80, and 12. The rows follow the order
    // of the children, not their height on the screen, so IDC_SAVE comes last although it sits
    // above IDC_CLEAR.
    const std::vector<Placed> expected = {
        {IDC_SOLVE, QRect(245, 6, 51, 33)},   // 163, 4, 34, 22
        {IDC_RESTORE, QRect(245, 54, 51, 33)}, // 163, 36
        {IDC_CLEAR, QRect(245, 150, 51, 33)},  // 163, 100
        {IDC_EXIT, QRect(245, 198, 51, 33)},   // 163, 132
        {0xFFFF, QRect(11, 243, 201, 36)},     // 7, 162, 134, 24
        {0xFFFF, QRect(221, 267, 80, 12)},     // 147, 178, 53, 8
        {IDC_SAVE, QRect(245, 102, 51, 33)},   // 163, 68
    };
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(placed[i].id & 0xFFFF, expected[i].id) << "control " << i;
        EXPECT_EQ(placed[i].pixels, expected[i].pixels) << "control " << i;
    }
    EXPECT_EQ(tabOrder, (std::vector<int>{IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_EXIT, IDC_SAVE, IDC_SOLVE}));
    EXPECT_EQ(caption, QStringLiteral("Nuvrel v1.0"));
    // WS_EX_APPWINDOW: a window of its own on the taskbar, not a transient dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
}

TEST_F(PuzzleTemplate, TemplateControlsUseTheDialogFontAndProgramControlsTheDefaultOne)
{
    CDialog dialog(IDD_PUZZLE);
    QString buttonFamily;
    int buttonPixels = 0;
    QFont cellFont;
    RunModal(dialog, [&] {
        QWidget* solve = Widget(GetDlgItem(dialog.m_hWnd, IDC_SOLVE));
        // QFontInfo reports the font really in use, while font() gives the one asked for. The
        // family expected below is therefore that of the installed font that serves for the
        // template's typeface.
        buttonFamily = QFontInfo(solve->font()).family();
        buttonPixels = solve->font().pixelSize();
        CEdit cell;
        cell.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(6, 6, 31, 31), &dialog, 1);
        cellFont = Widget(cell)->font();
        dialog.EndDialog(0);
    });
    EXPECT_EQ(buttonFamily, QStringLiteral("AR PL UMing CN"));
    // 9 points at 96 dots per inch: 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(buttonPixels, 12);
    EXPECT_EQ(cellFont, QApplication::font());
}

TEST_F(PuzzleTemplate, AboutBoxShowsItsIconAtItsNaturalSize)
{
    CDialog about(IDD_ABOUT);
    QRect iconRect;
    bool hasPixmap = false;
    RunModal(about, [&] {
        // Relies on the icon being the first control in the about template.
        HWND iconStatic = LiveRecord(about.m_hWnd)->children.front();
        auto* label = qobject_cast<QLabel*>(Widget(iconStatic));
        ASSERT_NE(label, nullptr);
        iconRect = label->geometry();
        hasPixmap = !label->pixmap().isNull();
        about.EndDialog(0);
    });
    EXPECT_TRUE(hasPixmap);
    // The position goes through the base units, 16.5 to 17 and 25.5 to 26, while the size comes
    // from the image and is not scaled.
    EXPECT_EQ(iconRect, QRect(17, 26, 32, 32)); // 11, 17 units; the icon's own 32 x 32
}

} // namespace
