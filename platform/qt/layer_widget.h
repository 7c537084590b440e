#pragma once
// The widgets behind layer windows. Each knows its window and offers the toolkit's own handling
// of an event (the window's default processing of the message translated from it).

#include "platform/wintypes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

class LayerWidget {
public:
    virtual ~LayerWidget() = default;
    virtual bool ToolkitHandling(QEvent* event) = 0;
    HWND hwnd = nullptr;
};

template <class Base>
class LayerWidgetOf : public Base, public LayerWidget {
public:
    using Base::Base;

    // Key events go straight to the key handlers: the toolkit's focus chain (Tab) is the
    // dialog manager's business, never the widget's.
    bool ToolkitHandling(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            Base::keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease:
            Base::keyReleaseEvent(static_cast<QKeyEvent*>(event));
            return true;
        default:
            return Base::event(event);
        }
    }
};

using PlainWidget = LayerWidgetOf<QWidget>;

inline LayerWidget* AsLayerWidget(QObject* object) { return dynamic_cast<LayerWidget*>(object); }
