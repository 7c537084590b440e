// What the toolkit's accessibility bridge reports about layer windows: dialogs as dialogs with
// their controls in the dialog's order and described by their static texts, message boxes as
// alerts, push buttons named by their texts, the program's annotations; an edit's text pieces
// at every offset; open menus inside their window; what a button's command did to the edits.

#include "platform/accessibility.h"
#include "platform/qt/accessibility_internal.h"
#include "platform/qt/menu_internal.h"
#include "res/resource.h"
#include "test_app.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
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

namespace {

// The pieces of short texts a screen reader asks for, at offsets inside, at the end of and
// outside the text: [start, end), {-1, -1} outside.
TEST(AccessibleText, EachBoundaryGivesThePieceAtBeforeAndAfterAnOffset)
{
    using B = QAccessible::TextBoundaryType;
    struct Case {
        const char16_t* text;
        int offset;
        B boundary;
        TextSide side;
        int start;
        int end;
    };
    const Case cases[] = {
        // A one-digit cell: every boundary, every offset from before the start to past the end.
        {u"5", 0, QAccessible::CharBoundary, TextSide::At, 0, 1},
        {u"5", 1, QAccessible::CharBoundary, TextSide::At, 1, 1},
        {u"5", 1, QAccessible::CharBoundary, TextSide::Before, 0, 1},
        {u"5", 0, QAccessible::CharBoundary, TextSide::After, 1, 1},
        {u"5", 0, QAccessible::WordBoundary, TextSide::At, 0, 1},
        {u"5", 1, QAccessible::WordBoundary, TextSide::At, 0, 1},
        {u"5", 1, QAccessible::WordBoundary, TextSide::Before, 0, 0},
        {u"5", 1, QAccessible::WordBoundary, TextSide::After, 1, 1},
        {u"5", 1, QAccessible::SentenceBoundary, TextSide::At, 0, 1},
        {u"5", 0, QAccessible::LineBoundary, TextSide::At, 0, 1},
        {u"5", 1, QAccessible::LineBoundary, TextSide::At, 0, 1},
        {u"5", 1, QAccessible::ParagraphBoundary, TextSide::At, 0, 1},
        {u"5", 0, QAccessible::NoBoundary, TextSide::At, 0, 1},
        {u"5", 2, QAccessible::WordBoundary, TextSide::At, -1, -1},
        {u"5", -1, QAccessible::CharBoundary, TextSide::At, -1, -1},
        // An empty cell.
        {u"", 0, QAccessible::CharBoundary, TextSide::At, 0, 0},
        {u"", 0, QAccessible::WordBoundary, TextSide::Before, 0, 0},
        {u"", 0, QAccessible::LineBoundary, TextSide::After, 0, 0},
        {u"", 1, QAccessible::LineBoundary, TextSide::At, -1, -1},
        // Words start where they begin and keep the gap after them.
        {u"ab cd", 1, QAccessible::WordBoundary, TextSide::At, 0, 3},
        {u"ab cd", 2, QAccessible::WordBoundary, TextSide::At, 0, 3},
        {u"ab cd", 3, QAccessible::WordBoundary, TextSide::At, 3, 5},
        {u"ab cd", 5, QAccessible::WordBoundary, TextSide::At, 3, 5},
        {u"ab cd", 0, QAccessible::WordBoundary, TextSide::After, 3, 5},
        {u"ab cd", 4, QAccessible::WordBoundary, TextSide::Before, 0, 3},
        {u"ab cd", 2, QAccessible::CharBoundary, TextSide::At, 2, 3},
        {u"ab cd", 4, QAccessible::LineBoundary, TextSide::Before, 0, 0},
        {u"Go. Stop.", 5, QAccessible::SentenceBoundary, TextSide::At, 4, 9},
        {u"Go. Stop.", 1, QAccessible::SentenceBoundary, TextSide::After, 4, 9},
        // A character outside the basic plane is one character of two code units.
        {u"\U0001F600x", 0, QAccessible::CharBoundary, TextSide::At, 0, 2},
        {u"\U0001F600x", 0, QAccessible::CharBoundary, TextSide::After, 2, 3},
        {u"\U0001F600x", 3, QAccessible::CharBoundary, TextSide::Before, 2, 3},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const TextSpan span = TextSpanOf(text, c.offset, c.boundary, c.side);
        EXPECT_EQ(std::make_pair(span.start, span.end), std::make_pair(c.start, c.end))
            << text.toStdString() << " offset " << c.offset << " boundary " << int(c.boundary) << " side " << int(c.side);
    }
}

// The edit's own text interface: every question about a short text answers with a piece of it,
// the text's attributes cover it all (a screen reader speaks a text run by run), and a
// password's text never leaves the control.
TEST(AccessibleText, EditAnswersEveryBoundaryAtEveryOffsetWithPiecesOfItsShownText)
{
    CDialog dialog(IDD_PUZZLE);
    CEdit edit, password;
    RunModal(dialog, [&] {
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_CENTER, CRect(6, 6, 31, 31), &dialog, 1);
        password.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_PASSWORD, CRect(40, 6, 80, 31), &dialog, 2);
        for (const char* content : {"", "7", "12 34"}) {
            SetWindowText(edit.m_hWnd, content);
            QAccessibleInterface* accessible = AccessibleOf(edit.m_hWnd);
            QAccessibleTextInterface* text = accessible->textInterface();
            ASSERT_NE(text, nullptr);
            const QString all = QString::fromLatin1(content);
            EXPECT_EQ(text->characterCount(), all.size());
            EXPECT_EQ(text->text(0, text->characterCount()), all);
            EXPECT_EQ(accessible->text(QAccessible::Value), all);
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                  QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                for (int offset = 0; offset <= all.size() + 1; ++offset) {
                    int start = -2, end = -2;
                    for (const auto& piece : {text->textAtOffset(offset, boundary, &start, &end),
                                              text->textBeforeOffset(offset, boundary, &start, &end),
                                              text->textAfterOffset(offset, boundary, &start, &end)}) {
                        if (offset > all.size())
                            EXPECT_TRUE(piece.isEmpty());
                        else
                            EXPECT_TRUE(all.contains(piece)) << content << " " << offset;
                    }
                }
                int start = -2, end = -2;
                if (!all.isEmpty() && boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary) {
                    EXPECT_EQ(text->textAtOffset(int(all.size()), boundary, &start, &end), all) << int(boundary);
                }
            }
            if (!all.isEmpty()) {
                int start = -2, end = -2;
                text->attributes(0, &start, &end);
                EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, int(all.size()))) << content;
                EXPECT_TRUE(accessible->state().editable);
            }
        }
        SetWindowText(password.m_hWnd, "secret");
        QAccessibleInterface* hidden = AccessibleOf(password.m_hWnd);
        EXPECT_TRUE(hidden->state().passwordEdit);
        EXPECT_FALSE(hidden->textInterface()->text(0, -1).contains(QStringLiteral("secret")));
        EXPECT_FALSE(hidden->text(QAccessible::Value).contains(QStringLiteral("secret")));
        int start = 0, end = 0;
        EXPECT_FALSE(hidden->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end).contains(QStringLiteral("secret")));
        dialog.EndDialog(IDOK);
    });
}

