// The single-line edit control. Typing never reaches its widget directly: WM_KEYDOWN does the
// key-down work (caret keys, Home/End, Delete, selection with Shift) and never inserts text;
// WM_CHAR inserts the character or carries out its control character (backspace, copy, cut,
// paste, undo). So a handler that drops a WM_CHAR keeps the character, shortcut or not, out of
// the control. Before it paints, its parent is asked for its colours (WM_CTLCOLOREDIT).

#include "platform/edit.h"

#include "platform/messages.h"
#include "platform/qt/accessibility_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/qt/window_creation.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window_api.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr unsigned kCopy = 0x03;
constexpr unsigned kBackspace = 0x08;
constexpr unsigned kPaste = 0x16;
constexpr unsigned kCut = 0x18;
constexpr unsigned kUndo = 0x1A;

class EditWidget : public LayerWidgetOf<QLineEdit> {
public:
    explicit EditWidget(QWidget* parent) : LayerWidgetOf<QLineEdit>(parent) {}

    bool hasBorder = false;
    // The classic default limit of a single-line edit control.
    int limit = 30000;
    // The lead byte of a two-byte code page 936 character arriving as two WM_CHARs.
    int pendingLeadByte = -1;
    // The text before its latest change, for what a screen reader hears of a command's changes.
    QString lastText;

protected:
    void paintEvent(QPaintEvent* event) override;
};

EditWidget* EditOf(HWND hwnd)
{
    return dynamic_cast<EditWidget*>(WidgetOf(hwnd));
}

struct EditColours {
    COLORREF text;
    COLORREF textBackground;
    COLORREF fill;
};

// What the DC holds after the parent's answer and the brush returned are what the edit paints
// with; no brush: the system's window colour.
EditColours AskColours(HWND hwnd, QPainter* painter, QWidget* widget)
{
    DcRecord dc(widget, painter);
    HBRUSH brush = nullptr;
    if (HWND parent = ParentOf(hwnd))
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.handle()), reinterpret_cast<LPARAM>(hwnd)));
    return EditColours{dc.textColor, dc.bkColor, brush ? BrushColor(brush) : GetSysColor(COLOR_WINDOW)};
}

} // namespace

// Where the line edit draws its text: inside the margins, aligned as the control is.
QRect EditTextRect(const QLineEdit& edit)
{
    const QRect area = edit.contentsRect().marginsRemoved(edit.textMargins()).adjusted(2, 1, -2, -1);
    const QFontMetrics metrics(edit.font());
    const int width = std::min(metrics.horizontalAdvance(edit.text()), area.width());
    return QStyle::alignedRect(edit.layoutDirection(), QStyle::visualAlignment(edit.layoutDirection(), edit.alignment()),
                               QSize(width, metrics.height()), area);
}

