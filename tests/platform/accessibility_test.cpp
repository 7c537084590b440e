// What the toolkit's accessibility bridge reports about layer windows: dialogs as dialogs,
// message boxes as alerts, push buttons named by their texts, and the program's annotations.

#include "platform/accessibility.h"
#include "res/resource.h"
#include "test_app.h"
#include "window_test_support.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QAccessibleInterface* AccessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* AccessibleOf(HWND hwnd)
{
    return AccessibleOf(Widget(hwnd));
}

// The names of the buttons anywhere below `node`.
void CollectButtonNames(QAccessibleInterface* node, std::vector<QString>& names)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child->role() == QAccessible::Button)
            names.push_back(child->text(QAccessible::Name));
        CollectButtonNames(child, names);
    }
}

TEST(AccessibleRoles, DialogsAreDialogsAndTheirButtonsAreNamedByTheirTexts)
{
    CDialog dialog(IDD_PUZZLE);
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    std::vector<std::pair<QAccessible::Role, QString>> buttons;
    RunModal(dialog, [&] {
        role = AccessibleOf(dialog.m_hWnd)->role();
        name = AccessibleOf(dialog.m_hWnd)->text(QAccessible::Name);
        for (int id : {IDC_SOLVE, IDC_RESTORE, IDC_SAVE, IDC_CLEAR, IDC_EXIT}) {
            QAccessibleInterface* button = AccessibleOf(GetDlgItem(dialog.m_hWnd, id));
            buttons.emplace_back(button->role(), button->text(QAccessible::Name));
        }
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(role, QAccessible::Dialog);
    EXPECT_EQ(name, "Nuvrel v1.0");
    const std::vector<std::pair<QAccessible::Role, QString>> expected{
        {QAccessible::Button, QString::fromUtf8("求解")}, {QAccessible::Button, QString::fromUtf8("还原")},
        {QAccessible::Button, QString::fromUtf8("保存")}, {QAccessible::Button, QString::fromUtf8("清空")},
        {QAccessible::Button, QString::fromUtf8("退出")}};
    EXPECT_EQ(buttons, expected);
}

TEST(AccessibleRoles, MessageBoxIsAnAlertThatSaysItsText)
{
    CDialog owner(IDD_PUZZLE);
    g_testApp.m_pMainWnd = &owner;
    QAccessible::Role role = QAccessible::NoRole;
    QString text;
    std::vector<QString> buttons;
    RunModal(owner, [&] {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QAccessibleInterface* alert = AccessibleOf(box);
            role = alert->role();
            text = alert->text(QAccessible::Value);
            CollectButtonNames(alert, buttons);
            QTest::keyClick(box, Qt::Key_Return);
        });
        AfxMessageBox(Utf8ToCp936("输入数据不合法!").c_str(), MB_OK, 0);
        g_testApp.m_pMainWnd = nullptr;
        owner.EndDialog(0);
    });
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(text, QString::fromUtf8("输入数据不合法!"));
    EXPECT_EQ(buttons, (std::vector<QString>{QString::fromUtf8("确定")}));
}

// An edit has no text of its own that says what it is: the annotation names and describes it,
// its value stays its text, and typing into it is what it was.
TEST(Annotation, NamesAndDescribesAnEditWhoseValueStaysItsText)
{
    CDialog dialog(IDD_PUZZLE);
    CEdit edit;
    QString name, description, value, text;
    QAccessible::Role role = QAccessible::NoRole;
    RunModal(dialog, [&] {
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(6, 6, 31, 31), &dialog, 1);
        QAccessibleInterface* accessible = AccessibleOf(edit.m_hWnd);
        EXPECT_EQ(accessible->text(QAccessible::Description), QString());
        SetHwndPropStr(edit.m_hWnd, PROPID_ACC_NAME, Utf8ToCp936("第 1 行，第 1 列").c_str());
        SetHwndPropStr(edit.m_hWnd, PROPID_ACC_DESCRIPTION, Utf8ToCp936("已知").c_str());
        edit.SetFocus();
        Type(edit.m_hWnd, '7');
        role = accessible->role();
        name = accessible->text(QAccessible::Name);
        description = accessible->text(QAccessible::Description);
        value = accessible->text(QAccessible::Value);
        text = QString::fromStdString(TextOf(edit.m_hWnd));
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(role, QAccessible::EditableText);
    EXPECT_EQ(name, QString::fromUtf8("第 1 行，第 1 列"));
    EXPECT_EQ(description, QString::fromUtf8("已知"));
    EXPECT_EQ(value, "7");
    EXPECT_EQ(text, "7");
}

} // namespace
