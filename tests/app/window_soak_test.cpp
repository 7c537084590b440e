// Thousands of random key and mouse events on the real dialog, each followed by a check of the
// whole window against a model of what the commands, the cell filter and the focus rules say it
// must hold. Events that end the program end the dialog's run; the soak then starts a new one,
// as a new process would, so the endings are soaked too. Boxes and menus that open are closed
// by the soak as a user would close them.

#include "app/process_objects.h"
#include "app/puzzle_dialog.h"
#include "engine/board.h"
#include "platform/framework.h"
#include "program_driver.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kSeed = 20261222;
constexpr int kEventCount = 4000;

constexpr COLORREF kOrangeRed = RGB(255, 69, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

const QString kOk = QString::fromUtf8("确定");
const QString kInvalidInput = QString::fromUtf8("输入数据不合法!");
const QString kAboutCaption = QString::fromUtf8("关于 Nuvrel");

using Board = std::array<int, 81>;

// An independent reference for what the solver must leave: a plain consistency check, and the
// smallest completion in row-major order, found digit by digit with a most-constrained-first
// feasibility search.
bool SharesAUnit(int a, int b)
{
    const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
    return ra == rb || ca == cb || (ra / 3 == rb / 3 && ca / 3 == cb / 3);
}

bool IsConsistent(const Board& board)
{
    for (int a = 0; a < 81; ++a)
        for (int b = a + 1; b < 81; ++b)
            if (board[a] != 0 && board[a] == board[b] && SharesAUnit(a, b))
                return false;
    return true;
}

int Candidates(const Board& board, int cell)
{
    int mask = 0x3FE;
    for (int other = 0; other < 81; ++other)
        if (other != cell && board[other] != 0 && SharesAUnit(cell, other))
            mask &= ~(1 << board[other]);
    return mask;
}

bool HasCompletion(Board& board)
{
    int best = -1, bestMask = 0, bestCount = 10;
    for (int cell = 0; cell < 81; ++cell) {
        if (board[cell] != 0)
            continue;
        const int mask = Candidates(board, cell);
        const int count = __builtin_popcount(mask);
        if (count < bestCount) {
            best = cell, bestMask = mask, bestCount = count;
            if (count == 0)
                return false;
        }
    }
    if (best < 0)
        return true;
    for (int digit = 1; digit <= 9; ++digit) {
        if (!(bestMask & (1 << digit)))
            continue;
        board[best] = digit;
        const bool found = HasCompletion(board);
        board[best] = 0;
        if (found)
            return true;
    }
    return false;
}

std::optional<Board> SmallestCompletion(Board board)
{
    if (!HasCompletion(board))
        return std::nullopt;
    for (int cell = 0; cell < 81; ++cell) {
        if (board[cell] != 0)
            continue;
        for (int digit = 1; digit <= 9; ++digit) {
            if (!(Candidates(board, cell) & (1 << digit)))
                continue;
            board[cell] = digit;
            if (HasCompletion(board))
                break;
            board[cell] = 0;
        }
    }
    return board;
}

// Where the focus is, as the model names it: a cell index 0..80, a button id, or kNoControl.
constexpr int kNoControl = -1;
const int kButtons[] = {IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_EXIT, IDC_SAVE};

// The tab order: the buttons in template order, then the cells column by column.
std::vector<int> TabOrder()
{
    std::vector<int> order(std::begin(kButtons), std::end(kButtons));
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 9; ++row)
            order.push_back(row * 9 + col);
    return order;
}

bool IsCell(int control)
{
    return control >= 0 && control < 81;
}

enum class Box { kNone, kInvalidInput, kAbout };

// What the window must show after an event.
struct Model {
    std::array<std::string, 81> text;
    std::array<std::string, 81> snapshot;
    Board board{};
    std::array<COLORREF, 81> colour{};
    bool captured = false;
    bool solved = false;
    int focus = IDC_SOLVE;
    // How the run must end once an ending event has come: the result of DoModal.
    std::optional<INT_PTR> ending;

