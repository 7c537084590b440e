// Painting: the drawing context valid while a window paints, the colours set on a context,
// icons drawn on it, and the invalidation that makes a window paint.

#include "platform/dc.h"

#include "platform/qt/live_records.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/window_widgets.h"
#include "platform/window.h"
#include "platform/window_api.h"

#include <QWidget>


namespace {

// The contexts that exist now. A DcRecord enters on construction and leaves on destruction, and
// the functions here look a HDC up through LiveDc before using it, so a null result means there is
// no context to work on.
LiveRecords<DcRecord>& LiveDcs()
{
    static LiveRecords<DcRecord> live;
    return live;
}

// Sets one of the context's colours; the previous one, or CLR_INVALID for no context.
COLORREF ReplaceColour(HDC hdc, COLORREF DcRecord::*which, COLORREF color)
{
    DcRecord* record = LiveDc(hdc);
    if (!record)
        return 0xFFFFFFFF;
    COLORREF previous = record->*which;
    record->*which = color;
    return previous;
}

} // namespace

DcRecord::DcRecord(QWidget* widget, QPainter* painter)
    : widget(widget), painter(painter), textColor(GetSysColor(COLOR_WINDOWTEXT)),
      bkColor(GetSysColor(COLOR_WINDOW))
{
    LiveDcs().Add(this);
}

// owner is a CPaintDC that the record does not own, so its handle must be cleared before this
// memory goes; wrapper belongs to the record and is destroyed with it.
DcRecord::~DcRecord()
{
    LiveDcs().Remove(this);
    if (wrapper)
        wrapper->m_hDC = nullptr;
    if (owner)
        owner->m_hDC = nullptr;
}

DcRecord* LiveDc(HDC hdc)
{
    return LiveDcs().Find(hdc);
}

// Prefers the CPaintDC that opened the context; otherwise one wrapper is made on first request and
// reused. Either way the record keeps the link, so callers must not delete the result or keep a
// wrapper past EndPaint.
CDC* CDC::FromHandle(HDC hdc)
{
    DcRecord* record = LiveDc(hdc);
    if (!record)
        return nullptr;
    if (record->owner)
        return record->owner;
    if (!record->wrapper) {
        record->wrapper = std::make_unique<CDC>();
        record->wrapper->m_hDC = hdc;
    }
    return record->wrapper.get();
}

CPaintDC::CPaintDC(CWnd* window)
{
    m_hWnd = window ? window->m_hWnd : nullptr;
    m_hDC = BeginPaint(m_hWnd, &m_ps);
    // From here FromHandle returns this object instead of making a wrapper.
    if (DcRecord* record = LiveDc(m_hDC))
        record->owner = this;
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_hWnd, &m_ps);
}

// Valid while the window paints (inside WM_PAINT): the painter then draws on its widget.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !paint)
        return nullptr;
    auto* record = new DcRecord(widget, nullptr);
    record->ownPainter = std::make_unique<QPainter>();
    // A QPainter can draw on a widget only during its paint event. Outside one, painter stays
    // null: colours can still be set, but DrawIcon returns FALSE.
    if (widget->testAttribute(Qt::WA_WState_InPaintEvent))
        record->ownPainter->begin(widget);
    if (record->ownPainter->isActive())
        record->painter = record->ownPainter.get();
    paint->hdc = record->handle();
    paint->fErase = TRUE;
    paint->rcPaint = RECT{0, 0, widget->width(), widget->height()};
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    DcRecord* record = paint ? LiveDc(paint->hdc) : nullptr;
    if (!record)
        return FALSE;
    // This also destroys ownPainter, which ends the painting; Qt requires that before the paint
    // event returns.
    delete record;
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return ReplaceColour(hdc, &DcRecord::textColor, color);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return ReplaceColour(hdc, &DcRecord::bkColor, color);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    DcRecord* record = LiveDc(hdc);
    IconRecord* image = LiveIcon(icon);
    if (!record || !record->painter || !image)
        return FALSE;
    record->painter->drawPixmap(x, y, IconPixmapFor(*image, record->painter->device()->devicePixelRatioF()));
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return FALSE;
    // RECT excludes its right and bottom edges while QRect includes its second corner, hence the
    // -1: left 10 and right 20 cover pixels 10 to 19.
    if (rect)
        widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    else
        widget->update();
    return TRUE;
}
