// Message boxes, on the toolkit's message box: modal over their owner, which takes no input
// meanwhile, as a dialog of the dialog manager's would be.

#include "platform/message_box.h"

#include "platform/messages.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_record.h"
#include "platform/win_app.h"
#include "platform/window.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Translates a message box request into a toolkit box, runs it modally and maps the clicked button
// back to a platform id. The type's bits are split by mask into an icon and a button list, whose
// order also settles the default and the Escape answer. The framework variant only fills in icon,
// owner and caption, then calls the plain one.
QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
};

// Order matters to MessageBox: the first entry becomes the default button, the last the Escape
// answer. MB_YESNO thus defaults to IDYES and escapes to IDNO; a lone OK button is both.
std::vector<ButtonChoice> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "确定", QMessageBox::AcceptRole}, {IDCANCEL, "取消", QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, "是(&Y)", QMessageBox::YesRole}, {IDNO, "否(&N)", QMessageBox::NoRole}};
    default:
        return {{IDOK, "确定", QMessageBox::AcceptRole}};
    }
}

} // namespace

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    owner = TopLevelOf(owner);
    QWidget* ownerWidget = WidgetOf(owner);
    QMessageBox box(ownerWidget);
    box.setWindowTitle(QString::fromStdString(Cp936ToUtf8(caption ? caption : "")));
    box.setText(QString::fromStdString(Cp936ToUtf8(text ? text : "")));
    // Keeps markup-like text such as "<b>" literal, where the toolkit would otherwise detect rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(type));
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const ButtonChoice& choice : ButtonsOf(type)) {
        QPushButton* button = box.addButton(QString::fromUtf8(choice.text), choice.role);
        buttons.emplace_back(button, choice.id);
        if (buttons.size() == 1)
            box.setDefaultButton(button);
    }
    box.setEscapeButton(buttons.back().first);
    // Without an owner widget there is no window to block, so the box blocks the whole
    // application.
    box.setWindowModality(ownerWidget ? Qt::WindowModal : Qt::ApplicationModal);
    if (ownerWidget)
        MarkAsOwnedWindow(box);

    ModalOwnerLock lock(owner);
    // An exec that ends without a clicked button is repeated for as long as TakeShownAgain returns
    // true.
    do
        box.exec();
    while (!box.clickedButton() && TakeShownAgain(box));
    lock.Release();
    for (const auto& [button, id] : buttons)
        if (box.clickedButton() == button)
            return id;
    // Reached when the box closed with no button clicked; it counts as the Escape answer.
    return buttons.back().second;
}

// The framework adds the exclamation icon when the type names none, and captions the box with
// the application's name; its owner is the main window.
int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    // MessageBox expects code page 936, so the toolkit's UTF-8 name is converted, while
    // m_pszAppName is passed on unchanged.
    std::string caption = app && app->m_pszAppName
                              ? std::string(app->m_pszAppName)
                              : Utf8ToCp936(QCoreApplication::applicationName().toStdString());
    return MessageBox(owner, text, caption.c_str(), type);
}
