// Toolkit events become window messages here: keys (after the dialog manager has taken its
// own), committed input-method text, context-menu requests, painting, focus changes and the
// window manager's close request. Mouse events stay the toolkit's: no window handles a mouse
// message.

#include "platform/cstring.h"
#include "platform/messages.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/input_internal.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_record.h"
#include "platform/window_api.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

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
    NoteKeyState(*event);
    if (!TakesInput(hwnd))
        return;
    const KeyTranslation key = TranslateKeyEvent(*event);
    const bool press = event->type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (press && !key.systemKey &&
        DialogTakesKey(hwnd, key.virtualKey, mods & Qt::ShiftModifier, mods & Qt::ControlModifier))
        return;
    UINT message = press ? (key.systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN)
                         : (key.systemKey ? WM_SYSKEYUP : WM_KEYUP);
    SendTranslatedMessage(hwnd, message, key.virtualKey, key.lParam, event);
    // The characters go to the window the key-down was for, even if its handler moved the focus.
    const UINT charMessage = key.systemKey ? WM_SYSCHAR : WM_CHAR;
    for (unsigned code : key.characters) {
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
    for (BYTE byte : Utf8ToCp936(event->commitString().toStdString())) {
        if (!IsWindow(hwnd))
            break;
        SendMessage(hwnd, WM_CHAR, byte, 1);
    }
}

LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(WORD(short(x)), WORD(short(y)));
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
        case QEvent::ContextMenu: {
            WidgetDispatchScope scope(widget);
            TranslateContextMenu(hwnd, static_cast<QContextMenuEvent*>(event));
            return true;
        }
        case QEvent::Paint: {
            WidgetDispatchScope scope(widget);
            SendTranslatedMessage(hwnd, WM_PAINT, 0, 0, event);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            WidgetDispatchScope scope(widget);
            TranslateFocusEvent(hwnd, static_cast<QFocusEvent*>(event));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Alt held with a mouse button is no Alt tap; nor is a window manager's Alt+drag,
            // which the window sees only as losing activation and being moved.
            ForgetAltTap();
            return false;
        case QEvent::Move:
            if (widget->isWindow())
                ForgetAltTap();
            return false;
        case QEvent::Resize:
            // After the toolkit has taken the new size (the window manager's resize).
            if (widget->isWindow())
                QTimer::singleShot(0, widget, [hwnd] { HoldFixedSize(hwnd); });
            return false;
        case QEvent::Close: {
            // The window manager's close request; the window goes only if default processing
            // (or a handler) destroys it.
            WidgetDispatchScope scope(widget);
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
