#pragma once
// Painting behind its handles: a drawing context (the painter it draws with, none for a colour
// request made before the painter opens, and the colours set on it), and an icon's image.

#include "platform/dc.h"

#include <QPainter>
#include <QPixmap>

#include <memory>

struct DcRecord {
    DcRecord(QWidget* widget, QPainter* painter);
    ~DcRecord();
    DcRecord(const DcRecord&) = delete;
    DcRecord& operator=(const DcRecord&) = delete;

    HDC handle() { return reinterpret_cast<HDC>(this); }

    QWidget* widget;
    QPainter* painter;
    std::unique_ptr<QPainter> ownPainter;
    COLORREF textColor;
    COLORREF bkColor;
    CDC* owner = nullptr;                 // the CDC that made it
    std::unique_ptr<CDC> wrapper;         // the one FromHandle made for it
};

DcRecord* LiveDc(HDC hdc);

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// One image of an icon group, at the system's standard icon size.
struct IconRecord {
    QPixmap pixmap;
};

IconRecord* LiveIcon(HICON icon);
// The loaded icons go before the toolkit does.
void ReleaseIcons();
