// The dialog manager: a dialog window built from its template (the dialog, then its controls in
// template order, which is the tab order and the z-order, then WM_INITDIALOG, then its place
// on the screen), sized in dialog units of its font; the keys it takes before its controls;
// its default processing; and the modal run of DoModal, which disables the owner meanwhile.

#include "platform/dialog.h"

#include "platform/button.h"
#include "platform/dialog_template.h"
#include "platform/edit.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/input_internal.h"
#include "platform/qt/menu_internal.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/window_creation.h"
#include "platform/qt/window_frame.h"
#include "platform/resources.h"
#include "platform/virtual_keys.h"
#include "platform/win_app.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <cmath>

// One modal run of a dialog, owned by DoModal's frame. It is attached to the dialog's state
// while the window exists, ended by EndDialog and abandoned when the window goes first.
class ModalRun {
public:
    ModalRun() = default;
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;
    ~ModalRun()
    {
        if (m_state)
            m_state->modalRun = nullptr;
    }

    void Attach(DialogState& state)
    {
        m_state = &state;
        state.modalRun = this;
    }
    // EndDialog: the run ends with `result`.
    void End(INT_PTR result)
    {
        m_ended = true;
        m_result = result;
        m_loop.quit();
    }
    // The dialog's window is going: the run ends with the result it has (-1 without EndDialog).
    void Abandon()
    {
        m_ended = true;
        m_loop.quit();
        m_state = nullptr;
    }
    void Run(HWND dialog)
    {
        RunNestedLoop(m_loop, [this, dialog] { return !m_ended && LiveRecord(dialog); });
    }
    bool Ended() const { return m_ended; }
    INT_PTR Result() const { return m_result; }

private:
    DialogState* m_state = nullptr;
    bool m_ended = false;
    INT_PTR m_result = -1;
    QEventLoop m_loop;
};

DialogState::~DialogState()
{
    if (modalRun)
        modalRun->Abandon();
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = (long long)a * b;
    const long long half = std::llabs((long long)c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs((long long)c);
    return int(negative ? -magnitude : magnitude);
}

namespace {

// Dialog units: the dialog font's base units, as the platform measures them. The horizontal
// unit is the average width of the 52 Latin letters, rounded as the platform rounds it,
// (width of "A..Za..z" / 26 + 1) / 2; the vertical unit is the font's height (ascent plus
// descent). A dialog unit is a quarter of the horizontal and an eighth of the vertical one.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

int UnitsToPixelsX(int units, const BaseUnits& base) { return MulDiv(units, base.x, 4); }
int UnitsToPixelsY(int units, const BaseUnits& base) { return MulDiv(units, base.y, 8); }

// The template's font (DS_SETFONT) at the screen's logical resolution, points -> pixels as the
// platform converts them; the application's font without DS_SETFONT.
QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    if (!(dialogTemplate.style & DS_SETFONT))
        return QApplication::font();
    QFont font(QString::fromStdString(dialogTemplate.typeface));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
    // A font of n points is n * dpi / 72 pixels high (character height, as the platform asks).
    font.setPixelSize(MulDiv(dialogTemplate.pointSize, dpi, 72));
    if (dialogTemplate.weight >= 600)
        font.setWeight(QFont::Bold);
    font.setItalic(dialogTemplate.italic != 0);
    return font;
}

BaseUnits MeasureBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

BaseUnits BaseUnitsOf(const DialogState& state)
{
    return BaseUnits{state.baseUnitX, state.baseUnitY};
}

bool IsTabStop(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && (record->style & WS_TABSTOP) && (record->style & WS_VISIBLE) && record->enabled;
}

bool IsPushButton(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->kind == WindowKind::Button;
}

// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping around;
// from the start when `control` is null.
HWND NextTabStop(HWND dialog, HWND control, bool previous)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record)
        return nullptr;
    const std::vector<HWND>& order = record->children;
    const int count = int(order.size());
    if (count == 0)
        return nullptr;
    const auto at = std::find(order.begin(), order.end(), control);
    int start = at == order.end() ? (previous ? 0 : count - 1) : int(at - order.begin());
    for (int step = 1; step <= count; ++step) {
        int index = ((start + (previous ? -step : step)) % count + count) % count;
        if (IsTabStop(order[std::size_t(index)]))
            return order[std::size_t(index)];
    }
    return nullptr;
}

// The dialog manager selects an edit's text as it gives the edit the focus.
void SelectIfEdit(HWND control)
{
    WindowRecord* record = LiveRecord(control);
    if (record && record->kind == WindowKind::Edit)
        SendMessage(control, EM_SETSEL, 0, -1);
}

// The control that the focus is in (or inside), among the dialog's own controls.
HWND ControlOf(HWND dialog, HWND hwnd)
{
    for (HWND w = hwnd; w; w = ParentOf(w))
        if (ParentOf(w) == dialog)
            return w;
    return nullptr;
}

