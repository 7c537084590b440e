// A top-level window on the desktop: the frame the window manager draws as the style asks (and
// its extents, known before the window is shown, and its place kept once it is drawn), the
// marks of a window owned by another (never left minimised or maximised, passed the activation
// of its disabled owner), the show states and the one size a window without a sizing border
// holds in the normal state, and the icons it offers.

#include "platform/qt/window_frame.h"

#include "platform/messages.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/window_creation.h"
#include "platform/styles.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <cstring>

namespace {

// The X11 desktop's connection; null elsewhere (the offscreen platform may offer the interface
// without a display).
xcb_connection_t* DesktopConnection()
{
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A caption, border and buttons as the window's style asks; no resizing border without
// WS_THICKFRAME (fixed size), yet minimise and maximise when their boxes are there.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned)
{
    Qt::WindowFlags flags = (owned && !(exStyle & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

bool PropertyHoldsAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t atom)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    std::free(reply);
    return found;
}

// The toolkit's idea of a window's place may differ from the window manager's (KWin places a
// window by its frame): the place is read from the display and asked for with a static gravity,
// the client area's own.
void MoveClientTo(QWidget& widget, QPoint client)
{
    xcb_connection_t* connection = DesktopConnection();
    if (!connection) {
        if (widget.windowHandle() && widget.windowHandle()->position() != client)
            widget.windowHandle()->setPosition(client);
        return;
    }
    const xcb_window_t window = xcb_window_t(widget.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint wanted(qRound(client.x() * ratio), qRound(client.y() * ratio));
    xcb_translate_coordinates_reply_t* where =
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    const bool there = where && where->dst_x == wanted.x() && where->dst_y == wanted.y();
    std::free(where);
    if (there)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = InternAtom(connection, "_NET_MOVERESIZE_WINDOW");
    // Static gravity (10), x and y given (bits 8 and 9), from an application (1 in bits 12-15).
    event.data.data32[0] = 10u | (1u << 8) | (1u << 9) | (1u << 12);
    event.data.data32[1] = uint32_t(wanted.x());
    event.data.data32[2] = uint32_t(wanted.y());
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The size rule of a window without a sizing border: the window manager is told the one size
// (minimum = maximum) in the normal state, as every X11 window manager then forbids the drag on
// the border and a tiling one floats the window, and a Wayland compositor keeps a drag on the
// border at that size; the rule is lifted only while the window is maximised (from the window
// menu, or on Wayland the toolkit's frame), as no window manager maximises a window of one
// size, and a Wayland client that does not take the maximised size it was given is cut off.
void FixSize(QWidget& widget, QSize size)
{
    widget.setMinimumSize(size);
    widget.setMaximumSize(size);
}

void FreeSize(QWidget& widget, QSize size)
{
    widget.setMinimumSize(size);
    widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Notes kept on the widgets: the size rule of the toolkit's own boxes (the message box, which
// fixes its size itself and has no window record), a box taken down to be shown anew, a box
// to restore once it has taken the maximised size; and on the toolkit's window, that the
// states asked of it are watched.
constexpr char kHeldSize[] = "nuvrelHeldSize";
constexpr char kRulePending[] = "nuvrelSizeRulePending";
constexpr char kShownAgain[] = "nuvrelShownAgain";
constexpr char kStateWatched[] = "nuvrelStateWatched";
constexpr char kRestoreWhenGrown[] = "nuvrelRestoreWhenGrown";

// The one size a window holds in the normal state; invalid for a window with a sizing border.
QSize HeldSize(QWidget& widget)
{
    if (WindowRecord* record = LiveRecord(WindowOfWidget(&widget)))
        return record->fixedClientSize;
    return widget.property(kHeldSize).toSize();
}

bool RulePending(QWidget& widget)
{
    if (WindowRecord* record = LiveRecord(WindowOfWidget(&widget)))
        return record->sizeRulePending;
    return widget.property(kRulePending).toBool();
}

void SetRulePending(QWidget& widget, bool pending)
{
    if (WindowRecord* record = LiveRecord(WindowOfWidget(&widget)))
        record->sizeRulePending = pending;
    else
        widget.setProperty(kRulePending, pending);
}

bool MayMinimise(QWidget& widget)
{
    WindowRecord* record = LiveRecord(WindowOfWidget(&widget));
    return record ? (record->style & WS_MINIMIZEBOX) != 0 : false;
}

bool MayMaximise(QWidget& widget)
{
    WindowRecord* record = LiveRecord(WindowOfWidget(&widget));
    return record ? (record->style & WS_MAXIMIZEBOX) != 0 : false;
}

// A box owned by another window, which has neither minimise nor maximise of its own.
bool IsOwnedBox(QWidget& widget)
{
    return widget.parentWidget() != nullptr;
}

// A Wayland client cannot bring back a window the compositor minimised (weston shows it again
// only from its Super+Tab switcher, and the owner stays disabled under the unseen box), nor
// always activate one: the box is taken down and shown anew, as a new window the compositor
// shows and activates. The toolkit's own boxes end their modal run when hidden; MessageBox
// runs them again (TakeShownAgain).
void ShowAgain(QWidget& box)
{
    QPointer<QWidget> target(&box);
    QTimer::singleShot(0, &box, [target] {
        if (!target || !target->isVisible())
            return;
        target->setProperty(kShownAgain, true);
        target->hide();
        if (qobject_cast<QDialog*>(target.data()))
            return;
        target->setProperty(kShownAgain, false);
        target->show();
        target->raise();
        target->activateWindow();
    });
}

// On Wayland the toolkit's frame asks for the maximised or minimised state itself, whatever the
// window's style, and the compositor's answer comes later: the size rule is lifted before it
// does, and a box that has no minimise is shown again at once.
void StateAsked(QWidget& widget, Qt::WindowStates state)
{
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        QSize held = HeldSize(widget);
        if (!held.isValid() && !LiveRecord(WindowOfWidget(&widget)) && widget.minimumSize() == widget.maximumSize()) {
            held = widget.minimumSize();
            widget.setProperty(kHeldSize, held);
        }
        if (held.isValid() && widget.maximumSize() == held) {
            SetRulePending(widget, false);
            FreeSize(widget, held);
        }
    } else if ((state & Qt::WindowMinimized) && IsOwnedBox(widget) && !MayMinimise(widget)) {
        ShowAgain(widget);
    }
}

void WatchAskedStates(QWidget& widget)
{
    QWindow* window = widget.windowHandle();
    if (!OnWayland() || !window || window->property(kStateWatched).toBool())
        return;
    window->setProperty(kStateWatched, true);
    QPointer<QWidget> target(&widget);
    QObject::connect(window, &QWindow::windowStateChanged, &widget, [target](Qt::WindowState state) {
        if (target)
            StateAsked(*target, state);
    });
}

// What a top-level window does on the desktop whatever the window manager: it keeps its one
// size in the normal state, an owned box without a minimise or maximise box never stays
// minimised or maximised (some window managers and the toolkit's Wayland frame offer them
// anyway, and take the owner along), and a window disabled under a modal box passes its
// activation on to the box, as the platform does.
class FrameKeeper : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || !widget->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            StateChanged(*widget);
            break;
        case QEvent::WindowActivate:
            PassActivationOn(*widget);
            break;
        case QEvent::Show:
            WatchTitleDoubleClicks();
            WatchAskedStates(*widget);
            KeepFramePlace(*widget);
            break;
        case QEvent::Resize:
            if (RulePending(*widget) && widget->size() == HeldSize(*widget)) {
                SetRulePending(*widget, false);
                FixSize(*widget, HeldSize(*widget));
            } else if (widget->property(kRestoreWhenGrown).toBool() && widget->size() != HeldSize(*widget)) {
                widget->setProperty(kRestoreWhenGrown, false);
                RestoreBox(*widget);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void StateChanged(QWidget& widget)
    {
        const Qt::WindowStates state = widget.windowState();
        const QSize held = HeldSize(widget);
        if (held.isValid() && !(state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // Told at once, the rule would shrink the window where it is before the window
            // manager puts it back in its place: it waits for the old size (a moment at most).
            if (widget.size() == held) {
                FixSize(widget, held);
            } else if (!RulePending(widget)) {
                SetRulePending(widget, true);
                QPointer<QWidget> target(&widget);
                QTimer::singleShot(1000, &widget, [target] {
                    if (target && RulePending(*target) &&
                        !(target->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                        SetRulePending(*target, false);
                        FixSize(*target, HeldSize(*target));
                    }
                });
            }
        }
        if ((state & Qt::WindowMinimized) && IsOwnedBox(widget) && !MayMinimise(widget)) {
            QPointer<QWidget> box(&widget);
            QTimer::singleShot(0, &widget, [box] {
                if (!box || !box->isVisible())
                    return;
                if (QWidget* owner = box->parentWidget()->window(); owner->isMinimized())
                    owner->showNormal();
                box->showNormal();
                box->activateWindow();
            });
        } else if ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && IsOwnedBox(widget) && !MayMaximise(widget)) {
            // A Wayland client that leaves the maximised state before it has taken the size
            // would show the compositor a window of the wrong size: once it has, it goes back.
            if (held.isValid() && widget.size() == held)
                widget.setProperty(kRestoreWhenGrown, true);
            else
                RestoreBox(widget);
        }
    }

    static void RestoreBox(QWidget& widget)
    {
        QPointer<QWidget> box(&widget);
        QTimer::singleShot(0, &widget, [box] {
            if (box && box->isVisible() && (box->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                box->showNormal();
        });
    }

    // A window placed by its frame is placed by the frame the window manager asked for before
    // it was shown; the frame it draws may differ (i3 answers no request, KWin takes the place
    // as the frame's own, and a window manager just started may not answer in time): once it
    // is mapped, the frame's centre is put where the asked one's was.
    static void KeepFramePlace(QWidget& widget)
    {
        const HWND hwnd = WindowOfWidget(&widget);
        WindowRecord* record = LiveRecord(hwnd);
        if (!record || !record->frameAsked)
            return;
        record->frameAsked = false;
        const QMargins assumed = record->assumedFrame;
        const QRect client = widget.geometry();
        const QPoint centre = QRect(client.topLeft() - QPoint(assumed.left(), assumed.top()), client.size().grownBy(assumed)).center();
        auto attempts = std::make_shared<int>(0);
        auto* timer = new QTimer(&widget);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, hwnd, centre, attempts] {
            QWidget* w = WidgetOf(hwnd);
            if (!w || !w->isVisible() || ++*attempts > 30 ||
                (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
                timer->deleteLater();
                return;
            }
            QWindow* window = w->windowHandle();
            if (!window || !window->isExposed())
                return;
            const QMargins actual = window->frameMargins();
            const QPoint half = QRect(QPoint(0, 0), w->size().grownBy(actual)).center();
            const QPoint clientTarget = centre - half + QPoint(actual.left(), actual.top());
            MoveClientTo(*w, clientTarget);
        });
        timer->start();
    }

    static void PassActivationOn(QWidget& widget)
    {
        WindowRecord* record = LiveRecord(WindowOfWidget(&widget));
        if (!record || record->enabled)
            return;
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == &widget || !box->isVisible())
            return;
        QPointer<QWidget> target(box);
        QPointer<QWidget> owner(&widget);
        QTimer::singleShot(0, box, [target, owner] {
            if (!target || !target->isVisible())
                return;
            target->raise();
            target->activateWindow();
            // A Wayland compositor may refuse the activation (mutter, which takes the request
            // as one made without the user): the box is shown anew, as a new window of the
            // active one, which the compositor activates.
            if (!OnWayland())
                return;
            QTimer::singleShot(300, target, [target, owner] {
                if (target && target->isVisible() && owner && QApplication::activeWindow() == owner)
                    ShowAgain(*target);
            });
        });
    }
};

void KeepFrame(QWidget& widget)
{
    static FrameKeeper* keeper = new FrameKeeper;
    widget.removeEventFilter(keeper);
    widget.installEventFilter(keeper);
}

} // namespace

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void MarkAsOwnedWindow(QWidget& widget)
{
    KeepFrame(widget);
    // The toolkit's own boxes (the message box) take the frame of a layer dialog with a window
    // menu: a caption and a close button only. Left to the toolkit's defaults, the box goes
    // without any frame on Wayland.
    if (!AsLayerWidget(&widget) && !widget.isVisible())
        widget.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint);
    xcb_connection_t* connection = DesktopConnection();
    if (!connection)
        return;
    const xcb_atom_t states[] = {InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Set before the window is mapped; the toolkit adds its own states (modal) to these.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(widget.winId()),
                        InternAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
}

// Asked of the window manager before the window is mapped, as the platform knows a window's
// frame before it shows it; known to the toolkit once the window is shown.
QMargins FrameMargins(QWidget& widget)
{
    if (widget.isVisible()) {
        const QRect frame = widget.frameGeometry();
        const QRect client = widget.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    xcb_connection_t* connection = DesktopConnection();
    if (!connection)
        return {};
    WindowRecord* record = LiveRecord(WindowOfWidget(&widget));
    if (record) {
        record->frameAsked = true;
        record->assumedFrame = {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!PropertyHoldsAtom(connection, root, InternAtom(connection, "_NET_SUPPORTED"), request))
        return {};
    const xcb_window_t window = xcb_window_t(widget.winId());
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const qreal ratio = widget.devicePixelRatioF();
    // The answer is a property of the window; a manager that says it answers does so at once.
    for (int attempt = 0; attempt < 50; ++attempt) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            const QMargins margins(qRound(v[0] / ratio), qRound(v[2] / ratio), qRound(v[1] / ratio), qRound(v[3] / ratio));
            std::free(reply);
            if (record)
                record->assumedFrame = margins;
            return margins;
        }
        std::free(reply);
        QThread::msleep(10);
    }
    return {};
}

void SetUpTopLevelWidget(QWidget& widget, WindowRecord& record, const WindowCreation& creation)
{
    widget.setWindowFlags(TopLevelFlags(creation.style, creation.exStyle, record.owner != nullptr));
    if (record.owner)
        widget.setWindowModality(Qt::NonModal);
    if (record.owner && !(creation.exStyle & WS_EX_APPWINDOW))
        MarkAsOwnedWindow(widget);
    KeepFrame(widget);
    widget.move(creation.rect.topLeft());
    if (creation.style & WS_THICKFRAME) {
        widget.resize(creation.rect.size());
    } else {
        record.fixedClientSize = creation.rect.size();
        widget.resize(creation.rect.size());
        FixSize(widget, creation.rect.size());
    }
}

bool TakeShownAgain(QWidget& box)
{
    const bool again = box.property(kShownAgain).toBool();
    box.setProperty(kShownAgain, false);
    return again;
}

void HoldFixedSize(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget || record->parent || !record->fixedClientSize.isValid())
        return;
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // Just restored on Wayland, the window waits for the compositor's size: a size of its own
    // before then would not match the maximised state the compositor still has it in.
    if (record->sizeRulePending && OnWayland())
        return;
    // A window manager that ignores the size hints (i3 with a floating window's resize request)
    // leaves the toolkit's window larger than the widget it clamps to its maximum.
    QWindow* window = widget->windowHandle();
    if (window && window->size() != record->fixedClientSize)
        window->resize(record->fixedClientSize);
    else if (widget->size() != record->fixedClientSize)
        widget->resize(record->fixedClientSize);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect)
        return FALSE;
    *rect = RECT{0, 0, widget->width(), widget->height()};
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isWindow() && widget->isMinimized();
}

BOOL IsZoomed(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isWindow() && widget->isMaximized();
}

// Restoring leaves the place and size to the window manager, which keeps them from before.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE:
        widget->hide();
        record->style &= ~WS_VISIBLE;
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        // The size rule goes first, so that the window manager has it when the request comes.
        if (record->fixedClientSize.isValid() && !record->parent) {
            record->sizeRulePending = false;
            FreeSize(*widget, record->fixedClientSize);
            // A window manager that maximises no such window (i3 with a floating one) leaves it
            // in the normal state: the rule comes back.
            QTimer::singleShot(1000, widget, [hwnd] {
                WindowRecord* later = LiveRecord(hwnd);
                QWidget* w = WidgetOf(hwnd);
                if (!later || !w || w->size() != later->fixedClientSize)
                    return;
                // The toolkit takes the state as asked for; the desktop did not grant it.
                if (w->windowState() & Qt::WindowMaximized)
                    w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
                FixSize(*w, later->fixedClientSize);
            });
        }
        widget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    record->style |= WS_VISIBLE;
    return wasVisible;
}

// WM_SETICON: the big and the small icon together make the window's icon, with every image of
// their groups, so that the desktop shows the size it needs without scaling.
LRESULT SetWindowIcon(HWND hwnd, WPARAM which, HICON icon)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return 0;
    HICON& slot = which == ICON_BIG ? record->bigIcon : record->smallIcon;
    HICON previous = slot;
    slot = icon;
    QIcon windowIcon;
    for (HICON h : {record->bigIcon, record->smallIcon}) {
        if (IconRecord* group = LiveIcon(h)) {
            for (const QImage& image : group->images)
                if (!windowIcon.availableSizes().contains(image.size()))
                    windowIcon.addPixmap(QPixmap::fromImage(image));
        }
    }
    widget->setWindowIcon(windowIcon);
    return reinterpret_cast<LRESULT>(previous);
}
