#pragma once
// Deleting the widget of a destroyed window. A window may be destroyed from inside the handling
// of one of its own widget's events (a button's click ends the dialog); the widget is then
// hidden at once and deleted once no event of it (or of a widget inside it) is being handled.

class QWidget;

// Marks `widget` as handling an event for the lifetime of the scope.
class WidgetDispatchScope {
public:
    explicit WidgetDispatchScope(QWidget* widget);
    ~WidgetDispatchScope();
    WidgetDispatchScope(const WidgetDispatchScope&) = delete;
    WidgetDispatchScope& operator=(const WidgetDispatchScope&) = delete;
};

void DisposeWidget(QWidget* widget);
void ReapDestroyedWidgets();
