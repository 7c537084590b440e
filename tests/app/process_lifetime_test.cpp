// The order in which the real program constructs and destroys its process-lifetime objects.
//
// Observed from outside: the real program, its sources built once more unoptimised and with
// debug information whatever the build type (no constructor inlined away), runs under a
// debugger on the offscreen platform, with breakpoints that only log the constructors and
// destructors of the application
// object, the cells and the snapshot texts. The one intervention is a close request posted to
// the puzzle window once it is initialised, as a window manager sends it; the program then ends
// by its own path and the runtime destroys the objects. Nothing in the program is configured.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each logged event: a kind and, for array elements, the element's index ("cell-destroyed 80").
using Event = std::string;

const char kScript[] = R"(set pagination off
set confirm off
set print thread-events off
set print inferior-events off
break CPuzzleApp::CPuzzleApp
commands
silent
printf "EVENT app-constructed -1\n"
continue
end
break CCellEdit::CCellEdit
commands
silent
printf "EVENT cell-constructed %ld\n", (long)((CCellEdit*)this - g_cells)
continue
end
break CString::~CString
commands
silent
if (CString*)this >= g_strSnapshot && (CString*)this < g_strSnapshot + 81
printf "EVENT snapshot-destroyed %ld\n", (long)((CString*)this - g_strSnapshot)
end
continue
end
break CCellEdit::~CCellEdit
commands
silent
printf "EVENT cell-destroyed %ld\n", (long)((CCellEdit*)this - g_cells)
continue
end
break CPuzzleApp::~CPuzzleApp
commands
silent
printf "EVENT app-destroyed -1\n"
continue
end
break CPuzzleDlg::OnInitDialog
commands
silent
printf "EVENT dialog-initialising -1\n"
call (int) ::PostMessage(this->m_hWnd, 0x0112, 0xF060, 0)
continue
end
run
printf "EVENT exited %d\n", $_exitcode
)";

std::vector<Event> ParseEvents(const QByteArray& output)
{
    std::vector<Event> events;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 3 && parts[0] == "EVENT")
            events.push_back(parts[1].toStdString() + " " + parts[2].toStdString());
    }
    return events;
}

std::vector<Event> ExpectedEvents()
{
    std::vector<Event> events{"app-constructed -1"};
    for (int i = 0; i < 81; ++i)
        events.push_back("cell-constructed " + std::to_string(i));
    events.push_back("dialog-initialising -1");
    for (int i = 80; i >= 0; --i)
        events.push_back("snapshot-destroyed " + std::to_string(i));
    for (int i = 80; i >= 0; --i)
        events.push_back("cell-destroyed " + std::to_string(i));
    events.push_back("app-destroyed -1");
    events.push_back("exited 0");
    return events;
}

TEST(ProcessLifetimeObjects, AreBuiltAppThenCellsThenSnapshotAndDestroyedInReverseByTheRealProgram)
{
    QTemporaryFile script;
    ASSERT_TRUE(script.open());
    script.write(kScript);
    script.flush();

    QProcess gdb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A sanitizer build's leak checker cannot run under a debugger; the other tests run it.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan.isEmpty() ? "detect_leaks=0" : asan + ":detect_leaks=0");
    gdb.setProcessEnvironment(env);
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(NUVREL_GDB, {"-batch", "-nx", "-x", script.fileName(), NUVREL_EXECUTABLE});
    ASSERT_TRUE(gdb.waitForStarted());
    ASSERT_TRUE(gdb.waitForFinished(240000)) << "the program did not end";
    const QByteArray output = gdb.readAll();

    const std::vector<Event> events = ParseEvents(output);
    const std::vector<Event> expected = ExpectedEvents();
    ASSERT_EQ(events.size(), expected.size()) << output.toStdString();
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(events[i], expected[i]) << "event " << i;
    }
}

} // namespace
