// The layer's popup menus (the window menu, an edit's menu) as a screen reader reads them: a
// menu open over a window is a child of that window in the accessible tree (the toolkit makes
// every popup a child of the application, which does not list it, so a reader found no menu
// around the focused item and could tell neither its role nor its position), and its items
// are menu items and separators with their texts, states and access keys.

#include "platform/qt/accessibility_internal.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

const char kLayerMenu[] = "nuvrelLayerMenu";

// "&&" is an "&"; a single "&" marks the access key and is not read.
QString WithoutAmpersands(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu* menu() const { return static_cast<QMenu*>(widget()); }

    QAccessibleInterface* parent() const override
    {
        if (QWidget* owner = menu()->parentWidget())
            return QAccessible::queryAccessibleInterface(owner->window());
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        if (index < 0 || index >= actions.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(actions[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
};

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override { return m_menu && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return m_menu ? QAccessible::queryAccessibleInterface(m_menu.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The text before a tab is the item's; after it, its shortcut.
    QString text(QAccessible::Text which) const override
    {
        if (!isValid() || m_action->isSeparator())
            return QString();
        const QString all = m_action->text();
        const qsizetype tab = all.indexOf(QLatin1Char('\t'));
        switch (which) {
        case QAccessible::Name:
            return WithoutAmpersands(tab < 0 ? all : all.left(tab));
        case QAccessible::Accelerator:
            return tab < 0 ? QString() : all.mid(tab + 1);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect local = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        if (!m_menu->isVisible() || !m_action->isVisible())
            state.invisible = true;
        if (!m_action->isEnabled())
            state.disabled = true;
        if (m_action->isSeparator())
            return state;
        state.focusable = true;
        if (m_menu->activeAction() == m_action) {
            state.focused = true;
            state.selected = true;
        }
        if (m_menu->defaultAction() == m_action)
            state.defaultButton = true;
        if (m_action->isCheckable()) {
            state.checkable = true;
            state.checked = m_action->isChecked();
        }
        return state;
    }

    // Pressing an item chooses it as Enter on it would.
    QStringList actionNames() const override
    {
        if (!isValid() || m_action->isSeparator() || !m_action->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || !m_action->isEnabled() || !m_menu->isVisible())
            return;
        m_menu->setActiveAction(m_action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_menu, &enter);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

QMenu* LayerMenuOf(QObject* object)
{
    auto* menu = qobject_cast<QMenu*>(object);
    return menu && menu->property(kLayerMenu).toBool() ? menu : nullptr;
}

} // namespace

QAccessibleInterface* LayerMenuInterface(QObject* object)
{
    if (QMenu* menu = LayerMenuOf(object))
        return new MenuAccessible(menu);
    if (auto* action = qobject_cast<QAction*>(object))
        if (QMenu* menu = LayerMenuOf(action->parent()))
            return new MenuItemAccessible(menu, action);
    return nullptr;
}

QMenu* NewLayerMenu(QWidget* window)
{
    auto* menu = new QMenu(window);
    menu->setProperty(kLayerMenu, true);
    return menu;
}

QAction* ExecMenu(QMenu& menu, const QPoint& at, bool fromKeyboard)
{
    if (fromKeyboard) {
        // The keys keep their meaning (Down goes to the first item that can be chosen, Enter
        // chooses nothing yet): the first item is announced as the current one, not made so.
        QPointer<QMenu> open = &menu;
        QTimer::singleShot(0, &menu, [open] {
            if (!open || !open->isVisible() || open->activeAction() || !QAccessible::isActive())
                return;
            const QList<QAction*> actions = open->actions();
            for (int i = 0; i < actions.size(); ++i) {
                if (actions[i]->isSeparator() || !actions[i]->isVisible())
                    continue;
                QAccessibleEvent event(open.data(), QAccessible::Focus);
                event.setChild(i);
                QAccessible::updateAccessibility(&event);
                return;
            }
        });
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    QAction* chosen = menu.exec(at);
    // The screen reader followed the items; when the focus is still where it was once the
    // choice has been carried out, it is told that the focus is back there.
    QTimer::singleShot(0, qApp, [focus] {
        if (focus && focus == QApplication::focusWidget() && focus->window() == QApplication::activeWindow()
            && !QApplication::activePopupWidget()) {
            QAccessibleEvent event(focus.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
    return chosen;
}