// Enter: the focused push button, else the default button (DM_GETDEFID), else IDOK.
void PressEnter(HWND dialog, HWND control)
{
    if (IsPushButton(control)) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(control)), BN_CLICKED),
                    reinterpret_cast<LPARAM>(control));
        return;
    }
    const LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    const int id = HIWORD(WPARAM(defId)) == DC_HASDEFID ? LOWORD(WPARAM(defId)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The BS_DEFPUSHBUTTON control, if any.
int DefaultButtonId(const WindowRecord& record)
{
    for (HWND child : record.children) {
        WindowRecord* control = LiveRecord(child);
        if (control->kind == WindowKind::Button && (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return control->id;
    }
    return 0;
}

// A context-menu request that reaches the dialog opens the window menu: from a right click on
// its background, a static text or a push button (an edit keeps its own menu), or from the
// keyboard (Shift+F10, the Menu key; lParam -1).
void ContextMenu(HWND dialog, LPARAM where)
{
    QWidget* widget = WidgetOf(dialog);
    if (!widget)
        return;
    if (where == -1) {
        TrackWindowMenuFromKeyboard(dialog);
        return;
    }
    const QPoint global{short(LOWORD(WPARAM(where))), short(HIWORD(WPARAM(where)))};
    if (widget->rect().contains(widget->mapFromGlobal(global)))
        TrackWindowMenu(dialog, global.x(), global.y(), true);
}

// The predefined control classes: by ordinal (0x80 Button, 0x81 Edit, 0x82 Static) or by name.
WindowKind KindOfItem(const SzOrOrd& windowClass)
{
    if (windowClass.isOrdinal) {
        switch (windowClass.ordinal) {
        case 0x80: return WindowKind::Button;
        case 0x81: return WindowKind::Edit;
        case 0x82: return WindowKind::Static;
        default: return WindowKind::Plain;
        }
    }
    return KindOfClassName(windowClass.text);
}

std::unique_ptr<CWnd> ObjectFor(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Button: return std::make_unique<CButton>();
    case WindowKind::Edit: return std::make_unique<CEdit>();
    default: return std::make_unique<CWnd>();
    }
}

void CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, const DialogState& state)
{
    const BaseUnits base = BaseUnitsOf(state);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        WindowCreation creation;
        creation.kind = KindOfItem(item.windowClass);
        creation.style = item.style | WS_CHILD;
        creation.exStyle = item.exStyle;
        creation.rect = QRect(UnitsToPixelsX(item.x, base), UnitsToPixelsY(item.y, base),
                              UnitsToPixelsX(item.cx, base), UnitsToPixelsY(item.cy, base));
        creation.parent = dialog;
        creation.id = item.id;
        if (item.title.isOrdinal)
            creation.iconId = item.title.ordinal;
        else
            creation.textUtf8 = item.title.text;
        creation.font = &state.font;
        creation.ownedWnd = ObjectFor(creation.kind);
        CreateLayerWindow(std::move(creation));
    }
}

// Position (0, 0) or DS_CENTER: centred over the owner, or on the screen without one; any
// other position is relative to the owner's client area (the screen without an owner).
void PlaceDialog(HWND dialog, const DialogTemplate& dialogTemplate, const BaseUnits& base, HWND owner)
{
    QWidget* widget = WidgetOf(dialog);
    QWidget* ownerWidget = WidgetOf(owner);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = ownerWidget ? ownerWidget->frameGeometry()
                       : screen    ? screen->availableGeometry()
                                   : QRect(0, 0, 0, 0);
    if ((dialogTemplate.x == 0 && dialogTemplate.y == 0) || (dialogTemplate.style & DS_CENTER)) {
        // The whole window, frame included, is centred. Asking for the frame has made the
        // toolkit's window, which moves by its client area from then on.
        const QMargins margins = FrameMargins(*widget);
        const QSize frame = widget->size().grownBy(margins);
        widget->move(area.left() + (area.width() - frame.width()) / 2 + margins.left(),
                     area.top() + (area.height() - frame.height()) / 2 + margins.top());
        return;
    }
    QPoint origin = ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    widget->move(origin + QPoint(UnitsToPixelsX(dialogTemplate.x, base), UnitsToPixelsY(dialogTemplate.y, base)));
}

