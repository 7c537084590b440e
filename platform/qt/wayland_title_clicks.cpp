// Double clicks on the title of a window on Wayland. There the toolkit draws the frame and turns
// every press on its title into a move that the compositor carries out, so the window never
// hears of a press there. The compositor tells every pointer a client has of the same presses:
// the layer asks the seat for a pointer of its own, and a second press of the left button on a
// window's title, soon enough and near enough after the first, is the double click on the
// caption that the platform sends the window.

#include "platform/qt/window_frame.h"

#include "platform/messages.h"
#include "platform/qt/window_widgets.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>

namespace {

// The toolkit's frame puts its three buttons (minimise, maximise, close) in the last 72 pixels
// of the title bar, the right border included; a press there is a press on a button.
constexpr int kFrameButtonsWidth = 72;
// On the toolkit's application object: the watch is ended when the event loop ends.
constexpr char kQuitHooked[] = "nuvrelTitleClicksQuitHooked";

// What the pointer of our own last saw: the surface under it and where on it (surface-local,
// the frame included), and the last press that may begin a double click.
struct TitleClickWatch {
    wl_pointer* pointer = nullptr;
    wl_surface* under = nullptr;
    double x = 0;
    double y = 0;
};

TitleClickWatch* watch = nullptr;

struct FirstPress {
    wl_surface* surface = nullptr;
    QPointF at;
    uint32_t time = 0;
};

FirstPress first;

QPlatformNativeInterface* Native()
{
    return QGuiApplication::platformNativeInterface();
}

QWindow* WindowOfSurface(wl_surface* surface)
{
    if (!surface)
        return nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && Native()->nativeResourceForWindow("surface", window) == surface)
            return window;
    return nullptr;
}

// The frame's title: above the client area, between the side borders, left of the buttons.
bool OnTitle(QWindow& window, QPointF at)
{
    const QMargins frame = window.frameMargins();
    const int surfaceWidth = window.width() + frame.left() + frame.right();
    return at.y() >= 0 && at.y() < frame.top() && at.x() >= frame.left() &&
           at.x() < surfaceWidth - std::max(kFrameButtonsWidth, frame.right());
}

HWND LayerWindowOf(QWindow& window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == &window)
            return WindowOfWidget(widget);
    return nullptr;
}

// A disabled window (an owner under its modal box) takes no mouse input, as on the platform.
void DoubleClicked(QWindow& window, QPointF at)
{
    const HWND hwnd = LayerWindowOf(window);
    if (!hwnd || !IsWindowEnabled(hwnd))
        return;
    const QMargins frame = window.frameMargins();
    const QPoint screen = window.mapToGlobal(at.toPoint() - QPoint(frame.left(), frame.top()));
    SendMessage(hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(WORD(screen.x()), WORD(screen.y())));
}

// Any other press (another button, elsewhere, on another window) ends a double click begun.
void Pressed(wl_surface* surface, QPointF at, uint32_t time, uint32_t button)
{
    QWindow* window = WindowOfSurface(surface);
    if (button != BTN_LEFT || !window || !OnTitle(*window, at)) {
        first = {};
        return;
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    const double distance = hints->mouseDoubleClickDistance();
    const bool second = first.surface == surface && time - first.time <= uint32_t(hints->mouseDoubleClickInterval()) &&
                        std::abs(at.x() - first.at.x()) <= distance && std::abs(at.y() - first.at.y()) <= distance;
    if (!second) {
        first = {surface, at, time};
        return;
    }
    // A third press begins a new double click.
    first = {};
    DoubleClicked(*window, at);
}

void Enter(void*, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    watch->under = surface;
    watch->x = wl_fixed_to_double(x);
    watch->y = wl_fixed_to_double(y);
}

void Leave(void*, wl_pointer*, uint32_t, wl_surface*)
{
    watch->under = nullptr;
}

void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    watch->x = wl_fixed_to_double(x);
    watch->y = wl_fixed_to_double(y);
}

// Handled once the compositor's events have been read, not in the middle of them: the window
// asks the compositor for a new state.
void Button(void*, wl_pointer*, uint32_t, uint32_t time, uint32_t button, uint32_t state)
{
    if (state != WL_POINTER_BUTTON_STATE_PRESSED)
        return;
    wl_surface* surface = watch->under;
    const QPointF at(watch->x, watch->y);
    QMetaObject::invokeMethod(
        qApp, [surface, at, time, button] { Pressed(surface, at, time, button); }, Qt::QueuedConnection);
}

void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, uint32_t) {}
void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void AxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}

const wl_pointer_listener kListener = {Enter, Leave, Motion, Button, Axis, Frame,
                                       AxisSource, AxisStop, AxisDiscrete, AxisValue120};

// Before the toolkit's connection to the compositor goes.
void StopWatchingTitleClicks()
{
    if (!watch)
        return;
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(watch->pointer)) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(watch->pointer);
    else
        wl_pointer_destroy(watch->pointer);
    delete watch;
    watch = nullptr;
    first = {};
}

} // namespace

void WatchTitleDoubleClicks()
{
    if (watch || !OnWayland() || !Native())
        return;
    auto* display = static_cast<wl_display*>(Native()->nativeResourceForIntegration("wl_display"));
    auto* seat = static_cast<wl_seat*>(Native()->nativeResourceForIntegration("wl_seat"));
    if (!display || !seat)
        return;
    watch = new TitleClickWatch;
    watch->pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(watch->pointer, &kListener, nullptr);
    wl_display_flush(display);
    if (!qApp->property(kQuitHooked).toBool()) {
        qApp->setProperty(kQuitHooked, true);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, StopWatchingTitleClicks);
    }
    // Run as the toolkit's application object is destroyed, before its connection goes.
    qAddPostRoutine(StopWatchingTitleClicks);
}
