// Starts the toolkit as the program's entry does, opens the puzzle dialog's template and
// reports, for each push button, the faces its text is drawn in, how many of its characters
// have no glyph in them (the toolkit draws those as boxes), and its picture.
//   font_probe folder
// writes folder/<id>.png and one line per button to standard output: <id> <missing> <faces>.

#include "platform/framework.h"
#include "platform/qt/toolkit.h"
#include "platform/qt/window_widgets.h"
#include "res/resource.h"

#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>

#include <cstdio>

namespace {

CWinApp g_probeApp;

struct Drawing {
    int missingGlyphs = 0;
    QStringList faces;
};

Drawing DrawingOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawing drawing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        drawing.faces << run.rawFont().familyName();
        for (quint32 glyph : run.glyphIndexes())
            drawing.missingGlyphs += glyph == 0;
    }
    return drawing;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> application = StartToolkit(argv[0]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    CDialog dialog(IDD_PUZZLE);
    QTimer::singleShot(0, [&] {
        for (int id : {IDC_SOLVE, IDC_RESTORE, IDC_SAVE, IDC_CLEAR, IDC_EXIT}) {
            auto* button = qobject_cast<QPushButton*>(WidgetOf(GetDlgItem(dialog.m_hWnd, id)));
            if (!button)
                continue;
            const Drawing drawing = DrawingOf(button->text(), button->font());
            button->grab().save(folder.filePath(QStringLiteral("%1.png").arg(id)));
            std::printf("%d %d %s\n", id, drawing.missingGlyphs, drawing.faces.join(',').toUtf8().constData());
        }
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    return 0;
}
