/*
 * Delivers messages to windows, either at once or through the toolkit's event queue. Sent, posted
 * and translated messages all pass through SendTranslatedMessage, which records the message on the
 * window's stack and calls the window object's WindowProc. DefWindowProc, when reached from there,
 * looks at the top of that stack to recover the toolkit event behind the message and hands both to
 * the default processing for the window's kind. Handlers may destroy their own window, so handles
 * are looked up again instead of being assumed live.
 */
#include "platform/message_dispatch_p.h"

#include "platform/toolkit_shutdown_p.h"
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
        // Registered once, on first use, so that posting and receiving compare the same number.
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
        // The window may have been destroyed while the message waited in the queue; the message is
        // then dropped but still counts as handled.
        if (LiveRecord(posted->hwnd))
            SendMessage(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        return true;
    }
};

QObject* Receiver()
{
    // QPointer turns null when the receiver is deleted, so a later post makes a new one instead of
    // using a dangling pointer.
    static QPointer<PostedMessageReceiver> receiver;
    if (!receiver)
        receiver = new PostedMessageReceiver;
    return receiver;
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
    // Pushed before the handler runs, so default processing can find the event. A message sent
    // from inside the handler stacks above this one and is popped before control returns here.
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
    EnsureToolkitShutdownHook();
    QCoreApplication::postEvent(Receiver(), new PostedMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

QEvent* EventOfCurrentMessage(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (record.messages.empty())
        return nullptr;
    // Only the innermost message counts. If a handler passes on changed parameters, say another
    // wParam, the match fails and default processing runs without the toolkit event.
    const CurrentMessage& current = record.messages.back();
    if (current.message != message || current.wParam != wParam || current.lParam != lParam)
        return nullptr;
    return current.event;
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
    // Plain windows leave the switch and get the common processing directly.
    return PlainDefaultProc(hwnd, message, wParam, lParam, event);
}
