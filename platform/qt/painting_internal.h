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

#include <vector>

// An icon group: its image of the system's standard icon size, and its best image of each size
// it holds (the desktop picks the size it shows; a screen of more device pixels per pixel takes
// a larger one).
struct IconRecord {
    QPixmap pixmap;
    std::vector<QImage> images;
};

IconRecord* LiveIcon(HICON icon);
// The icon drawn at its standard size on a device of `devicePixelRatio`: the smallest image of
// the group with as many device pixels, or the largest one, scaled to that many.
QPixmap IconPixmapFor(const IconRecord& icon, qreal devicePixelRatio);
// The loaded icons go before the toolkit does.
void ReleaseIcons();
