// The single-line edit control's default processing. WM_KEYDOWN does the key-down work (caret
// keys, Home/End, Delete, selection with Shift) and never inserts text; WM_CHAR inserts the
// character or carries out its control character (backspace, copy, cut, paste, undo). So a
// handler that drops a WM_CHAR keeps the character, shortcut or not, out of the control.

#include "platform/edit.h"

#include "platform/controls_p.h"
#include "platform/edit_state_p.h"
#include "platform/edit_widget_p.h"
#include "platform/message_dispatch_p.h"
#include "platform/virtual_keys.h"
#include "platform/window_text_p.h"

#include "platform/messages.h"
#include "platform/window_api.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Control characters as WM_CHAR carries them: Ctrl with a letter gives the letter's place in the
// alphabet, so V, the 22nd, is 0x16.
constexpr unsigned kCopy = 0x03;
constexpr unsigned kBackspace = 0x08;
constexpr unsigned kPaste = 0x16;
constexpr unsigned kCut = 0x18;
constexpr unsigned kUndo = 0x1A;

int LimitOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->edit ? record->edit->limit : EditState::kDefaultLimit;
}

void KeyDown(EditWidget& edit, unsigned key)
{
    // A key that is held down reads as negative. Shift then goes to the caret calls as their mark
    // flag, so the same call either moves the caret or extends the selection.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    // In a single-line edit Up and Down move the caret as Left and Right do.
    case VK_LEFT:
    case VK_UP:
        if (control)
            edit.cursorWordBackward(shift);
        else
            edit.cursorBackward(shift, 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (control)
            edit.cursorWordForward(shift);
        else
            edit.cursorForward(shift, 1);
        break;
    case VK_HOME:
        edit.home(shift);
        break;
    case VK_END:
        edit.end(shift);
        break;
    case VK_DELETE:
        // The widget's read-only flag stops the user's edits, not calls to del(), so it has to be
        // tested here.
        if (!edit.isReadOnly())
            edit.del();
        break;
    default:
        break;
    }
}

void Character(HWND hwnd, EditWidget& edit, unsigned code)
{
    // Followed without a null test because EditDefaultProc, the caller, has already found both the
    // live record and its edit state.
    EditState& state = *LiveRecord(hwnd)->edit;
    switch (code) {
    case kBackspace:
        if (!edit.isReadOnly())
            edit.backspace();
        return;
    case kCopy:
        edit.copy();
        return;
    case kCut:
        if (!edit.isReadOnly())
            edit.cut();
        return;
    case kPaste:
        EditPaste(hwnd);
        return;
    case kUndo:
        if (!edit.isReadOnly())
            edit.undo();
        return;
    default:
        break;
    }
    // Control codes without a case above insert nothing, and a code beyond 0xFF is not a single
    // byte. Trail bytes start at 0x40, so this test lets them through.
    if (code < 0x20 || code > 0xFF)
        return;
    // A two-byte character of code page 936 arrives as its lead byte and then its trail byte.
    std::string bytes;
    // Tested before the lead-byte range because a trail byte can lie in that range too. For 0xC4
    // then 0xE3, the first call stores 0xC4 and inserts nothing; the second joins both bytes,
    // resets the state to -1 and converts them as one character.
    if (state.pendingLeadByte >= 0) {
        bytes = {char(state.pendingLeadByte), char(code)};
        state.pendingLeadByte = -1;
    } else if (code >= 0x81 && code <= 0xFE) {
        state.pendingLeadByte = int(code);
        return;
    } else {
        bytes = std::string(1, char(code));
    }
    // Read-only is tested only after the bytes are joined, so a refused character still uses up
    // its pending lead byte.
    if (!edit.isReadOnly())
        EditInsert(hwnd, QString::fromStdString(Cp936ToUtf8(bytes)));
}

// EM_SETSEL: start -1 removes the selection; end -1 (or past the text) means the end.
void SetSelection(EditWidget& edit, int start, int end)
{
    const int length = int(edit.text().size());
    if (start < 0) {
        edit.deselect();
        return;
    }
    if (end < 0 || end > length)
        end = length;
    // With both ends clamped, a start beyond the text collapses to a caret: (50, -1) on ten
    // characters becomes (10, 10). A start after the end is kept, giving a negative length below:
    // (5, 2) selects characters 2 to 5 backwards and leaves the caret at 2.
    start = std::min(start, length);
    if (start == end) {
        edit.deselect();
        edit.setCursorPosition(start);
        return;
    }
    // The caret goes to `end`.
    edit.setSelection(start, end - start);
}

