// The push button: a click notifies the parent with BN_CLICKED. It never becomes the toolkit's
// default or auto-default button: what Enter does in a dialog is the dialog manager's decision.

#include "platform/button.h"

#include "platform/messages.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/qt/window_creation.h"
#include "platform/window_api.h"

#include <QPushButton>

namespace {

using ButtonWidget = LayerWidgetOf<QPushButton>;

ButtonWidget* ButtonOf(HWND hwnd)
{
    return dynamic_cast<ButtonWidget*>(WidgetOf(hwnd));
}

} // namespace

QWidget* CreateButtonWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent)
{
    auto* button = new ButtonWidget(parent);
    button->hwnd = hwnd;
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setText(QString::fromStdString(creation.textUtf8));
    if (creation.font)
        button->setFont(*creation.font);
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        if (!IsWindow(button->hwnd))
            return;
        WidgetDispatchScope scope(button);
        NotifyParent(button->hwnd, BN_CLICKED);
    });
    return button;
}

LRESULT ButtonDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    ButtonWidget* button = ButtonOf(hwnd);
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Space pushes the button and releases it with a click.
        if (button && event)
            button->ToolkitHandling(event);
        return 0;
    case WM_SETTEXT:
        if (button)
            button->setText(TextFromParam(lParam));
        return TRUE;
    case WM_GETTEXT:
        return button ? CopyTextToParam(button->text(), wParam, lParam) : 0;
    case WM_GETTEXTLENGTH:
        return button ? TextLengthOf(button->text()) : 0;
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}