// Assistive technology edits as the edit's Paste does: within the text limit, the first line
// only, nothing in a read-only edit.
TEST(AccessibleText, EditingThroughTheInterfaceKeepsTheEditsRules)
{
    enum Op { Insert, Delete, Replace };
    struct Case {
        const char* before;
        int limit;  // 0: the default
        DWORD style;
        Op op;
        int start;
        int end;
        const char16_t* text;
        const char* after;
    };
    const Case cases[] = {
        {"", 1, 0, Insert, 0, 0, u"56", "5"},
        {"12", 0, 0, Insert, 1, 1, u"3", "132"},
        {"12", 0, 0, Insert, 9, 9, u"3", "123"},
        {"12", 0, 0, Replace, 0, 1, u"x\ny", "x2"},
        {"12", 0, 0, Delete, 0, 1, u"", "2"},
        {"12", 2, 0, Replace, 0, 1, u"789", "72"},
        {"12", 0, ES_READONLY, Delete, 0, 2, u"", "12"},
        {"12", 0, ES_READONLY, Insert, 0, 0, u"3", "12"},
    };
    for (const Case& c : cases) {
        CDialog dialog(IDD_PUZZLE);
        CEdit edit;
        std::string after;
        RunModal(dialog, [&] {
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | c.style, CRect(6, 6, 61, 31), &dialog, 1);
            SetWindowText(edit.m_hWnd, c.before);
            if (c.limit)
                SendMessage(edit.m_hWnd, EM_LIMITTEXT, WPARAM(c.limit), 0);
            QAccessibleEditableTextInterface* editable = AccessibleOf(edit.m_hWnd)->editableTextInterface();
            ASSERT_NE(editable, nullptr);
            const QString text = QString::fromUtf16(c.text);
            switch (c.op) {
            case Insert: editable->insertText(c.start, text); break;
            case Delete: editable->deleteText(c.start, c.end); break;
            case Replace: editable->replaceText(c.start, c.end, text); break;
            }
            after = TextOf(edit.m_hWnd);
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(after, c.after) << c.before << " op " << int(c.op) << " " << c.start << "-" << c.end;
    }
}

constexpr int kFirst = 10;
constexpr int kSecond = 11;

class ControlsDialog : public CDialog {
public:
    explicit ControlsDialog(const DialogTemplate& t) : CDialog(0, nullptr) { InitModalIndirect(t); }
    CEdit later;
    std::function<void()> onFirst;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        later.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(200, 5, 250, 25), this, 60);
        return TRUE;
    }
    afx_msg void OnFirst()
    {
        if (onFirst)
            onFirst();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
    ON_BN_CLICKED(kFirst, OnFirst)
END_MESSAGE_MAP()

DialogTemplate ControlsTemplate()
{
    return SongDialog(260, 100, {
        Item(kButtonClass, kFirst, WS_TABSTOP, 100, 5, 50, 14, "First"),
        Item(kStaticClass, -1, SS_LEFT, 5, 20, 80, 8, "Some loose words"),
        Item(kEditClass, 20, WS_TABSTOP | WS_BORDER, 5, 30, 50, 12),
        Item(kEditClass, 21, WS_TABSTOP | WS_BORDER, 5, 45, 50, 12),
        Item(kStaticClass, -1, SS_LEFT, 5, 60, 80, 8, "x.example.org"),
        Item(kButtonClass, kSecond, WS_TABSTOP, 100, 25, 50, 14, "Second"),
    });
}

// The children come in the dialog's own order (the template's, then the controls the program
// creates), whatever the toolkit's stacking order; the static texts, short ones too, describe
// the dialog and are marked as labelling it, so a screen reader reads each once.
TEST(AccessibleTree, DialogChildrenFollowTheDialogsOrderAndItsStaticTextsDescribeIt)
{
    ControlsDialog dialog(ControlsTemplate());
    std::vector<QString> names;
    QString description;
    bool staticsLabelTheDialog = true;
    RunModal(dialog, [&] {
        // Raising a control changes the toolkit's order of the widgets, not the dialog's.
        Widget(GetDlgItem(dialog.m_hWnd, kFirst))->raise();
        QAccessibleInterface* accessible = AccessibleOf(dialog.m_hWnd);
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* child = accessible->child(i);
            EXPECT_EQ(accessible->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), accessible);
            names.push_back(child->role() == QAccessible::EditableText ? QStringLiteral("edit") : child->text(QAccessible::Name));
            if (child->role() == QAccessible::StaticText) {
                bool labels = false;
                for (const auto& relation : child->relations(QAccessible::Labelled))
                    labels = labels || relation.first == accessible;
                staticsLabelTheDialog = staticsLabelTheDialog && labels;
            }
        }
        description = accessible->text(QAccessible::Description);
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(names, (std::vector<QString>{"First", "Some loose words", "edit", "edit", "x.example.org", "Second", "edit"}));
    EXPECT_EQ(description, QStringLiteral("Some loose words\nx.example.org"));
    EXPECT_TRUE(staticsLabelTheDialog);
}

// The window menu opened from the keyboard: while it is open it is the dialog's last child, its
// items are menu items and separators named without their access-key marks, and an item
// pressed through its action is chosen as by Enter. (That its first item is announced as it
// opens, the screen reader's own test hears: here no bridge takes events.)
TEST(AccessibleTree, OpenWindowMenuIsInItsWindowWithItsItemsAndTheirActions)
{
    CDialog dialog(IDD_PUZZLE);
    std::vector<std::pair<QAccessible::Role, QString>> items;
    bool menuIsLastChild = false, parentIsDialog = false;
    const INT_PTR result = RunModal(dialog, [&] {
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAccessibleInterface* window = AccessibleOf(dialog.m_hWnd);
            QAccessibleInterface* popup = AccessibleOf(menu);
            menuIsLastChild = window->child(window->childCount() - 1) == popup;
            parentIsDialog = popup->parent() == window;
            for (int i = 0; i < popup->childCount(); ++i)
                items.emplace_back(popup->child(i)->role(), popup->child(i)->text(QAccessible::Name));
            // Close, by its action.
            QAccessibleInterface* close = popup->child(popup->childCount() - 1);
            close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        TrackWindowMenuFromKeyboard(dialog.m_hWnd);
    });
    EXPECT_TRUE(menuIsLastChild);
    EXPECT_TRUE(parentIsDialog);
    const std::vector<std::pair<QAccessible::Role, QString>> expected{
        {QAccessible::MenuItem, "还原(R)"}, {QAccessible::MenuItem, "移动(M)"}, {QAccessible::MenuItem, "大小(S)"},
        {QAccessible::MenuItem, "最小化(N)"}, {QAccessible::MenuItem, "最大化(X)"}, {QAccessible::Separator, ""},
        {QAccessible::MenuItem, "关闭(C)"}};
    EXPECT_EQ(items, expected);
    // Close ends the dialog as Cancel.
    EXPECT_EQ(result, IDCANCEL);
}

// A command that rewrites edits while the focus sits on its button is told as a notification
// of the window once it is done: how many edits it filled, rewrote or emptied, and the one text
// they all hold when there is one. Typing into an edit is no command.
TEST(CommandOutcome, ButtonThatChangesEditsIsFollowedByANotificationOfWhatChanged)
{
    struct Case {
        std::vector<const char*> before;
        std::vector<const char*> after;
        const char* told;  // null: nothing
    };
    const Case cases[] = {
        {{"", "", ""}, {"0", "0", "0"}, "已填入 3 个编辑框，都是 0"},
        {{"", "", ""}, {"1", "2", "3"}, "已填入 3 个编辑框"},
        {{"1", "", "3"}, {"2", "2", "3"}, "已填入 1 个编辑框，已改写 1 个编辑框，都是 2"},
        {{"1", "2", "3"}, {"", "", "3"}, "已清空 2 个编辑框"},
        {{"1", "2", "3"}, {"1", "2", "3"}, nullptr},
    };
    for (const Case& c : cases) {
        ControlsDialog dialog(ControlsTemplate());
        QString told;
        QAccessible::Role role = QAccessible::NoRole;
        RunModal(dialog, [&] {
            HWND edits[] = {GetDlgItem(dialog.m_hWnd, 20), GetDlgItem(dialog.m_hWnd, 21), dialog.later.m_hWnd};
            // The dialog starts with the focus on its first button: away from it, the texts
            // set up here are no command's.
            SetFocus(edits[0]);
            for (int i = 0; i < 3; ++i)
                SetWindowText(edits[i], c.before[std::size_t(i)]);
            dialog.onFirst = [&] {
                for (int i = 0; i < 3; ++i)
                    SetWindowText(edits[i], c.after[std::size_t(i)]);
            };
            // Typed into an edit: not told.
            SetFocus(edits[0]);
            Type(edits[0], '9');
            SetWindowText(edits[0], c.before[0]);
            HWND button = GetDlgItem(dialog.m_hWnd, kFirst);
            SetFocus(button);
            Press(button, Qt::Key_Space);
            QTest::qWait(20);
            if (QObject* notification = AnnouncementOf(Widget(dialog))) {
                told = AccessibleOf(notification)->text(QAccessible::Name);
                role = AccessibleOf(notification)->role();
            }
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(told, QString::fromUtf8(c.told ? c.told : "")) << (c.told ? c.told : "nothing");
        if (c.told) {
            EXPECT_EQ(role, QAccessible::Notification);
        }
    }
}

} // namespace