    // The snapshot and the board taken from the cells, as Save and a first Solve take them.
    void Capture()
    {
        captured = true;
        for (int i = 0; i < 81; ++i) {
            snapshot[i] = text[i];
            board[i] = std::atoi(text[i].c_str());
        }
    }
};

Model FreshModel()
{
    Model model;
    model.colour.fill(GetSysColor(COLOR_WINDOWTEXT));
    return model;
}

// What one event may do besides the commands: the typed-into cell's text may become one of
// `texts` (or stay, since a full cell refuses a character), and the focus may land on one of
// `focus`.
struct Allowance {
    int cell = kNoControl;
    std::vector<std::string> texts;
    std::vector<int> focus;
};

class WindowSoak {
public:
    explicit WindowSoak(std::uint32_t seed) : m_seed(seed), m_random(seed), m_tabOrder(TabOrder()) {}

    void Run(int eventCount);

private:
    void RunDialog(int eventCount);
    bool Step(int eventCount);
    void SendRandomEvent();
    void CheckWindow();
    void Fail(const std::string& what);

    void TypeText(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers,
                  const char* name);
    void PressArrow();
    void PressEnter();
    void ClickCommand(int id);
    void Command(int id);
    void Solve();

    void CloseWhatOpens();
    int FocusedControl() const;
    HWND ControlHandle(int control) const;
    int TabNeighbour(int control, int step) const;
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::uint32_t m_seed;
    std::mt19937 m_random;
    std::vector<int> m_tabOrder;
    CPuzzleDlg* m_dlg = nullptr;
    Model m_model;
    Allowance m_allowance;
    Box m_expectedBox = Box::kNone;
    std::vector<Box> m_boxesSeen;
    bool m_aboutChosen = false;
    bool m_windowMenuExpected = false;
    int m_windowMenusSeen = 0;
    int m_popupsSeen = 0;
    std::vector<QPointer<QWidget>> m_handled;
    int m_closerGeneration = 0;
    int m_eventIndex = 0;
    std::string m_event;
    std::deque<std::string> m_recent;
    bool m_failed = false;
    std::atomic<int> m_progress{0};
    // What the run went through, printed at its end to show what it covered.
    struct Tally {
        int runs = 0, solved = 0, unsolvable = 0, invalid = 0, menus = 0, otherMenus = 0, about = 0,
            edits = 0;
    } m_tally;
};

void WindowSoak::Fail(const std::string& what)
{
    if (m_failed)
        return;
    m_failed = true;
    std::ostringstream message;
    message << "seed " << m_seed << ", event " << m_eventIndex << " (" << m_event << "): " << what
            << "\nthe last events, oldest first:";
    for (const std::string& event : m_recent)
        message << "\n  " << event;
    ADD_FAILURE() << message.str();
}

void WindowSoak::Run(int eventCount)
{
    // A hang is reported with the event that caused it, rather than left to the test's timeout.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        int last = -1;
        auto since = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int now = m_progress;
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(120)) {
                std::fprintf(stderr, "window soak: seed %u, event %d did not return\n", m_seed, now);
                std::abort();
            }
        }
    });
    while (m_eventIndex < eventCount && !m_failed)
        RunDialog(eventCount);
    done = true;
    watchdog.join();
    std::printf("window soak: seed %u, %d events in %d runs of the dialog: %d solved, %d without "
                "solution, %d invalid input, %d window menus, %d other menus, %d About boxes, "
                "%d typed edits\n",
                m_seed, m_eventIndex, m_tally.runs, m_tally.solved, m_tally.unsolvable,
                m_tally.invalid, m_tally.menus, m_tally.otherMenus, m_tally.about, m_tally.edits);
}

