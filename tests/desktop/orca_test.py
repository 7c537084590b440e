"""What the Orca screen reader says while a user works the program by keyboard alone.

Runs inside desktop_session.sh: starts Orca first (in a throwaway home, speech through
speech-dispatcher and espeak-ng into a silent sound device), then the program, drives it with
xdotool keys and reads every "SPEECH OUTPUT" line of Orca's debug log. Each step prints what Orca
said and checks it: a cell reached by an arrow key says its place and its digit, a typed digit,
Solve and what it found (a grid, or no solution), the message box for a repeated digit, the window
menu with its items' positions, the About box with its web address. With
--orca-after-the-program, Orca starts once the program's window is shown, and the first of
those steps are heard all the same.
    orca_test.py path/to/nuvrel [--orca-after-the-program]
Exits 77 (a skip for CTest) with the reason when Orca or its speech cannot start.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

failures = []
processes = []
work = tempfile.mkdtemp(prefix="nuvrel-orca-")
log_path = os.path.join(work, "orca.log")

# Orca started as /usr/bin/orca does, but for two things: its debug log is line-buffered, so every
# line is there as soon as it is spoken and the test waits for a phrase instead of sleeping; and
# it neither refuses to start nor kills the user's other Orca processes (its own start does both,
# by process name, for every session of the user), so tests can run side by side.
LAUNCHER = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# Orca's defaults, but for the first-run wizard, braille (no display here) and the position of
# an item in its list, which many users turn on.
SETTINGS = """{"general": {"firstStart": false, "enableSpeech": true, "enableBraille": false,
 "enablePositionSpeaking": true,
 "speechServerFactory": "speechdispatcherfactory"},
 "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}}
"""

# speech-dispatcher with espeak-ng, its sound to ALSA's null device: a machine without sound
# hardware or a sound server speaks at the pace it would with one.
SPEECHD = """AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""


def finish(code=None):
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    # Orca's speech server outlives Orca; this one is the test's own, in its runtime folder. It
    # takes a moment to go, and writes its logs there until it has.
    try:
        with open(os.path.join(work, "runtime", "speech-dispatcher", "pid", "speech-dispatcher.pid")) as f:
            server = int(f.read().split()[0])
        os.kill(server, signal.SIGTERM)
        end = time.monotonic() + 5
        while time.monotonic() < end and os.path.exists(f"/proc/{server}") and \
                not open(f"/proc/{server}/stat").read().split(")")[-1].split()[0] == "Z":
            time.sleep(0.1)
        if os.path.exists(f"/proc/{server}"):
            os.kill(server, signal.SIGKILL)
    except (OSError, ValueError, IndexError):
        pass
    if code is None:
        code = 1 if failures else 0
    if code == 1 and os.path.exists(log_path):
        print("Orca's debug log is kept in " + log_path)
    else:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(code)


def skip(reason):
    print("SKIP: " + reason)
    finish(77)


def spoken():
    """Everything Orca has spoken so far, one string per utterance."""
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            content = log.read()
    except FileNotFoundError:
        return []
    # An utterance may span lines; its continuation lines are indented under the first. Its
    # voice follows it, alone or in a list.
    return [re.sub(r"\n {18}", "\n", m) for m in
            re.findall(r"- SPEECH OUTPUT: '(.*?)' ?\[?\{'established'", content, re.DOTALL)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def in_order(said, phrases):
    """Whether `phrases` come in this order in one announcement: from an utterance with the
    first one, within the next few (Orca speaks a pause as the end of an utterance)."""
    for i, utterance in enumerate(said):
        if phrases[0] not in utterance:
            continue
        text = "\n".join(said[i:i + len(phrases) + 1])
        position = 0
        for phrase in phrases:
            position = text.find(phrase, position)
            if position < 0:
                break
            position += len(phrase)
        else:
            return True
    return False


def step(title, keys, expect=(), forbid=(), together=(), timeout=15.0):
    """Presses `keys`, then waits until Orca has said every phrase of `expect` (and all phrases of
    `together` in one utterance). Prints what it said; fails on a phrase of `forbid`."""
    start = len(spoken())
    logged = os.path.getsize(log_path)
    if keys:
        key(*keys)
    end = time.monotonic() + timeout
    said = []

    def satisfied():
        text = "\n".join(said)
        return all(p in text for p in expect) and (not together or in_order(said, together))
    while True:
        said = spoken()[start:]
        if satisfied() or time.monotonic() > end:
            break
        time.sleep(0.1)
    # An Orca that logs nothing at all, not even the keys, has stopped: the rest would only
    # wait out each step.
    if not satisfied() and os.path.getsize(log_path) == logged:
        print(f"FAIL: {title}: Orca has stopped (its log has not grown since the step began)")
        failures.append(f"{title}: Orca has stopped")
        finish(1)
    # What follows at once belongs to the same step.
    time.sleep(0.6)
    said = spoken()[start:]
    print(f"{title}: " + " | ".join(repr(u) for u in said))
    text = "\n".join(said)
    for phrase in expect:
        if phrase not in text:
            failures.append(f"{title}: Orca did not say {phrase!r}")
            print(f"FAIL: {title}: Orca did not say {phrase!r}")
    if together and not in_order(said, together):
        failures.append(f"{title}: Orca did not say {together!r} one after the other")
        print(f"FAIL: {title}: Orca did not say {together!r} one after the other")
    for phrase in forbid:
        if phrase in text:
            failures.append(f"{title}: Orca said {phrase!r}")
            print(f"FAIL: {title}: Orca said {phrase!r}")
    return said


def start_orca():
    for tool in ["orca", "speech-dispatcher"]:
        if not shutil.which(tool):
            skip(f"{tool} is not installed (scripts/deps.sh installs it)")
    home = os.path.join(work, "home")
    prefs = os.path.join(work, "prefs")
    runtime = os.path.join(work, "runtime")
    os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
    os.makedirs(prefs)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        f.write(SETTINGS)
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write(SPEECHD)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime,
               LANG="C.UTF-8", LANGUAGE="en")
    # On a loaded machine the accessibility registry may not answer Orca's first questions in
    # time, and Orca gives up; a second start usually finds it answering.
    for attempt in range(2):
        output = open(os.path.join(work, "orca.out"), "w")
        orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCHER, log_path, prefs],
                                env=env, stdout=output, stderr=subprocess.STDOUT)
        processes.append(orca)
        end = time.monotonic() + 60
        while time.monotonic() < end:
            if "Screen reader on." in spoken():
                return
            if orca.poll() is not None:
                break
            time.sleep(0.2)
        if orca.poll() is None:
            orca.kill()
            orca.wait()
        output.close()
        print(f"Orca did not start speaking (attempt {attempt + 1})")
    with open(os.path.join(work, "orca.out")) as f:
        skip("Orca does not start speaking on this desktop; its output:\n" + f.read()[-3000:])


