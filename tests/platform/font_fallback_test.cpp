// Start-up with and without the Song face the templates' font maps to, each in a process of
// its own under a fontconfig configuration that rejects faces: the buttons' Chinese texts are
// drawn without a box, and a missing face is said once on standard error, with the face used
// instead (the one fontconfig prefers for Simplified Chinese).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kSongFace = QStringLiteral("AR PL UMing CN");

// The system's configuration, then `rules` (a <selectfont> element).
QString WriteConfiguration(const QTemporaryDir& folder, const QString& rules)
{
    const QString path = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n  " + rules +
                "\n</fontconfig>\n").toUtf8());
    return path;
}

// Without the Song face; without any face that covers Simplified Chinese.
const QString kRejectSong = QStringLiteral("<selectfont><rejectfont><glob>*uming*</glob></rejectfont></selectfont>");
const QString kRejectChinese = QStringLiteral("<selectfont><rejectfont><pattern><patelt name=\"lang\"><string>zh-cn</string>"
                                              "</patelt></pattern></rejectfont></selectfont>");

struct ButtonDrawing {
    int missingGlyphs = -1;
    QString faces;
    QImage picture;
};

struct StartUp {
    QStringList warnings; // the lines the program wrote on standard error under its own name
    std::map<int, ButtonDrawing> buttons;
    QString preferredChineseFace; // fontconfig's answer for Simplified Chinese in that setting
};

QProcessEnvironment Environment(const QString& configuration)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!configuration.isEmpty())
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
    return environment;
}

StartUp Start(const QString& rules)
{
    QTemporaryDir folder;
    const QString configuration = rules.isEmpty() ? QString() : WriteConfiguration(folder, rules);
    QProcess probe;
    probe.setProcessEnvironment(Environment(configuration));
    probe.start(QStringLiteral(NUVREL_FONT_PROBE), {folder.path()});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);

    StartUp startUp;
    const QString name = QFileInfo(QStringLiteral(NUVREL_FONT_PROBE)).fileName();
    for (const QString& line : QString::fromUtf8(probe.readAllStandardError()).split('\n'))
        if (line.startsWith(name + ": "))
            startUp.warnings << line;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ');
        ButtonDrawing& button = startUp.buttons[fields[0].toInt()];
        button.missingGlyphs = fields.value(1).toInt();
        button.faces = fields.mid(2).join(' ');
        button.picture = QImage(folder.filePath(fields[0] + ".png"));
    }

    QProcess match;
    match.setProcessEnvironment(Environment(configuration));
    match.start(QStringLiteral("fc-match"), {QStringLiteral(":lang=zh-cn"), QStringLiteral("family")});
    if (match.waitForFinished(10000))
        startUp.preferredChineseFace = QString::fromUtf8(match.readAllStandardOutput()).trimmed().section(',', 0, 0);
    return startUp;
}

TEST(SongFace, InstalledIsUsedWithoutAWord)
{
    const StartUp startUp = Start(QString());
    EXPECT_EQ(startUp.warnings, QStringList());
    ASSERT_EQ(startUp.buttons.size(), 5u);
    for (const auto& [id, button] : startUp.buttons) {
        EXPECT_EQ(button.missingGlyphs, 0) << "button " << id;
        EXPECT_EQ(button.faces.toLower().toStdString(), kSongFace.toLower().toStdString()) << "button " << id;
    }
}

TEST(SongFace, MissingGivesTheFaceFontconfigPrefersForChineseAndSaysSoOnce)
{
    const StartUp startUp = Start(kRejectSong);
    const StartUp boxes = Start(kRejectChinese);
    ASSERT_FALSE(startUp.preferredChineseFace.isEmpty()) << "fc-match gave no face";
    ASSERT_NE(startUp.preferredChineseFace.toStdString(), kSongFace.toStdString())
        << "the configuration did not reject the Song face";

    ASSERT_EQ(startUp.warnings.size(), 1) << startUp.warnings.join('\n').toStdString();
    const QString& warning = startUp.warnings.front();
    EXPECT_TRUE(warning.contains("\"" + kSongFace + "\" (Debian package fonts-arphic-uming) is not installed"))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains("use \"" + startUp.preferredChineseFace + "\" instead")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("layout may differ")) << warning.toStdString();

    ASSERT_EQ(startUp.buttons.size(), 5u);
    for (const auto& [id, button] : startUp.buttons) {
        EXPECT_EQ(button.missingGlyphs, 0) << "button " << id;
        EXPECT_EQ(button.faces.toLower().toStdString(), startUp.preferredChineseFace.toLower().toStdString())
            << "button " << id;
        ASSERT_FALSE(button.picture.isNull()) << "button " << id;
        EXPECT_NE(button.picture, boxes.buttons.at(id).picture) << "button " << id << " shows the boxes";
    }
}

// The check itself sees boxes when there are some: with no face for Chinese at all, each of
// the two characters of every button has no glyph, and the program says what to install.
TEST(SongFace, NoFaceForChineseIsSaidAndItsBoxesAreSeen)
{
    const StartUp startUp = Start(kRejectChinese);
    ASSERT_EQ(startUp.warnings.size(), 1) << startUp.warnings.join('\n').toStdString();
    EXPECT_TRUE(startUp.warnings.front().contains("no installed font covers Simplified Chinese"))
        << startUp.warnings.front().toStdString();
    ASSERT_EQ(startUp.buttons.size(), 5u);
    for (const auto& [id, button] : startUp.buttons)
        EXPECT_EQ(button.missingGlyphs, 2) << "button " << id;
}

} // namespace
