/*
 * Turns toolkit events into window messages through one event filter shared by the widgets it is
 * installed on. The filter finds the window behind a widget, opens a WidgetDispatchScope and hands
 * the event to the translation for its kind. Returning true keeps the event from the widget's own
 * handling, so the outcome rests with the message's handlers and default processing. Keyboard,
 * mouse and context-menu input for a disabled window is swallowed. A handler may destroy the
 * window during a message, so loops that send several test it before each one.
 */
#include "platform/event_translation_p.h"

#include "platform/cstring.h"
#include "platform/dialog_keys_p.h"
#include "platform/focus_p.h"
#include "platform/key_translation_p.h"
#include "platform/message_dispatch_p.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/widget_disposal_p.h"
#include "platform/window_api.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// A disabled window, or one inside a disabled window, takes no input.
bool TakesInput(HWND hwnd)
{
    for (HWND w = hwnd; w; w = ParentOf(w))
        if (!IsWindowEnabled(w))
            return false;
    return true;
}

void TranslateKey(HWND hwnd, QKeyEvent* event)
{
    // Noted before the disabled test, so the key state also follows keys whose messages are
    // dropped.
    NoteKeyState(*event);
    if (!TakesInput(hwnd))
        return;
    const KeyTranslation key = TranslateKeyEvent(*event);
    const bool press = event->type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // A press the dialog takes sends neither a key-down nor its characters. System keys and
    // releases are not offered to it, so the release of a taken key still sends WM_KEYUP.
    if (press && !key.systemKey &&
        DialogTakesKey(hwnd, key.virtualKey, mods & Qt::ShiftModifier, mods & Qt::ControlModifier))
        return;
    UINT message = press ? (key.systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN)
                         : (key.systemKey ? WM_SYSKEYUP : WM_KEYUP);
    SendTranslatedMessage(hwnd, message, key.virtualKey, key.lParam, event);
    // The characters go to the window the key-down was for, even if its handler moved the focus.
    const UINT charMessage = key.systemKey ? WM_SYSCHAR : WM_CHAR;
    for (unsigned code : key.characters) {
        // The key-down or an earlier character may have destroyed the window.
        if (!IsWindow(hwnd))
            break;
        SendMessage(hwnd, charMessage, code, key.lParam);
    }
}

// Text committed by an input method arrives as the characters it consists of.
void TranslateInputMethod(HWND hwnd, QInputMethodEvent* event)
{
    if (!TakesInput(hwnd))
        return;
    // A two-byte character is sent as two messages, lead byte first: 0xC4 and 0xE3 arrive
    // separately, and the edit control joins them again through its pendingLeadByte.
    for (BYTE byte : Utf8ToCp936(event->commitString().toStdString())) {
        if (!IsWindow(hwnd))
            break;
        SendMessage(hwnd, WM_CHAR, byte, 1);
    }
}

UINT MouseMessage(const QMouseEvent& event)
{
    const bool dbl = event.type() == QEvent::MouseButtonDblClick;
    const bool down = event.type() == QEvent::MouseButtonPress || dbl;
    switch (event.button()) {
    case Qt::LeftButton: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // WM_NULL tells TranslateMouse that the button has no message.
    default: return WM_NULL;
    }
}

WPARAM MouseKeys(const QMouseEvent& event)
{
    // buttons() holds the state after the event, so a released button is already missing.
    // Releasing the left button with the right one and Ctrl still down gives 0x0002 | 0x0008 =
    // 0x000A.
    WPARAM keys = 0;
    if (event.buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (event.buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (event.buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

LPARAM PointParam(int x, int y)
{
    // Each coordinate is cut to 16 bits with its sign kept in two's complement: x = -5, possible
    // while dragging out of the widget, becomes 0xFFFB. A receiver has to read the words as
    // signed.
    return MAKELPARAM(WORD(short(x)), WORD(short(y)));
}

// Buttons the platform has no message for are left to the toolkit.
bool TranslateMouse(HWND hwnd, QMouseEvent* event)
{
    UINT message = event->type() == QEvent::MouseMove ? WM_MOUSEMOVE : MouseMessage(*event);
    // Decided before the disabled test, so a button without a message reaches the toolkit even for
    // a disabled window.
    if (message == WM_NULL)
        return false;
    if (!TakesInput(hwnd))
        return true;
    const QPoint pos = event->position().toPoint();
    SendTranslatedMessage(hwnd, message, MouseKeys(*event), PointParam(pos.x(), pos.y()), event);
    return true;
}

void TranslateContextMenu(HWND hwnd, QContextMenuEvent* event)
{
    if (!TakesInput(hwnd))
        return;
    // lParam -1: asked for from the keyboard.
    LPARAM where = event->reason() == QContextMenuEvent::Keyboard
                       ? LPARAM(-1)
                       : PointParam(event->globalPos().x(), event->globalPos().y());
    SendTranslatedMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), where, event);
}

class EventTranslator : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        HWND hwnd = WindowOfWidget(watched);
        if (!hwnd)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            WidgetDispatchScope scope(widget);
            TranslateKey(hwnd, static_cast<QKeyEvent*>(event));
            return true;
        }
        case QEvent::InputMethod: {
            WidgetDispatchScope scope(widget);
            TranslateInputMethod(hwnd, static_cast<QInputMethodEvent*>(event));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            WidgetDispatchScope scope(widget);
            return TranslateMouse(hwnd, static_cast<QMouseEvent*>(event));
        }
        case QEvent::ContextMenu: {
            WidgetDispatchScope scope(widget);
            TranslateContextMenu(hwnd, static_cast<QContextMenuEvent*>(event));
            return true;
        }
        case QEvent::Paint: {
            WidgetDispatchScope scope(widget);
            // Sent without the TakesInput test, because a disabled window still has to paint.
            SendTranslatedMessage(hwnd, WM_PAINT, 0, 0, event);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            WidgetDispatchScope scope(widget);
            TranslateFocusEvent(hwnd, static_cast<QFocusEvent*>(event));
            return true;
        }
        case QEvent::Close: {
            // The window manager's close request; the window goes only if default processing
            // (or a handler) destroys it.
            WidgetDispatchScope scope(widget);
            // A close event starts out accepted, and the toolkit would hide the widget after the
            // filter returns. Ignoring it leaves the widget as it is unless the message destroys
            // the window.
            event->ignore();
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        default:
            return false;
        }
    }
};

EventTranslator* Translator()
{
    // Created on first use and then kept. Removal depends on this being the very object that was
    // installed, so both functions below must get it from here.
    static EventTranslator* translator = nullptr;
    if (!translator)
        translator = new EventTranslator;
    return translator;
}

} // namespace

void InstallEventTranslation(QWidget* widget)
{
    widget->installEventFilter(Translator());
}

void RemoveEventTranslation(QWidget* widget)
{
    widget->removeEventFilter(Translator());
}