def private_accessibility_bus():
    """The accessibility bus, started on demand by the session bus, puts its socket in the
    runtime folder, or without one in a path every session of the user shares: two tests at
    once would then meet on one bus. It gets the test's own runtime folder."""
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={runtime}"], check=False)


def window_shown():
    """Whether the program's window is on the display."""
    found = subprocess.run(["xdotool", "search", "--name", "Nuvrel v1.0"], capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def main():
    late = sys.argv[2:] == ["--orca-after-the-program"]
    if len(sys.argv) != 2 and not late:
        print(__doc__)
        sys.exit(2)
    # No accessibility switch for the program: the toolkit's bridge starts by itself when a
    # screen reader runs, before the program or after it.
    env = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
    private_accessibility_bus()
    if not late:
        start_orca()
    program = subprocess.Popen([sys.argv[1]], env=env)
    processes.append(program)
    if late:
        end = time.monotonic() + 30
        while not window_shown() and time.monotonic() < end:
            time.sleep(0.2)
        time.sleep(1)
        start_orca()
        # The toolkit's bridge connects a moment after Orca has started; Orca hears of the
        # window once the focus moves after that.
        time.sleep(3)
        step("the focus moves", ["Tab"], expect=["还原 push button"], timeout=30)
        step("and back", ["shift+Tab"], expect=["求解 push button"])
        step("Tab to the top left cell", ["Tab"] * 5, expect=["第 1 行，第 1 列"])
        step("typed digit", ["5"], expect=["5"])
        step("Down and Up", ["Down", "Up"], together=["第 1 行，第 1 列 text.", "5."])
        step("back to 求解", ["shift+Tab"] * 5, expect=["求解 push button"])
        step("Solve", ["space"], expect=["已填入 80 个编辑框"])
        finish()

    step("window", [], expect=["Nuvrel v1.0 dialog", "求解 push button"], timeout=30)
    step("Tab to the top left cell", ["Tab"] * 5, expect=["第 1 行，第 1 列"])
    step("typed digit", ["5"], expect=["5"])
    step("Down to an empty cell", ["Down"], expect=["第 2 行，第 1 列"])
    step("Up to the cell with the digit", ["Up"], together=["第 1 行，第 1 列 text.", "5."])

    # A repeated digit in row 1: Solve brings the message box.
    step("a second 5 in the row", ["Right", "5"], expect=["第 1 行，第 2 列"])
    step("back to 求解", ["Left"] + ["shift+Tab"] * 5, expect=["求解 push button"])
    step("Solve with a repeated digit", ["space"], expect=["输入数据不合法!", "确定"])
    step("the message box closed", ["Return"], expect=["求解"])

    # An empty grid: Solve fills it.
    step("Clear", ["Tab", "Tab", "space"], expect=["清空"])
    step("Solve an empty grid", ["shift+Tab", "shift+Tab", "space"], expect=["已填入 81 个编辑框"], forbid=["都是"])
    step("a found digit", ["Tab"] * 5, together=["第 1 行，第 1 列", "求得"])

    # No solution: 1 to 8 in row 1 and 9 at row 2, column 9.
    step("Clear again", ["shift+Tab"] * 3 + ["space"], expect=["已清空 81 个编辑框"])
    step("the unsolvable puzzle", ["Tab"] * 3 + [k for d in "12345678" for k in (d, "Right")] + ["Down", "9"],
         expect=["第 2 行，第 9 列"])
    step("back to 求解 again", ["Up", "Right"] + ["shift+Tab"] * 5, expect=["求解 push button"])
    step("Solve without a solution", ["space"], expect=["已填入 72 个编辑框，都是 0"])
    step("a given digit", ["Tab"] * 5, together=["第 1 行，第 1 列 text.", "1", "已知"])
    step("a cell the search left at 0", ["Right"] * 8, together=["第 1 行，第 9 列 text.", "0.", "无解"],
         forbid=["求得"])

    # A cell's own menu from the keyboard.
    step("Shift+F10 opens the cell's menu", ["shift+F10"], together=["撤消(U)", "1 of 6"])
    step("Escape closes it", ["Escape"], expect=["第 1 行，第 9 列"])

    # The window menu from the keyboard, and About from it.
    step("F10 opens the window menu", ["F10"], together=["还原(R)", "1 of 7"])
    step("Down in the window menu", ["Down"], together=["移动(M)", "2 of 7"])
    step("Escape closes it", ["Escape"], expect=["第 1 行，第 9 列"])
    step("About from the window menu", ["F10", "a"],
         expect=["关于 Nuvrel dialog", "Nuvrel 1.0 版", "https://nuvrel.example.org"])
    step("About closed", ["Return"], expect=["第 1 行，第 9 列"])
    finish()


try:
    main()
except SystemExit:
    raise
except BaseException as error:
    print(f"FAIL: {error!r}")
    failures.append(repr(error))
    finish(1)
