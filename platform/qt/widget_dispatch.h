#pragma once
// A window may be destroyed from inside the handling of one of its own widget's events (a
// button's click ends the dialog); its widget is then hidden at once and deleted once no event
// of it (or of a widget inside it) is being handled.

class QWidget;

// Marks `widget` as handling one event for the scope's lifetime.
class WidgetDispatchScope {
public:
    explicit WidgetDispatchScope(QWidget* widget);
    ~WidgetDispatchScope();
    WidgetDispatchScope(const WidgetDispatchScope&) = delete;
    WidgetDispatchScope& operator=(const WidgetDispatchScope&) = delete;
};

// Deletes the widgets of destroyed windows that no event handling holds any more.
void ReapDestroyedWidgets();
