#pragma once
// The layer's windows as assistive technology sees them (accessibility.cpp, accessible_edit.cpp,
// accessible_menu.cpp, accessible_text.cpp, command_outcome.cpp).

#include <QAccessible>
#include <QRect>

class QAction;
class QLineEdit;
class QMenu;
class QPoint;
class QObject;
class QString;
class QWidget;

// The interfaces the accessibility bridge cannot take from the widgets alone: a dialog's widget
// is a plain one to it, an edit's text is the layer's to answer for. The toolkit's start
// installs them.
void InstallAccessibleRoles();

// A piece of a text, [start, end); {-1, -1} for an offset outside the text.
struct TextSpan {
    int start;
    int end;
};
enum class TextSide { Before, At, After };
// The character, word, sentence, line or paragraph (or the whole text, NoBoundary) at `offset`
// of a single-line text, or the piece before or after that one (empty at either end).
TextSpan TextSpanOf(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side);

// The accessible interface of the layer's edit control (accessible_edit.cpp).
QAccessibleInterface* CreateEditAccessible(QLineEdit* edit);
// Where an edit control draws its text, in its own coordinates (edit.cpp).
QRect EditTextRect(const QLineEdit& edit);
// Replaces [start, end) of an edit's text (end -1: to the end) with the first line of `text`,
// as the edit's Paste would: nothing in a read-only edit, no more than its text limit; the
// character filter of a subclass is not asked, as for Paste (edit.cpp).
void ReplaceEditText(QLineEdit& edit, int start, int end, const QString& text);

// An edit's text changed from `before` to `after` (command_outcome.cpp). When that happens while
// the focus sits on a push button of the same window, the button's command changed it: once the
// command is done, the window's notification says what it changed, which a screen reader reads
// out to the user who pressed the button.
void NoteEditTextChange(QWidget* edit, const QString& before, const QString& after);
// From now on, the events an edit sends while the focus sits on a push button of its window
// wait until that notification has gone out (command_outcome.cpp).
void HoldCommandEditEvents();
// The window's notification object, a child of its widget; null before its first one.
QObject* AnnouncementOf(QWidget* window);
// The notification's interface; null for any other object.
QAccessibleInterface* AnnouncementInterface(QObject* object);

// A popup menu of the layer's, owned by `window` (deleted with it at the latest), which is where
// a screen reader finds it while it is open (accessible_menu.cpp).
QMenu* NewLayerMenu(QWidget* window);
// The interfaces of those menus and of their items; null for any other object.
QAccessibleInterface* LayerMenuInterface(QObject* object);
// Runs a popup menu of the layer's at `at` until it closes; the chosen action, or null. Opened
// from the keyboard, the menu's first item is announced to a screen reader as it opens, as the
// platform's menus start there; the keys keep their meaning. Once the menu has closed and its
// choice is carried out, a focus still where it was is announced there again.
QAction* ExecMenu(QMenu& menu, const QPoint& at, bool fromKeyboard);