// Null when the window cannot be made. The window is not shown yet.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, CWnd* dialog, HWND owner, ModalRun& run)
{
    const QFont font = DialogFont(dialogTemplate);
    const BaseUnits base = MeasureBaseUnits(font);

    WindowCreation creation;
    creation.kind = WindowKind::Dialog;
    creation.style = dialogTemplate.style & ~WS_VISIBLE;
    creation.exStyle = dialogTemplate.exStyle;
    creation.rect = QRect(0, 0, UnitsToPixelsX(dialogTemplate.cx, base), UnitsToPixelsY(dialogTemplate.cy, base));
    creation.owner = owner;
    creation.textUtf8 = dialogTemplate.title;
    creation.wnd = dialog;
    creation.showWhenVisible = false;
    HWND hwnd = CreateLayerWindow(std::move(creation));
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return nullptr;
    record->style |= dialogTemplate.style & WS_VISIBLE;
    DialogState& state = *record->dialog;
    state.font = font;
    state.baseUnitX = base.x;
    state.baseUnitY = base.y;
    run.Attach(state);

    CreateControls(hwnd, dialogTemplate, state);
    if (!IsWindow(hwnd))
        return nullptr;
    HWND first = NextTabStop(hwnd, nullptr, false);
    // TRUE from WM_INITDIALOG: the focus goes to the first tab stop.
    if (SendMessage(hwnd, WM_INITDIALOG, WPARAM(first), 0) && IsWindow(hwnd)) {
        first = NextTabStop(hwnd, nullptr, false);
        if (first) {
            SelectIfEdit(first);
            SetFocus(first);
        }
    }
    if (!IsWindow(hwnd))
        return nullptr;
    PlaceDialog(hwnd, dialogTemplate, base, owner);
    return hwnd;
}

bool LoadDialogTemplate(UINT id, const DialogTemplate* indirect, DialogTemplate& out)
{
    if (indirect) {
        out = *indirect;
        return true;
    }
    ResourceData bytes = FindResourceData(ResourceType::kDialog, id);
    return bytes && ParseDialogTemplate(bytes, out);
}

// An explicit parent's top-level window; without one, the application's main window when it
// has a window (and is not this dialog).
HWND ModalOwner(const CDialog& dialog, CWnd* parent)
{
    if (parent && parent->m_hWnd)
        return TopLevelOf(parent->m_hWnd);
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd != &dialog && IsWindow(app->m_pMainWnd->m_hWnd))
        return app->m_pMainWnd->m_hWnd;
    return nullptr;
}

} // namespace

bool DialogTakesKey(HWND hwnd, unsigned virtualKey, bool shift, bool control)
{
    HWND dialog = TopLevelOf(hwnd);
    WindowRecord* record = LiveRecord(dialog);
    if (!record || record->kind != WindowKind::Dialog)
        return false;
    HWND focused = ControlOf(dialog, hwnd);
    switch (virtualKey) {
    case VK_TAB: {
        if (control)
            return false;
        if (HWND next = NextTabStop(dialog, focused, shift)) {
            SelectIfEdit(next);
            SetFocusByTab(next, shift);
        }
        return true;
    }
    case VK_RETURN:
        PressEnter(dialog, focused);
        return true;
    case VK_ESCAPE:
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    default:
        return false;
    }
}

// The default processing of a dialog window, on top of every window's: WM_CLOSE is Cancel,
// the default button id, and the window menu on a right click on the dialog's background.
LRESULT DialogDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_CLOSE: {
        // The platform posts Cancel, unless the Cancel button is there and disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        int id = DefaultButtonId(*record);
        return id ? LRESULT(MAKELONG(WORD(id), DC_HASDEFID)) : 0;
    }
    case WM_INITDIALOG:
        return TRUE;
    case WM_CONTEXTMENU:
        ContextMenu(hwnd, lParam);
        return 0;
    default:
        return PlainDefaultProc(hwnd, message, wParam, lParam, event);
    }
}

ModalOwnerLock::ModalOwnerLock(HWND owner)
    : m_owner(owner), m_focus(GetFocus()), m_disabled(owner && IsWindowEnabled(owner))
{
    if (m_disabled)
        EnableWindow(owner, FALSE);
}

void ModalOwnerLock::Release()
{
    if (!m_disabled)
        return;
    m_disabled = false;
    if (!IsWindow(m_owner))
        return;
    EnableWindow(m_owner, TRUE);
    if (QWidget* widget = WidgetOf(m_owner))
        widget->activateWindow();
    if (m_focus && IsWindow(m_focus) && TopLevelOf(m_focus) == m_owner)
        SetFocus(m_focus);
}

INT_PTR CDialog::DoModal()
{
    DialogTemplate dialogTemplate;
    if (m_hWnd || !LoadDialogTemplate(m_nIDTemplate, m_indirectTemplate.get(), dialogTemplate))
        return -1;
    HWND owner = ModalOwner(*this, m_pParentWnd);
    ModalOwnerLock lock(owner);

    ModalRun run;
    HWND hwnd = CreateDialogWindow(dialogTemplate, this, owner, run);
    if (hwnd && !run.Ended() && !QuitPending()) {
        QWidget* widget = WidgetOf(hwnd);
        if (owner)
            widget->setWindowModality(Qt::WindowModal);
        ::ShowWindow(hwnd, SW_SHOW);
        widget->raise();
        widget->activateWindow();
        run.Run(hwnd);
    }
    if (IsWindow(hwnd))
        ::ShowWindow(hwnd, SW_HIDE);
    lock.Release();
    const INT_PTR result = run.Result();
    if (IsWindow(hwnd) && m_hWnd == hwnd)
        DestroyWindow();
    return result;
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_indirectTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

// Outside a modal run the dialog is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record || !record->dialog)
        return FALSE;
    if (record->dialog->modalRun)
        record->dialog->modalRun->End(result);
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