// One modal run of the dialog, one event per turn of its loop, until an event ends it or the
// events run out.
void WindowSoak::RunDialog(int eventCount)
{
    ResetProgramState();
    m_model = FreshModel();
    ++m_tally.runs;
    CPuzzleDlg dlg;
    m_dlg = &dlg;
    CWinApp* app = AfxGetApp();
    app->m_pMainWnd = &dlg;

    // An ending event that does not end the run would leave the loop idle: caught here.
    QTimer endWatch;
    endWatch.setSingleShot(true);
    endWatch.setInterval(20000);
    QObject::connect(&endWatch, &QTimer::timeout, [&] {
        Fail("the event should have ended the dialog, but its run goes on");
        dlg.EndDialog(IDABORT);
    });
    bool budgetSpent = false;
    QTimer stepTimer;
    stepTimer.setInterval(0);
    QObject::connect(&stepTimer, &QTimer::timeout, [&] {
        stepTimer.stop();
        if (Step(eventCount)) {
            stepTimer.start();
        } else if (m_model.ending) {
            endWatch.start();
        } else {
            budgetSpent = !m_failed;
            dlg.EndDialog(m_failed ? IDABORT : IDCANCEL);
        }
    });
    QTimer::singleShot(0, &stepTimer, [&] {
        if (!WaitUntilActive(dlg.m_hWnd))
            Fail("the new dialog did not become active");
        CheckWindow();
        stepTimer.start();
    });
    const INT_PTR result = dlg.DoModal();
    app->m_pMainWnd = nullptr;
    ForgetApplicationQuit();
    m_dlg = nullptr;

    if (m_failed)
        return;
    if (m_model.ending) {
        if (result != *m_model.ending)
            Fail("the run ended with " + std::to_string(result) + ", not " +
                 std::to_string(*m_model.ending));
    } else if (!budgetSpent) {
        Fail("the dialog ended after an event that should not end it (result " +
             std::to_string(result) + ")");
    }
    if (::IsWindow(dlg.m_hWnd))
        Fail("the dialog's window outlived its run");
}

bool WindowSoak::Step(int eventCount)
{
    if (m_failed || m_model.ending || m_eventIndex >= eventCount)
        return false;
    m_allowance = Allowance{};
    m_expectedBox = Box::kNone;
    m_boxesSeen.clear();
    m_aboutChosen = false;
    m_windowMenuExpected = false;
    m_windowMenusSeen = 0;
    m_popupsSeen = 0;
    m_handled.clear();
    ++m_closerGeneration;
    CloseWhatOpens();
    SendRandomEvent();
    ++m_closerGeneration;
    m_recent.push_back(m_event);
    if (m_recent.size() > 12)
        m_recent.pop_front();
    // Back from a box or a menu, the user acts again once the dialog is active. On a window
    // system a menu never takes the activation; the offscreen platform leaves it with the closed
    // menu (and so with whatever opened from it), and the soak gives it back as a window system
    // would. After a box opened from the dialog itself, the layer has to give it back.
    if (!m_model.ending && (m_windowMenusSeen > 0 || m_popupsSeen > 0 || !m_boxesSeen.empty())) {
        if (m_windowMenusSeen + m_popupsSeen > 0)
            WidgetOf(*m_dlg)->activateWindow();
        if (!WaitUntilActive(m_dlg->m_hWnd))
            Fail("the dialog did not become active again");
    }

    CheckWindow();
    ++m_eventIndex;
    ++m_progress;
    m_tally.menus += m_windowMenusSeen;
    m_tally.otherMenus += m_popupsSeen;
    m_tally.about += m_aboutChosen;
    return !m_failed && !m_model.ending;
}

// Polls for a box or menu while an event runs its nested loop, and closes what it finds. Each
// poll arms the next one first: a timer does not fire again inside its own handler, and closing
// a menu may open the About box inside this very call.
void WindowSoak::CloseWhatOpens()
{
    const int generation = m_closerGeneration;
    QTimer::singleShot(1, [this, generation] {
        if (generation != m_closerGeneration || !m_dlg)
            return;
        CloseWhatOpens();
        // A box or menu told to close may take a few polls to go; each is handled once.
        auto handled = [this](QWidget* widget) {
            for (const QPointer<QWidget>& seen : m_handled)
                if (seen == widget)
                    return true;
            m_handled.push_back(widget);
            return false;
        };
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (handled(menu))
                return;
            QAction* about = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QString::fromUtf8("关于")))
                    about = action;
            // The edit control's own menu is only dismissed: its Paste puts in text that no
            // filter sees, which the cell rules allow.
            ++(about ? m_windowMenusSeen : m_popupsSeen);
            if (about && Chance(50)) {
                m_aboutChosen = true;
                if (Chance(50))
                    QTest::keyClick(menu, Qt::Key_A);
                else
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(about).center());
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            return;
        }
        QWidget* box = OpenModalBox(m_dlg->m_hWnd);
        if (!box || !box->isVisible() || handled(box))
            return;
        const ModalBoxView view = ViewOf(box);
        if (view.caption == kAboutCaption)
            m_boxesSeen.push_back(Box::kAbout);
        else if (view.texts.contains(kInvalidInput) && view.buttons == QStringList{kOk})
            m_boxesSeen.push_back(Box::kInvalidInput);
        else
            Fail("an unexpected box opened: " + view.caption.toStdString() + " / " +
                 view.texts.join("|").toStdString());
        switch (Pick(4)) {
        case 0:
            ClickBoxButton(box, kOk);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
            break;
        }
    });
}

