/*
 * Runs the puzzle dialog inside a test process and gives tests the means to act on it and read it
 * back. RunPuzzleDialog resets the globals, queues the test body and enters DoModal, so the body
 * runs within the dialog's own event loop. The input helpers find the target widget through the
 * focus or a window handle and send Qt events to it; the reading helpers go through g_cells or the
 * widget tree. They need live windows, so they belong inside such a run. After each run the
 * pending quit is withdrawn, or the next loop could end at once.
 */
#include "program_driver.h"

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "engine/board.h"
#include "platform/qt/message_internal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

void ResetProgramState()
{
    for (CString& text : g_strSnapshot)
        text.Empty();
    std::memset(g_nBoard, 0, sizeof g_nBoard);
    g_bSolved = false;
    for (CCellEdit& cell : g_cells)
        cell.m_crText = GetSysColor(COLOR_WINDOWTEXT);
}

void ForgetApplicationQuit()
{
    ClearQuit();
    // The toolkit keeps its quit until its application loop runs again; one empty turn of it
    // clears it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // The exit was queued first because exec blocks; called directly before exec,
    // QCoreApplication::exit would have no loop to end.
    QCoreApplication::exec();
}

INT_PTR RunPuzzleDialog(const std::function<void(CPuzzleDlg&)>& body)
{
    ResetProgramState();
    CPuzzleDlg dlg;
    CWinApp* app = AfxGetApp();
    app->m_pMainWnd = &dlg;

    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        // A box open above the dialog runs its own nested loop, and DoModal cannot return until
        // that loop ends, so the box is closed before the dialog.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        if (::IsWindow(dlg.m_hWnd))
            dlg.EndDialog(IDABORT);
    });
    watchdog.start(60000);

    bool ran = false;
    QObject runScope; // what is still pending for this run is dropped with it
    // Queued before DoModal, which blocks until the dialog ends; the timer fires once the modal
    // loop is running.
    QTimer::singleShot(0, &runScope, [&] {
        ran = true;
        // A user acts on the window once it is shown and active; so does the test.
        EXPECT_TRUE(WaitUntilActive(dlg.m_hWnd));
        body(dlg);
        // Left to the loop: a body that ended the run itself has its window gone by then.
        QTimer::singleShot(0, &runScope, [&] {
            if (::IsWindow(dlg.m_hWnd))
                dlg.EndDialog(IDCANCEL);
        });
    });
    const INT_PTR result = dlg.DoModal();
    // The dialog is a local object, so the application must drop its pointer before this function
    // returns.
    app->m_pMainWnd = nullptr;
    ForgetApplicationQuit();
    EXPECT_TRUE(ran) << "the dialog's modal run never ran (DoModal gave " << result << ")";
    EXPECT_FALSE(hung) << "the modal run had to be ended by the watchdog";
    return result;
}

bool WaitUntilActive(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    // A handle without a widget counts as not active instead of being waited for.
    return widget && QTest::qWaitForWindowActive(widget);
}

void WhenLoopRuns(std::function<void()> action)
{
    // The action runs after this function has returned, so whatever it captures by reference must
    // still exist by then.
    QTimer::singleShot(0, std::move(action));
}

namespace {

// A missing focus is recorded as a test failure but does not stop the test, so callers must check
// for null.
QWidget* FocusWidget()
{
    QWidget* widget = WidgetOf(GetFocus());
    EXPECT_NE(widget, nullptr) << "no window has the focus";
    return widget;
}

} // namespace

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* widget = FocusWidget())
        QTest::keyClick(widget, key, modifiers);
}

// Builds the events by hand so that the text can be chosen apart from the key, and sends press and
// release to the same widget even if the press moves the focus.
void PressKeyWithText(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* widget = FocusWidget();
    if (!widget)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void HoldKey(Qt::Key key, int repeats)
{
    // The bound is inclusive: 11 repeats make 12 presses, and all but the first carry the
    // auto-repeat flag.
    for (int i = 0; i <= repeats; ++i) {
        // Each press goes to whichever window has the focus by then.
        QWidget* widget = FocusWidget();
        if (!widget)
            return;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(widget, &press);
    }
    if (QWidget* widget = FocusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
}

void ClickWindow(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void ClickButton(CWnd& dialog, int id)
{
    CWnd* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << "no control " << id;
    ClickWindow(button->m_hWnd);
}

void TypeIntoCell(int index, const char* text)
{
    ClickWindow(g_cells[index].m_hWnd);
    // Qt's key codes for digits and letters equal the upper-case character codes, so 'a' is sent
    // as Key_A with the text "a".
    for (const char* p = text; *p; ++p)
        PressKeyWithText(Qt::Key(QChar(*p).toUpper().unicode()), QString(QChar(*p)));
}

CString CellText(int index)
{
    CString text;
    g_cells[index].GetWindowText(text);
    return text;
}

HWND CellHandle(int row, int col)
{
    return g_cells[row * 9 + col].m_hWnd;
}

void EnterPuzzle(const char* puzzle)
{
    // A string shorter than 81 characters ends the loop early and leaves the remaining cells
    // alone.
    for (int i = 0; i < 81 && puzzle[i]; ++i)
        if (puzzle[i] != '.')
            TypeIntoCell(i, std::string(1, puzzle[i]).c_str());
}

std::string GridText()
{
    std::string grid;
    for (int i = 0; i < 81; ++i) {
        const CString text = CellText(i);
        // Exactly one character is added per cell, so position i in the result is always cell i,
        // even if a cell holds longer text.
        grid += text.IsEmpty() ? ' ' : text[0];
    }
    return grid;
}

QImage GrabWindow(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget ? widget->grab().toImage() : QImage();
}

QWidget* OpenModalBox(HWND besides)
{
    QWidget* main = WidgetOf(besides);
    // Visible modal top-level windows are searched first, and Qt's active modal widget is the
    // fallback. Both ways skip the dialog, which is modal too.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != main && widget->isVisible() && widget->isModal())
            return widget;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != main)
        return modal;
    return nullptr;
}

ModalBoxView ViewOf(QWidget* box)
{
    ModalBoxView view;
    if (!box)
        return view;
    view.found = true;
    view.caption = box->windowTitle();
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            view.texts << label->text();
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible())
            view.buttons << button->text();
    return view;
}

void ClickBoxButton(QWidget* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Returns straight after the click, because it may close the box and leave the other
            // pointers in the list dangling.
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}
