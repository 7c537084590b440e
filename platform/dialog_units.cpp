/*
 * Turns a dialog template's font request into a toolkit font and measures that font for the base
 * units that scale dialog units to pixels; one rounding division serves both the point size and
 * the scaling.
 */
#include "platform/dialog_units_p.h"

#include "platform/dialog_template.h"
#include "platform/styles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

#include <cmath>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = (long long)a * b;
    // Half the divisor, added before the truncating division, rounds halves outward once the sign
    // is put back: MulDiv(-3, 6, 4) takes (18 + 2) / 4 = 5 and returns -5.
    const long long half = std::llabs((long long)c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs((long long)c);
    return int(negative ? -magnitude : magnitude);
}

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
    // Letters 390 pixels wide together give (15 + 1) / 2 = 8.
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}
