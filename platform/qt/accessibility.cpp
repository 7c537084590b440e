// What the toolkit's accessibility bridge reports about layer windows beyond its own defaults:
// the program's annotations; dialogs as dialogs, their controls in the dialog's own order (the
// tab order) and their open menus among them; a dialog described by its static texts; the
// edit control's text, the popup menus and a window's notification through the layer's own
// interfaces (accessible_edit.cpp, accessible_menu.cpp, command_outcome.cpp). Push buttons
// keep the toolkit's interface, named by their texts.

#include "platform/accessibility.h"

#include "platform/cstring.h"
#include "platform/qt/accessibility_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/window_record.h"
#include "platform/styles.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace {

WindowRecord* RecordOf(QObject* object)
{
    LayerWidget* layerWidget = AsLayerWidget(object);
    return layerWidget ? LiveRecord(layerWidget->hwnd) : nullptr;
}

bool IsTextStatic(const WindowRecord& record)
{
    return record.kind == WindowKind::Static && (record.style & SS_TYPEMASK) != SS_ICON;
}

// A dialog's widget is a plain top-level widget, which the toolkit reports as a client area;
// only the window record knows it is a dialog. Its children come in the order of the dialog's
// controls, which is the order Tab visits them, where the toolkit would list its widgets in
// their stacking order; a menu open over the dialog comes last, so that a screen reader finds
// the menu whose item has the focus, with its items and their positions.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Dialog) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QObject*> all = children();
        if (index < 0 || index >= int(all.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QObject*> all = children();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == child->object())
                return int(i);
        return -1;
    }

    // Without a description of the program's, the dialog's static texts describe it, all of
    // them: a screen reader announcing a dialog leaves short loose texts out (a web address,
    // a date), so the statics are marked as labelling the dialog and read through this.
    QString text(QAccessible::Text which) const override
    {
        QString own = QAccessibleWidget::text(which);
        if (which != QAccessible::Description || !own.isEmpty())
            return own;
        QStringList texts;
        for (QObject* control : children()) {
            WindowRecord* record = RecordOf(control);
            auto* label = qobject_cast<QLabel*>(control);
            if (record && label && IsTextStatic(*record) && label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        }
        return texts.join(QLatin1Char('\n'));
    }

private:
    std::vector<QObject*> children() const
    {
        std::vector<QObject*> all;
        const auto add = [&all](QObject* child) {
            if (child && std::find(all.begin(), all.end(), child) == all.end())
                all.push_back(child);
        };
        if (WindowRecord* record = RecordOf(widget()))
            for (HWND child : record->children)
                if (QWidget* childWidget = WidgetOf(child); childWidget && childWidget->parentWidget() == widget())
                    add(childWidget);
        const QList<QWidget*> direct = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : direct)
            if (!child->isWindow())
                add(child);
        for (QWidget* child : direct)
            if (qobject_cast<QMenu*>(child) && child->isVisible())
                add(child);
        return all;
    }
};

// A static text says its text; in a dialog it is marked as one of the texts that describe it.
class StaticAccessible : public QAccessibleWidget {
public:
    explicit StaticAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(which);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto all = QAccessibleWidget::relations(match);
        QWidget* parent = widget()->parentWidget();
        WindowRecord* parentRecord = parent ? RecordOf(parent) : nullptr;
        if ((match & QAccessible::Labelled) && parentRecord && parentRecord->kind == WindowKind::Dialog)
            all.append(qMakePair(QAccessible::queryAccessibleInterface(parent), QAccessible::Relation(QAccessible::Labelled)));
        return all;
    }
};

QAccessibleInterface* LayerInterface(const QString&, QObject* object)
{
    if (QAccessibleInterface* menu = LayerMenuInterface(object))
        return menu;
    if (QAccessibleInterface* announcement = AnnouncementInterface(object))
        return announcement;
    WindowRecord* record = RecordOf(object);
    if (!record)
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (record->kind) {
    case WindowKind::Dialog:
        return new DialogAccessible(widget);
    case WindowKind::Edit:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return CreateEditAccessible(edit);
        return nullptr;
    case WindowKind::Static:
        if (auto* label = qobject_cast<QLabel*>(widget); label && IsTextStatic(*record))
            return new StaticAccessible(label);
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void SetHwndPropStr(HWND hwnd, MSAAPROPID idProp, LPCTSTR str)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return;
    const QString text = QString::fromStdString(Cp936ToUtf8(str ? str : ""));
    // The toolkit tells the bridge of a change itself; an annotation set again as it was is no
    // change (a screen reader hears of every change, and many at once make it drop some).
    switch (idProp) {
    case PROPID_ACC_NAME:
        if (widget->accessibleName() != text)
            widget->setAccessibleName(text);
        break;
    case PROPID_ACC_DESCRIPTION:
        if (widget->accessibleDescription() != text)
            widget->setAccessibleDescription(text);
        break;
    }
}

void InstallAccessibleRoles()
{
    QAccessible::installFactory(LayerInterface);
    HoldCommandEditEvents();
}