int WindowSoak::TabNeighbour(int control, int step) const
{
    const int n = int(m_tabOrder.size());
    int at = 0;
    while (at < n && m_tabOrder[at] != control)
        ++at;
    return m_tabOrder[(at + n + step) % n];
}

HWND WindowSoak::ControlHandle(int control) const
{
    if (IsCell(control))
        return g_cells[control].m_hWnd;
    CWnd* button = m_dlg->GetDlgItem(control);
    return button ? button->m_hWnd : nullptr;
}

int WindowSoak::FocusedControl() const
{
    const HWND focus = GetFocus();
    for (int i = 0; i < 81; ++i)
        if (focus && g_cells[i].m_hWnd == focus)
            return i;
    for (int id : kButtons)
        if (focus && ControlHandle(id) == focus)
            return id;
    return kNoControl;
}

// The commands as the command table states them, applied to the model.
void WindowSoak::Command(int id)
{
    Model& m = m_model;
    switch (id) {
    case IDC_SOLVE:
        Solve();
        break;
    case IDC_RESTORE:
        m.text = m.snapshot;
        break;
    case IDC_CLEAR:
        m.captured = false;
        for (int i = 0; i < 81; ++i)
            m.text[i].clear(), m.snapshot[i].clear();
        break;
    case IDC_SAVE:
        m.Capture();
        break;
    case IDC_EXIT:
        m.ending = -1; // destroyed, not ended with a result
        break;
    }
}

void WindowSoak::Solve()
{
    Model& m = m_model;
    if (!m.captured)
        m.Capture();
    if (!IsConsistent(m.board)) {
        m.captured = false;
        m_expectedBox = Box::kInvalidInput;
        ++m_tally.invalid;
        return;
    }
    m.solved = false;
    if (const std::optional<Board> completion = SmallestCompletion(m.board)) {
        m.board = *completion;
        m.solved = true;
        ++m_tally.solved;
    } else {
        ++m_tally.unsolvable;
    }
    for (int i = 0; i < 81; ++i) {
        m.colour[i] = m.snapshot[i].empty() ? kBlack : kOrangeRed;
        m.text[i] = std::to_string(m.board[i]);
    }
}

void WindowSoak::ClickCommand(int id)
{
    m_event = "click on button " + std::to_string(id);
    Command(id);
    m_model.focus = id;
    ClickButton(*m_dlg, id);
}

// A key with the characters it produces, to whatever has the focus: only a cell takes them,
// and only those its filter admits can end up in it.
void WindowSoak::TypeText(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers,
                          const char* name)
{
    m_event = std::string("key ") + name + " (modifiers " +
              std::to_string(modifiers.toInt()) + ") on control " +
              std::to_string(m_model.focus);
    if (IsCell(m_model.focus)) {
        m_allowance.cell = m_model.focus;
        for (QChar c : text) {
            const ushort code = c.unicode();
            if ((code >= '1' && code <= '9') || code == '.')
                m_allowance.texts.push_back(std::string(1, char(code)));
            if (code == 0x08)
                m_allowance.texts.push_back("");
        }
        // Delete acts on key-down; backspace only as the character 0x08.
        if (key == Qt::Key_Delete)
            m_allowance.texts.push_back("");
    }
    // Space clicks the focused button, as Enter does.
    if (!IsCell(m_model.focus) && key == Qt::Key_Space && modifiers == Qt::NoModifier)
        Command(m_model.focus);
    PressKeyWithText(key, text, modifiers);
}

