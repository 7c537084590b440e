// Sending and posting messages. A sent message runs the target's message path at once, with
// the message on the window's stack of messages being handled (for Default); a posted one
// travels through the toolkit's event loop. DefWindowProc picks the default processing of the
// window's kind.

#include "platform/messages.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/window_record.h"
#include "platform/window.h"
#include "platform/window_api.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

struct MessageScope {
    MessageScope(WindowRecord* record, const CurrentMessage& message) : record(record)
    {
        record->messages.push_back(message);
    }
    ~MessageScope()
    {
        // The window may have been destroyed by its handler; the record is then gone.
        if (LiveRecord(HandleOf(record)) == record)
            record->messages.pop_back();
    }
    WindowRecord* record;
};

// Posted messages travel as toolkit events to one receiver, in posting order.
class PostedMessage : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }
    PostedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), hwnd(hwnd), message(message), wParam(wParam), lParam(lParam) {}
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PostedMessageReceiver : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != PostedMessage::EventType())
            return QObject::event(event);
        auto* posted = static_cast<PostedMessage*>(event);
        if (LiveRecord(posted->hwnd))
            SendMessage(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        return true;
    }
};

QObject* Receiver()
{
    static QPointer<PostedMessageReceiver> receiver;
    if (!receiver)
        receiver = new PostedMessageReceiver;
    return receiver;
}

// The toolkit event behind the message the window is handling, when (message, wParam, lParam)
// is that message; null otherwise.
QEvent* EventOfCurrentMessage(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (record.messages.empty())
        return nullptr;
    const CurrentMessage& current = record.messages.back();
    if (current.message != message || current.wParam != wParam || current.lParam != lParam)
        return nullptr;
    return current.event;
}

} // namespace

void DeletePostedMessageReceiver()
{
    delete Receiver();
}

LRESULT SendTranslatedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return 0;
    MessageScope scope(record, CurrentMessage{message, wParam, lParam, event});
    if (!record->wnd)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return record->wnd->WindowProc(message, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendTranslatedMessage(hwnd, message, wParam, lParam, nullptr);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!LiveRecord(hwnd) || !QCoreApplication::instance())
        return FALSE;
    QCoreApplication::postEvent(Receiver(), new PostedMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

void NotifyParent(HWND control, WORD code)
{
    HWND parent = ParentOf(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), code),
                    reinterpret_cast<LPARAM>(control));
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return 0;
    QEvent* event = EventOfCurrentMessage(*record, message, wParam, lParam);
    switch (record->kind) {
    case WindowKind::Dialog:
        return DialogDefaultProc(hwnd, message, wParam, lParam, event);
    case WindowKind::Edit:
        return EditDefaultProc(hwnd, message, wParam, lParam, event);
    case WindowKind::Button:
        return ButtonDefaultProc(hwnd, message, wParam, lParam, event);
    case WindowKind::Static:
        return StaticDefaultProc(hwnd, message, wParam, lParam, event);
    case WindowKind::Plain:
        break;
    }
    return PlainDefaultProc(hwnd, message, wParam, lParam, event);
}