LRESULT GetSelection(EditWidget& edit, WPARAM startOut, LPARAM endOut)
{
    // Without a selection both ends are the caret position, since the widget's selectionStart()
    // would be -1. Either output pointer may be null; the packed return value carries the
    // positions as well.
    int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    int end = edit.hasSelectedText() ? edit.selectionEnd() : edit.cursorPosition();
    if (auto* s = reinterpret_cast<DWORD*>(startOut))
        *s = DWORD(start);
    if (auto* e = reinterpret_cast<DWORD*>(endOut))
        *e = DWORD(end);
    return LRESULT(MAKELONG(WORD(start), WORD(end)));
}

} // namespace

void EditInsert(HWND hwnd, const QString& text)
{
    EditWidget* edit = EditOf(hwnd);
    if (!edit)
        return;
    // The selected text does not count, as the insertion replaces it. With a limit of 10, ten
    // characters and three of them selected, used is 7 and room is 3: five new characters are cut
    // to three and EN_MAXTEXT follows.
    const int used = int(edit->text().size() - edit->selectedText().size());
    // The text can already be longer than the limit, for instance after the limit was lowered, so
    // the difference is kept from going negative.
    const int room = std::max(0, LimitOf(hwnd) - used);
    if (room == 0) {
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    edit->insert(text.left(room));
    // The insertion fires textChanged, which notifies the parent, and a handler there may destroy
    // the window. The widget pointer is therefore not used again and the window is tested first.
    if (text.size() > room && IsWindow(hwnd))
        NotifyParent(hwnd, EN_MAXTEXT);
}

// A single-line edit takes the clipboard text up to its first line break.
void EditPaste(HWND hwnd)
{
    EditWidget* edit = EditOf(hwnd);
    if (!edit || edit->isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text();
    const int lineEnd = int(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (lineEnd >= 0)
        text.truncate(lineEnd);
    // Text that starts with a line break is empty by now. Inserting it would still delete the
    // selection, so it is skipped.
    if (!text.isEmpty())
        EditInsert(hwnd, text);
}

// Handles the edit's own messages and passes the rest, as well as a window that has no edit widget
// or state, to PlainDefaultProc. Text changes report EN_UPDATE and EN_CHANGE through the widget's
// textChanged signal, so no case here sends them.
LRESULT EditDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    EditWidget* edit = EditOf(hwnd);
    WindowRecord* record = LiveRecord(hwnd);
    if (!edit || !record || !record->edit)
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    switch (message) {
    case WM_KEYDOWN:
        KeyDown(*edit, unsigned(wParam));
        return 0;
    case WM_KEYUP:
        return 0;
    case WM_CHAR:
        Character(hwnd, *edit, unsigned(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The plain processing runs before the parent is told, and the window may be gone when it
        // returns.
        PlainDefaultProc(hwnd, message, wParam, lParam, event);
        if (IsWindow(hwnd))
            NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_CONTEXTMENU:
        // The control's own menu (only when it came from the toolkit, which knows where).
        if (event)
            edit->ToolkitHandling(event);
        return 0;
    case WM_SETTEXT:
        // A half-received character is dropped, or its lead byte would join the next byte typed
        // into the new text.
        record->edit->pendingLeadByte = -1;
        edit->setText(TextFromParam(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextToParam(edit->text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return TextLengthOf(edit->text());
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. The minimum is taken as WPARAM, before narrowing, so a
        // huge value is capped instead of turning negative as an int.
        record->edit->limit = wParam ? int(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return record->edit->limit;
    case EM_SETSEL:
        // Narrowing to int brings back the -1 that CEdit::SetSel widened into WPARAM.
        SetSelection(*edit, int(wParam), int(lParam));
        return 0;
    case EM_GETSEL:
        return GetSelection(*edit, wParam, lParam);
    case EM_REPLACESEL:
        // Goes straight to the widget instead of through EditInsert, so this text is not cut to
        // the limit and raises no EN_MAXTEXT.
        edit->insert(TextFromParam(lParam));
        return 0;
    case WM_COPY:
        edit->copy();
        return 0;
    case WM_CUT:
        if (!edit->isReadOnly())
            edit->cut();
        return 0;
    case WM_PASTE:
        EditPaste(hwnd);
        return 0;
    case WM_CLEAR:
        // Without a selection del() would remove the character after the caret, while WM_CLEAR
        // removes only selected text.
        if (!edit->isReadOnly() && edit->hasSelectedText())
            edit->del();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (!edit->isUndoAvailable())
            return FALSE;
        edit->undo();
        return TRUE;
    case EM_CANUNDO:
        return edit->isUndoAvailable();
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
}

void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, WPARAM(maxChars), 0); }
UINT CEdit::GetLimitText() const { return UINT(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }

void CEdit::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = int(s);
    end = int(e);
}

void CEdit::ReplaceSel(LPCTSTR newText, BOOL canUndo)
{
    // A null text is sent as an empty string, which deletes the selection.
    SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(newText ? newText : ""));
}

void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return BOOL(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0)); }
