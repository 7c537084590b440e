// The static control: left-aligned (or centred, right-aligned) text that wraps at word
// boundaries, "&" marking an access key unless SS_NOPREFIX; with SS_ICON, an icon resource at
// its natural size.

#include "platform/icon.h"
#include "platform/messages.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/window_creation.h"
#include "platform/styles.h"
#include "platform/win_app.h"
#include "platform/window_api.h"

#include <QLabel>

namespace {

using StaticWidget = LayerWidgetOf<QLabel>;

StaticWidget* StaticOf(HWND hwnd)
{
    return dynamic_cast<StaticWidget*>(WidgetOf(hwnd));
}

// "&&" shows "&"; a single "&" marks the next character and is not shown.
QString WithoutPrefix(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString ShownText(DWORD style, const QString& text)
{
    return (style & SS_NOPREFIX) ? text : WithoutPrefix(text);
}

} // namespace

QWidget* CreateStaticWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent)
{
    auto* label = new StaticWidget(parent);
    label->hwnd = hwnd;
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    if (creation.font)
        label->setFont(*creation.font);
    const DWORD type = creation.style & SS_TYPEMASK;
    if (type == SS_ICON) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The icon is named by the template's ordinal (or by a number written as text).
        unsigned id = creation.iconId;
        HICON icon = id ? LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(id)) : nullptr;
        IconRecord* image = LiveIcon(icon);
        label->setPixmap(image ? IconPixmapFor(*image, label->devicePixelRatioF()) : QPixmap());
        return label;
    }
    Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter
                               : type == SS_RIGHT ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(ShownText(creation.style, QString::fromStdString(creation.textUtf8)));
    return label;
}

LRESULT StaticDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    StaticWidget* label = StaticOf(hwnd);
    WindowRecord* record = LiveRecord(hwnd);
    switch (message) {
    case WM_CREATE:
        // An icon static takes the icon's size.
        if (label && record && (record->style & SS_TYPEMASK) == SS_ICON && !label->pixmap().isNull())
            label->resize(label->pixmap().deviceIndependentSize().toSize());
        return 0;
    case WM_SETTEXT:
        if (label && record) {
            record->textUtf8 = TextFromParam(lParam).toStdString();
            label->setText(ShownText(record->style, QString::fromStdString(record->textUtf8)));
        }
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}
