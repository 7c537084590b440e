#pragma once
// Dialog units: the dialog font's base units, as the platform measures them. The horizontal
// unit is the average width of the 52 Latin letters, rounded as the platform rounds it,
// (width of "A..Za..z" / 26 + 1) / 2; the vertical unit is the font's height (ascent plus
// descent). A dialog unit is a quarter of the horizontal and an eighth of the vertical one.

#include <QFont>

struct DialogTemplate;

// MulDiv: a * b / c with the 64-bit product, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

struct BaseUnits {
    int x = 0;
    int y = 0;
};

// The template's font (DS_SETFONT) at the screen's logical resolution, points -> pixels as the
// platform converts them; the application's font without DS_SETFONT.
QFont DialogFont(const DialogTemplate& dialogTemplate);
BaseUnits MeasureBaseUnits(const QFont& font);

inline int UnitsToPixelsX(int units, const BaseUnits& base) { return MulDiv(units, base.x, 4); }
inline int UnitsToPixelsY(int units, const BaseUnits& base) { return MulDiv(units, base.y, 8); }