namespace {

// Typing and pasting stay within the text limit; EN_MAXTEXT when it is reached.
void Insert(HWND hwnd, EditWidget& edit, const QString& text)
{
    const int used = int(edit.text().size() - edit.selectedText().size());
    const int room = std::max(0, edit.limit - used);
    if (room == 0) {
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    edit.insert(text.left(room));
    if (text.size() > room && IsWindow(hwnd))
        NotifyParent(hwnd, EN_MAXTEXT);
}

// A single-line edit takes the clipboard text up to its first line break.
void Paste(HWND hwnd, EditWidget& edit)
{
    if (edit.isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text();
    const int lineEnd = int(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (lineEnd >= 0)
        text.truncate(lineEnd);
    if (!text.isEmpty())
        Insert(hwnd, edit, text);
}

void KeyDown(EditWidget& edit, unsigned key)
{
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
        if (!edit.isReadOnly())
            edit.del();
        break;
    default:
        break;
    }
}

void Character(HWND hwnd, EditWidget& edit, unsigned code)
{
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
        Paste(hwnd, edit);
        return;
    case kUndo:
        if (!edit.isReadOnly())
            edit.undo();
        return;
    default:
        break;
    }
    if (code < 0x20 || code > 0xFF)
        return;
    // A two-byte character of code page 936 arrives as its lead byte and then its trail byte.
    std::string bytes;
    if (edit.pendingLeadByte >= 0) {
        bytes = {char(edit.pendingLeadByte), char(code)};
        edit.pendingLeadByte = -1;
    } else if (code >= 0x81 && code <= 0xFE) {
        edit.pendingLeadByte = int(code);
        return;
    } else {
        bytes = std::string(1, char(code));
    }
    if (!edit.isReadOnly())
        Insert(hwnd, edit, QString::fromStdString(Cp936ToUtf8(bytes)));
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
    int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    int end = edit.hasSelectedText() ? edit.selectionEnd() : edit.cursorPosition();
    if (auto* s = reinterpret_cast<DWORD*>(startOut))
        *s = DWORD(start);
    if (auto* e = reinterpret_cast<DWORD*>(endOut))
        *e = DWORD(end);
    return LRESULT(MAKELONG(WORD(start), WORD(end)));
}

// WS_BORDER on whole device pixels, a pixel of the scale thick (at least one): neighbouring
// edits meet on the same device pixel, so a grid of them keeps even lines at every scale.
void DrawBorder(QPainter& painter, const QWidget& widget, const QColor& colour)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(QRectF(widget.rect()));
    const int thickness = std::max(1, qRound(widget.devicePixelRatioF()));
    const int left = qRound(device.left());
    const int top = qRound(device.top());
    const int right = qRound(device.right());
    const int bottom = qRound(device.bottom());
    const QTransform toLogical = toDevice.inverted();
    for (const QRect& band : {QRect(left, top, right - left, thickness), QRect(left, bottom - thickness, right - left, thickness),
                              QRect(left, top, thickness, bottom - top), QRect(right - thickness, top, thickness, bottom - top)})
        painter.fillRect(toLogical.mapRect(QRectF(band)), colour);
}

void EditWidget::paintEvent(QPaintEvent* event)
{
    EditColours colours{};
    {
        QPainter painter(this);
        colours = AskColours(hwnd, &painter, this);
        painter.fillRect(rect(), ToQColor(colours.fill));
        if (colours.textBackground != colours.fill && !text().isEmpty())
            painter.fillRect(EditTextRect(*this), ToQColor(colours.textBackground));
        if (hasBorder)
            DrawBorder(painter, *this, ToQColor(GetSysColor(COLOR_WINDOWFRAME)));
    }
    // The line edit then draws only text, selection and caret on top.
    QPalette textPalette = palette();
    textPalette.setColor(QPalette::Base, Qt::transparent);
    textPalette.setColor(QPalette::Text, ToQColor(colours.text));
    if (textPalette != palette())
        setPalette(textPalette);
    QLineEdit::paintEvent(event);
}

// The platform's context menu of an edit, in place of the toolkit's: its commands work on the
// control directly (no WM_CHAR, so a character filter does not apply to them), each greyed
// where it has nothing to work on, and no shortcut texts (a subclass may drop those keys).
void TrackEditMenu(HWND hwnd, EditWidget& edit, LPARAM where)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    const bool readOnly = edit.isReadOnly();
    const bool selection = edit.hasSelectedText();
    // A password's text never leaves the control.
    const bool hidden = edit.echoMode() != QLineEdit::Normal;
    QPointer<EditWidget> self = &edit;
    QPointer<QMenu> menu = NewLayerMenu(edit.window());
    const auto add = [&](const char* text, bool enabled, std::function<void(EditWidget&)> command) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, [self, command] {
            if (self && IsWindow(self->hwnd)) {
                WidgetDispatchScope scope(self);
                command(*self);
            }
        });
    };
    add("撤消(&U)", !readOnly && edit.isUndoAvailable(), [](EditWidget& e) { e.undo(); });
    menu->addSeparator();
    add("剪切(&T)", !readOnly && !hidden && selection, [](EditWidget& e) { e.cut(); });
    add("复制(&C)", !hidden && selection, [](EditWidget& e) { e.copy(); });
    add("粘贴(&P)", !readOnly && !QGuiApplication::clipboard()->text().isEmpty(),
        [](EditWidget& e) { Paste(e.hwnd, e); });
    add("删除(&D)", !readOnly && selection, [](EditWidget& e) { e.del(); });
    menu->addSeparator();
    add("全选(&A)", !edit.text().isEmpty(), [](EditWidget& e) { e.selectAll(); });

    // From the keyboard (lParam -1): at the middle of the control, as the platform places it.
    QPoint at = edit.mapToGlobal(edit.rect().center());
    const bool fromKeyboard = where == LPARAM(-1);
    if (!fromKeyboard)
        at = QPoint(short(LOWORD(WPARAM(where))), short(HIWORD(WPARAM(where))));
    ExecMenu(*menu, at, fromKeyboard);
    delete menu.data();
}

} // namespace

void ReplaceEditText(QLineEdit& control, int start, int end, const QString& text)
{
    auto* edit = dynamic_cast<EditWidget*>(&control);
    if (!edit || edit->isReadOnly() || !IsWindow(edit->hwnd))
        return;
    const int length = int(edit->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end < 0 ? length : end, start, length);
    QString line = text;
    const int lineEnd = int(line.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (lineEnd >= 0)
        line.truncate(lineEnd);
    WidgetDispatchScope scope(edit);
    edit->setSelection(start, end - start);
    if (start < end)
        edit->del();
    if (!line.isEmpty() && IsWindow(edit->hwnd))
        Insert(edit->hwnd, *edit, line);
}

QWidget* CreateEditWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent)
{
    auto* edit = new EditWidget(parent);
    edit->hwnd = hwnd;
    edit->setFrame(false);
    edit->hasBorder = creation.style & WS_BORDER;
    if (edit->hasBorder)
        edit->setTextMargins(1, 1, 1, 1);
    edit->setAcceptDrops(false);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setMaxLength(32767);
    edit->setReadOnly(creation.style & ES_READONLY);
    if (creation.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    const DWORD align = creation.style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                        : align == ES_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    if (creation.font)
        edit->setFont(*creation.font);
    edit->setText(QString::fromStdString(creation.textUtf8));
    edit->lastText = edit->text();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        NoteEditTextChange(edit, std::exchange(edit->lastText, edit->text()), edit->text());
        if (!IsWindow(edit->hwnd))
            return;
        WidgetDispatchScope scope(edit);
        NotifyParent(edit->hwnd, EN_UPDATE);
        if (IsWindow(edit->hwnd))
            NotifyParent(edit->hwnd, EN_CHANGE);
    });
    return edit;
}

LRESULT EditDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    EditWidget* edit = EditOf(hwnd);
    if (!edit)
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
        PlainDefaultProc(hwnd, message, wParam, lParam, event);
        if (IsWindow(hwnd))
            NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_CONTEXTMENU:
        TrackEditMenu(hwnd, *edit, lParam);
        return 0;
    case WM_SETTEXT:
        edit->pendingLeadByte = -1;
        edit->setText(TextFromParam(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextToParam(edit->text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return TextLengthOf(edit->text());
    case EM_LIMITTEXT:
        edit->limit = wParam ? int(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_SETSEL:
        SetSelection(*edit, int(wParam), int(lParam));
        return 0;
    case EM_GETSEL:
        return GetSelection(*edit, wParam, lParam);
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}
