// Nothing a whole session allocates is lost: the session runs as a child process under the
// build's leak checker (LeakSanitizer in the sanitizer build, valgrind otherwise), which looks
// for unfreed blocks after the program has ended. A probe that loses one block on purpose shows
// that the checker is really on.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ChildRun {
    int exitCode = -1;
    QByteArray output;
};

ChildRun RunSession(const char* testName)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QString program = NUVREL_SESSION_PROGRAM;
    QStringList arguments{QString("--gtest_filter=") + testName};
#ifdef NUVREL_VALGRIND
    arguments = QStringList{"--leak-check=full", "--show-leak-kinds=definite",
                            "--errors-for-leak-kinds=definite", "--error-exitcode=99",
                            program} + arguments;
    program = NUVREL_VALGRIND;
#else
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan.isEmpty() ? "detect_leaks=1" : asan + ":detect_leaks=1");
#endif
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, arguments);
    ChildRun run;
    if (!child.waitForStarted() || !child.waitForFinished(300000))
        return run;
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = child.readAll();
    return run;
}

#ifdef NUVREL_VALGRIND
const char kLossReport[] = "definitely lost: 48 bytes in 1 blocks";
#else
const char kLossReport[] = "Direct leak of 48 byte(s) in 1 object(s)";
#endif

TEST(SessionLeakCheck, CheckerReportsABlockLostOnPurpose)
{
    const ChildRun run = RunSession("LeakCheckProbe.*");
    EXPECT_NE(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(kLossReport)) << run.output.toStdString();
}

TEST(SessionLeakCheck, WholeSessionFromStartToExitLosesNothing)
{
    const ChildRun run = RunSession("WholeSession.*");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test.")) << run.output.toStdString();
}

} // namespace
