// The edit control as a screen reader reads it: an editable text whose value is its text, with
// the text interfaces answered here rather than by the toolkit's default, whose word search
// never returns for some offsets of a one-character text (the program would freeze as soon as a
// screen reader asked). The attributes of the text cover all of it, so a reader that speaks a
// text run by run speaks the whole content when the focus arrives.

#include "platform/qt/accessibility_internal.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace {

class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // What the control shows: a password's placeholders, never its text.
    QString shown() const { return edit()->displayText(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(which);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        if (index == 0 && edit()->hasSelectedText()) {
            *start = int(edit()->selectionStart());
            *end = int(edit()->selectionEnd());
        } else {
            *start = *end = 0;
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        const int length = characterCount();
        start = qBound(0, start, length);
        end = qBound(0, end, length);
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        const QString all = shown();
        start = qBound(0, start, int(all.size()));
        end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(shown().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return piece(offset, boundary, TextSide::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return piece(offset, boundary, TextSide::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return piece(offset, boundary, TextSide::After, start, end);
    }

    // One run of attributes over the whole text (none of them set).
    QString attributes(int offset, int* start, int* end) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *start = *end = -1;
        } else {
            *start = 0;
            *end = length;
        }
        return QString();
    }

    QRect characterRect(int offset) const override
    {
        const QString all = shown();
        if (offset < 0 || offset >= all.size())
            return QRect();
        const QFontMetrics metrics(edit()->font());
        const QRect area = EditTextRect(*edit());
        const int x = area.left() + metrics.horizontalAdvance(all.left(offset));
        const QRect local(x, area.top(), metrics.horizontalAdvance(all.mid(offset, 1)), area.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int, int) override {}

    // Editing by assistive technology (dictation, for one) works as the edit's Paste does.
    void deleteText(int start, int end) override { ReplaceEditText(*edit(), start, end, QString()); }
    void insertText(int offset, const QString& text) override { ReplaceEditText(*edit(), offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { ReplaceEditText(*edit(), start, end, text); }

private:
    QString piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int* start, int* end) const
    {
        const QString all = shown();
        const TextSpan span = TextSpanOf(all, offset, boundary, side);
        *start = span.start;
        *end = span.end;
        return span.start < 0 ? QString() : all.mid(span.start, span.end - span.start);
    }
};

} // namespace

QAccessibleInterface* CreateEditAccessible(QLineEdit* edit)
{
    return new EditAccessible(edit);
}
