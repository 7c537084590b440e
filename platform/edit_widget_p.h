#pragma once
// The single-line edit's widget. Typing never reaches it directly: the window's default
// processing of WM_KEYDOWN / WM_CHAR edits it through the operations below. It paints with the
// colours its parent answers to the control-colour request.

#include "platform/layer_widget_p.h"

#include <QLineEdit>

class QAction;

class EditWidget : public LayerWidgetOf<QLineEdit> {
public:
    explicit EditWidget(QWidget* parent) : LayerWidgetOf<QLineEdit>(parent) {}

    bool hasBorder = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

EditWidget* EditOf(HWND hwnd);

// The Paste item of the toolkit's standard context menu of a line edit.
bool IsStandardPasteAction(const QAction& action);

// The edit operations, respecting the text limit (EN_MAXTEXT when it is reached).
void EditInsert(HWND hwnd, const QString& text);
void EditPaste(HWND hwnd);
