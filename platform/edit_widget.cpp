#include "platform/edit_widget_p.h"

#include "platform/controls_p.h"
#include "platform/dc_record_p.h"
#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/widget_disposal_p.h"
#include "platform/window_api.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace {

struct EditColours {
    COLORREF text;
    COLORREF textBackground;
    COLORREF fill;
};

// Before an edit paints, its parent is asked for the colours (WM_CTLCOLOREDIT); what the DC
// then holds and the brush returned are what the edit paints with; no brush: the system's
// window colour.
EditColours AskColours(HWND hwnd, QPainter* painter, QWidget* widget)
{
    DcRecord dc(widget, painter);
    HBRUSH brush = nullptr;
    if (HWND parent = ParentOf(hwnd))
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.handle()), reinterpret_cast<LPARAM>(hwnd)));
    return EditColours{dc.textColor, dc.bkColor, brush ? BrushColor(brush) : GetSysColor(COLOR_WINDOW)};
}

// Where the line edit draws its text: inside the margins, aligned as the control is.
QRect TextRect(const QLineEdit& edit)
{
    const QRect area = edit.contentsRect().marginsRemoved(edit.textMargins()).adjusted(2, 1, -2, -1);
    const QFontMetrics metrics(edit.font());
    const int width = std::min(metrics.horizontalAdvance(edit.text()), area.width());
    return QStyle::alignedRect(edit.layoutDirection(), QStyle::visualAlignment(edit.layoutDirection(), edit.alignment()),
                               QSize(width, metrics.height()), area);
}

} // namespace

bool IsStandardPasteAction(const QAction& action)
{
    // The toolkit names the item with its own (translated) text, the shortcut after a tab.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    return action.text() == paste || action.text().startsWith(paste + QLatin1Char('\t'));
}

EditWidget* EditOf(HWND hwnd)
{
    return dynamic_cast<EditWidget*>(WidgetOf(hwnd));
}

void EditWidget::paintEvent(QPaintEvent* event)
{
    EditColours colours{};
    {
        QPainter painter(this);
        colours = AskColours(hwnd, &painter, this);
        painter.fillRect(rect(), ToQColor(colours.fill));
        if (colours.textBackground != colours.fill && !text().isEmpty())
            painter.fillRect(TextRect(*this), ToQColor(colours.textBackground));
        if (hasBorder) {
            painter.setPen(ToQColor(GetSysColor(COLOR_WINDOWFRAME)));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // The line edit then draws only text, selection and caret on top.
    QPalette textPalette = palette();
    textPalette.setColor(QPalette::Base, Qt::transparent);
    textPalette.setColor(QPalette::Text, ToQColor(colours.text));
    if (textPalette != palette())
        setPalette(textPalette);
    QLineEdit::paintEvent(event);
}

// The toolkit's own context menu, unfiltered as on the platform (no WM_CHAR), but pasting
// within the text limit.
void EditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QPointer<QMenu> menu = createStandardContextMenu();
    QPointer<EditWidget> self = this;
    for (QAction* action : menu->actions()) {
        if (IsStandardPasteAction(*action)) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this, [self] {
                if (self && IsWindow(self->hwnd)) {
                    WidgetDispatchScope scope(self);
                    EditPaste(self->hwnd);
                }
            });
        }
    }
    menu->exec(event->globalPos());
    delete menu.data();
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
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!IsWindow(edit->hwnd))
            return;
        WidgetDispatchScope scope(edit);
        NotifyParent(edit->hwnd, EN_UPDATE);
        if (IsWindow(edit->hwnd))
            NotifyParent(edit->hwnd, EN_CHANGE);
    });
    return edit;
}