void WindowSoak::PressArrow()
{
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier};
    const int which = Pick(4);
    const Qt::KeyboardModifiers modifier = modifiers[Pick(3)];
    m_event = "arrow " + std::to_string(which) + " (modifiers " +
              std::to_string(modifier.toInt()) + ") on control " + std::to_string(m_model.focus);
    const int from = m_model.focus;
    if (IsCell(from)) {
        int row = from / 9, col = from % 9;
        switch (which) {
        case 0: col = (col + 8) % 9; break;
        case 1: row = (row + 8) % 9; break;
        case 2: col = (col + 1) % 9; break;
        default: row = (row + 1) % 9; break;
        }
        m_model.focus = row * 9 + col;
    } else {
        // The dialog manager's own arrow keys: the focus may stay or go to a neighbour in the
        // dialog's order.
        m_allowance.focus = {TabNeighbour(from, -1), TabNeighbour(from, 1)};
    }
    PressKey(keys[which], modifier);
}

// Enter clicks the focused button; in a cell it ends the dialog with OK.
void WindowSoak::PressEnter()
{
    const int focus = m_model.focus;
    const Qt::Key key = Chance(50) ? Qt::Key_Return : Qt::Key_Enter;
    m_event = "Enter on control " + std::to_string(focus);
    if (IsCell(focus))
        m_model.ending = IDOK;
    else
        Command(focus);
    PressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

void WindowSoak::SendRandomEvent()
{
    struct Typed {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Typed kTyped[] = {
        {Qt::Key_1, "1", Qt::NoModifier, "1"},   {Qt::Key_2, "2", Qt::NoModifier, "2"},
        {Qt::Key_3, "3", Qt::NoModifier, "3"},   {Qt::Key_4, "4", Qt::NoModifier, "4"},
        {Qt::Key_5, "5", Qt::NoModifier, "5"},   {Qt::Key_6, "6", Qt::NoModifier, "6"},
        {Qt::Key_7, "7", Qt::NoModifier, "7"},   {Qt::Key_8, "8", Qt::NoModifier, "8"},
        {Qt::Key_9, "9", Qt::NoModifier, "9"},   {Qt::Key_7, "7", Qt::KeypadModifier, "keypad 7"},
        {Qt::Key_Period, ".", Qt::NoModifier, "."}, {Qt::Key_0, "0", Qt::NoModifier, "0"},
        {Qt::Key_A, "a", Qt::NoModifier, "a"},   {Qt::Key_E, "E", Qt::ShiftModifier, "E"},
        {Qt::Key_Space, " ", Qt::NoModifier, "space"}, {Qt::Key_Comma, ",", Qt::NoModifier, ","},
        {Qt::Key_Minus, "-", Qt::NoModifier, "-"}, {Qt::Key_Plus, "+", Qt::ShiftModifier, "+"},
        {Qt::Key_Eacute, "\xc3\xa9", Qt::NoModifier, "e acute"},
        {Qt::Key_unknown, "\xe4\xb8\xad", Qt::NoModifier, "Chinese character"},
        {Qt::Key_unknown, "\xef\xbc\x95", Qt::NoModifier, "full-width 5"},
        {Qt::Key_5, "5", Qt::AltModifier, "Alt+5"},
        {Qt::Key_C, "\x03", Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_V, "\x16", Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_X, "\x18", Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_Z, "\x1a", Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_A, "\x01", Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_K, "\x0b", Qt::ControlModifier, "Ctrl+K"},
        {Qt::Key_Y, "\x19", Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_H, "\x08", Qt::ControlModifier, "Ctrl+H"},
        {Qt::Key_Backspace, "\x08", Qt::NoModifier, "Backspace"},
        {Qt::Key_Backspace, "\x7f", Qt::ControlModifier, "Ctrl+Backspace"},
        {Qt::Key_Delete, "", Qt::NoModifier, "Delete"},
        {Qt::Key_Delete, "", Qt::ShiftModifier, "Shift+Delete"},
        {Qt::Key_Insert, "", Qt::ShiftModifier, "Shift+Insert"},
        {Qt::Key_Insert, "", Qt::ControlModifier, "Ctrl+Insert"},
        {Qt::Key_Home, "", Qt::NoModifier, "Home"}, {Qt::Key_End, "", Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_PageUp, "", Qt::NoModifier, "PageUp"}, {Qt::Key_F2, "", Qt::NoModifier, "F2"},
        {Qt::Key_Shift, "", Qt::ShiftModifier, "Shift"}, {Qt::Key_Control, "", Qt::ControlModifier, "Ctrl"},
    };
    static const char* const kClipboard[] = {"7", "12", "x", "", "\xe4\xb8\xad"};

    // Per mille; typing takes what is left, about half of all events.
    const int roll = Pick(1000);
    if (roll < 140) {
        PressArrow();
    } else if (roll < 180) {
        const bool back = Chance(40);
        m_event = std::string(back ? "Shift+Tab" : "Tab") + " on control " +
                  std::to_string(m_model.focus);
        m_model.focus = TabNeighbour(m_model.focus, back ? -1 : 1);
        PressKey(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (roll < 360) {
        const int cell = Pick(81);
        const bool twice = Chance(10);
        m_event = std::string(twice ? "double click" : "click") + " on cell " + std::to_string(cell);
        m_model.focus = cell;
        QWidget* widget = WidgetOf(g_cells[cell].m_hWnd);
        const QPoint at(1 + Pick(widget->width() - 2), 1 + Pick(widget->height() - 2));
        if (twice)
            QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    } else if (roll < 440) {
        const int commands[] = {IDC_SOLVE, IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_SAVE, IDC_SAVE};
        ClickCommand(commands[Pick(std::size(commands))]);
    } else if (roll < 465) {
        // The dialog's background: below the grid, or on the credit text.
        const QPoint at = Chance(50) ? QPoint(8 + Pick(220), 233 + Pick(8))
                                     : QPoint(12 + Pick(190), 246 + Pick(30));
        const bool right = Chance(50);
        m_event = std::string(right ? "right" : "left") + " click on the background at (" +
                  std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
        m_windowMenuExpected = right && at.y() < 243;
        QTest::mouseClick(WidgetOf(*m_dlg)->windowHandle(), right ? Qt::RightButton : Qt::LeftButton,
                          Qt::NoModifier, at);
    } else if (roll < 475) {
        const int cell = Pick(81);
        m_event = "right click on cell " + std::to_string(cell);
        m_allowance.focus = {m_model.focus, cell};
        QTest::mouseClick(WidgetOf(g_cells[cell].m_hWnd), Qt::RightButton);
    } else if (roll < 490) {
        m_event = "Alt+Space on control " + std::to_string(m_model.focus);
        m_windowMenuExpected = true;
        PressKey(Qt::Key_Space, Qt::AltModifier);
    } else if (roll < 505) {
        const char* text = kClipboard[Pick(std::size(kClipboard))];
        m_event = std::string("clipboard set to \"") + text + "\"";
        QApplication::clipboard()->setText(QString::fromUtf8(text));
    } else if (roll < 515) {
        PressEnter();
    } else if (roll < 535) {
        TypeText(Qt::Key_Space, " ", Qt::NoModifier, "space");
    } else if (roll < 538) {
        m_event = "Escape";
        m_model.ending = IDCANCEL;
        PressKey(Qt::Key_Escape);
    } else if (roll < 541) {
        m_event = "Alt+F4";
        m_model.ending = IDCANCEL;
        PressKey(Qt::Key_F4, Qt::AltModifier);
    } else if (roll < 544) {
        m_event = "the window manager's close request";
        m_model.ending = IDCANCEL;
        WidgetOf(*m_dlg)->close();
    } else if (roll < 548) {
        ClickCommand(IDC_EXIT);
    } else {
        // Digits most of all, so that boards fill up, conflict and get solved.
        const Typed& t = Chance(70) ? kTyped[Pick(9)] : kTyped[Pick(std::size(kTyped))];
        TypeText(t.key, QString::fromUtf8(t.text), t.modifiers, t.name);
    }
}

std::string Join(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "\"" + text + "\" ";
    return joined;
}

void WindowSoak::CheckWindow()
{
    if (m_failed)
        return;
    Model& m = m_model;
    const bool destroyed = m.ending && *m.ending == -1;

    // The boxes that opened are exactly the ones the event had to open.
    std::vector<Box> expected;
    if (m_expectedBox != Box::kNone)
        expected.push_back(m_expectedBox);
    if (m_aboutChosen)
        expected.push_back(Box::kAbout);
    if (m_windowMenuExpected && m_windowMenusSeen != 1)
        Fail("the window menu opened " + std::to_string(m_windowMenusSeen) + " times, not once");
    if (m_boxesSeen != expected)
        Fail("saw " + std::to_string(m_boxesSeen.size()) + " boxes, expected " +
             std::to_string(expected.size()) + (m_aboutChosen ? " (About chosen)" : ""));

    if (destroyed) {
        if (::IsWindow(m_dlg->m_hWnd))
            Fail("Exit left the window");
    } else if (!m.ending) {
        if (!::IsWindow(m_dlg->m_hWnd) || !WidgetOf(*m_dlg)->isVisible())
            Fail("the dialog's window is gone");
        if (!m_dlg->IsWindowEnabled())
            Fail("the dialog is still disabled: a box was left open");
        if (OpenModalBox(m_dlg->m_hWnd) || QApplication::activePopupWidget())
            Fail("a box or menu is still open");
        // The dialog still answers its own messages.
        if (::GetWindowTextLength(m_dlg->m_hWnd) <= 0)
            Fail("the dialog does not answer for its caption");
    }

    for (int i = 0; i < 81 && !m_failed; ++i) {
        if (!destroyed) {
            const std::string text = static_cast<const char*>(CellText(i));
            if (text != m.text[i]) {
                bool allowed = false;
                if (i == m_allowance.cell)
                    for (const std::string& ok : m_allowance.texts)
                        allowed = allowed || ok == text;
                if (!allowed)
                    Fail("cell " + std::to_string(i) + " holds \"" + text + "\", expected \"" +
                         m.text[i] + "\" or one of " + Join(m_allowance.texts));
                m.text[i] = text;
                ++m_tally.edits;
            }
            // At most one character, and only what the filter admits or a command wrote.
            if (text.size() > 1 || (text.size() == 1 && !((text[0] >= '0' && text[0] <= '9') ||
                                                         text[0] == '.')))
                Fail("cell " + std::to_string(i) + " holds \"" + text + "\"");
        }
        if (std::string(static_cast<const char*>(g_strSnapshot[i])) != m.snapshot[i])
            Fail("snapshot " + std::to_string(i) + " is \"" +
                 static_cast<const char*>(g_strSnapshot[i]) + "\", expected \"" + m.snapshot[i] + "\"");
        if (g_nBoard[i / 9][i % 9] != m.board[i])
            Fail("board cell " + std::to_string(i) + " is " + std::to_string(g_nBoard[i / 9][i % 9]) +
                 ", expected " + std::to_string(m.board[i]));
        if (g_cells[i].m_crText != m.colour[i])
            Fail("cell " + std::to_string(i) + " has the wrong text colour");
    }
    if (m_dlg->m_bCaptured != m.captured)
        Fail(std::string("the capture flag is ") + (m.captured ? "clear" : "set"));
    if (g_bSolved != m.solved)
        Fail(std::string("the solved flag is ") + (m.solved ? "clear" : "set"));

    if (!destroyed) {
        const int focus = FocusedControl();
        bool allowed = focus == m.focus;
        for (int ok : m_allowance.focus)
            allowed = allowed || focus == ok;
        if (!allowed)
            Fail("the focus is on control " + std::to_string(focus) + ", expected " +
                 std::to_string(m.focus));
        m.focus = focus;
    }
}

TEST(WindowSoak, RandomKeysAndClicksKeepTheWindowTrueToTheCommandsAndTheFilter)
{
    WindowSoak soak(kSeed);
    soak.Run(kEventCount);
}

} // namespace
