#!/usr/bin/env python3
"""nuvrel.exe under Wine as its user meets it: on an X display of its own (Xvfb) with openbox,
driven from the keyboard. Each case starts the program afresh and ends it with Escape, which must
end the process with the status the program returns (0):

  window   the window "Nuvrel v1.0" with its 9 x 9 cells tinted box by box and its five
           buttons, centred on the screen, the focus (and its frame) on Solve
  solve    a puzzle typed with Tab and the arrow keys, which wrap at the grid's edges; Enter on
           Solve fills every cell, the givens drawn orange-red and the found digits black
  invalid  a repeated digit in a row, then Solve: the box "输入数据不合法!" captioned "nuvrel",
           modal; Enter closes it and the puzzle window takes keys again
  about    Alt+Space opens the window menu; Up (from its first item round to its last) and Enter
           open the About box "关于 Nuvrel"; Enter (its default button) closes it

What is on screen comes from screenshots; what Wine knows of the windows (titles, owners, the
controls' texts and places, the focus) from wine_window_probe.exe, run in the same prefix.
openbox runs with a configuration of the test's own without key bindings, so that Alt+Space
reaches the program. Exits 77 when a tool is missing.

    wine_window_test.py --wine-run WINE_RUN --prefix PREFIX --program NUVREL_EXE --probe PROBE_EXE
                        [--screenshots DIR] [CASE...]
"""

import argparse
import ctypes
import itertools
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xmessage", "import", "convert", "wine", "wineserver")
# Display numbers of the test's own; the first free one is taken.
DISPLAYS = range(81, 90)
SCREEN = (1024, 768)

KHAKI = (233, 233, 142)
LIGHT_CYAN = (187, 238, 238)
ORANGE_RED = (255, 69, 0)
BLACK = (0, 0, 0)
IDC_SOLVE, IDC_RESTORE, IDC_CLEAR, IDC_EXIT, IDC_SAVE = 1000, 1001, 1002, 1003, 1004
IDOK = 1
BUTTONS = {IDC_SOLVE: "求解", IDC_RESTORE: "还原", IDC_SAVE: "保存", IDC_CLEAR: "清空", IDC_EXIT: "退出"}

# A puzzle with one solution; every digit is among its givens, so each found digit can be told
# by the look of a given one.
PUZZLE = ("53..7...."
          "6..195..."
          ".98....6."
          "8...6...3"
          "4..8.3..1"
          "7...2...6"
          ".6....28."
          "...419..5"
          "....8..79")
SOLUTION = ("534678912"
            "672195348"
            "198342567"
            "859761423"
            "426853791"
            "713924856"
            "961537284"
            "287419635"
            "345286179")

OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<!-- No key or mouse bindings: every key, Alt+Space among them, goes to the program. -->
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=15.0):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.05)


def eventually(probe, timeout=10.0):
    """Polls `probe`, which returns (holds, details), until it holds or the time is up; returns
    its last answer (the screen may lag behind the state Wine reports)."""
    end = time.monotonic() + timeout
    holds, details = probe()
    while not holds and time.monotonic() < end:
        time.sleep(0.1)
        holds, details = probe()
    return holds, details


_libc = ctypes.CDLL(None, use_errno=True)


def end_with_test():
    """Run in each child before it starts: it gets SIGTERM should the test die, even by SIGKILL."""
    _libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def on_signal(number, _frame):
    raise SystemExit(f"ended by signal {number}")


def cell_id(row, col):
    """The control id of a cell: ids run down each column."""
    return col * 9 + row + 1


def box_colour(row, col):
    return LIGHT_CYAN if (row // 3 + col // 3) % 2 else KHAKI


def unescape(text):
    out, chars = [], iter(text)
    for c in chars:
        if c == "\\":
            c = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}.get(next(chars, ""), "")
        out.append(c)
    return "".join(out)


class WineWindow:
    """A top-level window as the probe reports it."""

    def __init__(self, fields):
        self.hwnd, self.cls, enabled, self.owner = fields[1], fields[2], fields[3], fields[4]
        self.enabled = enabled == "1"
        self.frame = tuple(int(v) for v in fields[5:9])
        self.client = tuple(int(v) for v in fields[9:13])
        self.title = unescape(fields[13])
        self.focus_id = None
        self.menu_mode = None
        self.controls = {}
        self.control_list = []

    def control(self, ident):
        check(ident in self.controls, f"{self.title!r} has no control {ident}")
        return self.controls[ident]


class Session:
    """The display, the window manager and the Wine prefix, for all cases."""

    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.processes = []
        self.server_started = False
        self.times = {}
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)

    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, preexec_fn=end_with_test, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *argv, check_status=True, timeout=60):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check_status and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({result.returncode}): "
                          f"{result.stderr.decode('utf-8', 'replace').strip()}")
        return result.stdout.decode("utf-8", "replace")

    def start(self):
        started = time.monotonic()
        self.start_display()
        self.times["display"] = time.monotonic() - started
        started = time.monotonic()
        self.start_window_manager()
        self.times["window manager"] = time.monotonic() - started
        started = time.monotonic()
        # The first run makes the prefix. The server is an ordinary one, no persistent server of
        # the harness: should the test be killed, it ends by itself seconds after the program.
        self.server_started = True
        self.wine(self.args.probe, timeout=240)
        self.times["wine"] = time.monotonic() - started

    def start_display(self):
        for number in DISPLAYS:
            read_end, write_end = os.pipe()
            xvfb = self.spawn(["Xvfb", f":{number}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                               "-nolisten", "tcp", "-displayfd", str(write_end)],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            # Xvfb writes the number once it takes connections, and ends at once when the display
            # is taken.
            ready = select.select([read_end], [], [], 30)[0]
            announced = os.read(read_end, 64).decode().strip() if ready else ""
            os.close(read_end)
            if announced == str(number):
                self.env["DISPLAY"] = f":{number}"
                print(f"display :{number}")
                return
            xvfb.kill()
            xvfb.wait()
        raise Failure(f"no free X display among :{DISPLAYS[0]} to :{DISPLAYS[-1]}")

    def start_window_manager(self):
        rc = os.path.join(self.work, "openbox-rc.xml")
        with open(rc, "w") as f:
            f.write(OPENBOX_RC)
        env = dict(self.env, XDG_CACHE_HOME=self.work, XDG_CONFIG_HOME=self.work)
        log = open(os.path.join(self.work, "openbox.log"), "w")
        self.spawn(["openbox", "--config-file", rc], env=env, stdout=log, stderr=subprocess.STDOUT)
        # openbox announces itself a moment before it manages new windows, and a window mapped in
        # between stays unmanaged: a probe window shows when it manages (WM_STATE is its mark).
        end = time.monotonic() + 30
        while time.monotonic() < end:
            probe = subprocess.Popen(["xmessage", "-name", "nuvrel-wm-probe", "probe"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + 2
                while time.monotonic() < deadline:
                    time.sleep(0.05)
                    for wid in self.run("xdotool", "search", "--classname", "nuvrel-wm-probe",
                                        check_status=False).split():
                        if "Normal" in self.run("xprop", "-id", wid, "WM_STATE", check_status=False):
                            return
            finally:
                probe.kill()
                probe.wait()
        with open(os.path.join(self.work, "openbox.log")) as f:
            raise Failure("openbox manages no window after 30 s: " + f.read())

    def stop(self):
        if self.server_started:
            # Ends every program of the prefix, all of them this test's.
            try:
                subprocess.run([self.args.wine_run, self.args.prefix, "--stop-server"], env=self.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            except subprocess.TimeoutExpired:
                print("the Wine server did not end within a minute")
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def wine(self, program, timeout=60):
        """Runs a program of the prefix to its end, and returns its output. The first program of a
        server starts Wine's services, which keep its output streams open as long as they run:
        files, not pipes, so that nobody waits for them to close."""
        with tempfile.TemporaryFile() as out:
            status = subprocess.run([self.args.wine_run, self.args.prefix, program], env=self.env,
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=out, timeout=timeout).returncode
            out.seek(0)
            text = out.read().decode("utf-8", "replace")
        check(status == 0, f"{program} under Wine failed ({status}): {text.strip()}")
        return text

    # What Wine reports.
    def probe(self):
        windows, current = [], None
        for line in self.wine(self.args.probe).splitlines():
            fields = line.split("\t")
            if fields[0] == "window":
                current = WineWindow(fields)
                windows.append(current)
            elif fields[0] == "focus" and current:
                current.focus_id = int(fields[2])
                current.menu_mode = fields[3]
            elif fields[0] == "control" and current:
                control = {"id": int(fields[2]), "class": fields[3], "style": int(fields[4], 16),
                           "rect": tuple(int(v) for v in fields[5:9]), "text": unescape(fields[9])}
                current.controls[control["id"]] = control
                current.control_list.append(control)
        return windows

    def wine_window(self, title):
        for window in self.probe():
            if window.title == title:
                return window
        return None

    # What is on the X display.
    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "25", *keys)

    def x_focus(self):
        return int(self.run("xdotool", "getwindowfocus", check_status=False).strip() or 0)

    def shot(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                              capture_output=True, check=True).stdout
        check(len(data) == SCREEN[0] * SCREEN[1] * 3, f"a screenshot of {len(data)} bytes")
        return Shot(data)

    def save(self, shot, name):
        if not self.args.screenshots:
            return
        os.makedirs(self.args.screenshots, exist_ok=True)
        subprocess.run(["convert", "-size", f"{SCREEN[0]}x{SCREEN[1]}", "-depth", "8", "rgb:-",
                        os.path.join(self.args.screenshots, name + ".png")], input=shot.data, check=True)


class Shot:
    """The screen's pixels, as (r, g, b)."""

    def __init__(self, data):
        self.data = data

    def pixel(self, x, y):
        i = (y * SCREEN[0] + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, x, y, w, h):
        return [self.pixel(x + dx, y + dy) for dy in range(h) for dx in range(w)]


class XWindow:
    def __init__(self, session, wid):
        self.session, self.wid = session, wid

    def prop(self, name):
        return self.session.run("xprop", "-id", str(self.wid), name, check_status=False)

    def managed(self):
        return "Normal" in self.prop("WM_STATE") and "=" in self.prop("_NET_FRAME_EXTENTS")

    def client_rect(self):
        info = self.session.run("xwininfo", "-id", str(self.wid))
        field = lambda label: int(info.split(label + ":", 1)[1].split()[0])
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def frame_rect(self):
        left, right, top, bottom = (int(v) for v in self.prop("_NET_FRAME_EXTENTS").split("=", 1)[1].split(","))
        x, y, w, h = self.client_rect()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def transient_for(self):
        text = self.prop("WM_TRANSIENT_FOR")
        return int(text.split("#", 1)[1], 16) if "#" in text else None


class Program:
    """One run of nuvrel.exe."""

    def __init__(self, session):
        self.session = session
        self.log = open(os.path.join(session.work, "program.log"), "w+")
        started = time.monotonic()
        self.process = session.spawn([session.args.wine_run, session.args.prefix, session.args.program],
                                     env=session.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.main = self.window("Nuvrel v1.0", timeout=60)
        self.start_time = time.monotonic() - started
        self.wine_main = self.wine_window("Nuvrel v1.0")
        self.wait_x_focus(self.main)

    def x_windows(self):
        """The program's mapped X windows, by title (Wine gives them the process's id)."""
        out = self.session.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                               "--name", ".", check_status=False)
        return {self.session.run("xdotool", "getwindowname", wid, check_status=False).rstrip("\n"): int(wid)
                for wid in out.split()}

    def window(self, title, timeout=15.0):
        """Waits until the window manager has taken on the program's window `title`."""
        def managed():
            check(self.process.poll() is None, f"the program ended ({self.process.returncode}) "
                  f"before its window {title!r} appeared: {self.output()}")
            wid = self.x_windows().get(title)
            return wid and XWindow(self.session, wid).managed() and XWindow(self.session, wid)
        return wait_for(f"the window {title!r}", managed, timeout)

    def gone(self, title):
        wait_for(f"the window {title!r} to close", lambda: title not in self.x_windows())
        wait_for(f"Wine to report {title!r} closed", lambda: self.session.wine_window(title) is None)

    def wine_window(self, title):
        return wait_for(f"Wine to report the window {title!r}", lambda: self.session.wine_window(title))

    def wait_x_focus(self, window):
        wait_for(f"the keyboard focus on X window {window.wid}", lambda: self.session.x_focus() == window.wid)

    def wait_focus(self, ident, title="Nuvrel v1.0"):
        def focused():
            window = self.session.wine_window(title)
            return window and window.focus_id == ident and window
        return wait_for(f"the focus on control {ident} of {title!r}", focused, 10.0)

    def cells(self):
        """The 81 cells' texts, row by row, as Wine reports them."""
        window = self.session.wine_window("Nuvrel v1.0")
        check(window is not None, "the puzzle window is gone")
        return [window.control(cell_id(r, c))["text"] for r in range(9) for c in range(9)]

    def wait_cells(self, what, expected):
        def probe():
            texts = self.cells()
            return texts == expected, texts
        holds, texts = eventually(probe)
        check(holds, f"{what}: the cells hold {texts}")

    def client_origin(self):
        x, y, _, _ = self.main.client_rect()
        return x, y

    def output(self):
        self.log.seek(0)
        return self.log.read().strip()

    def end_by_escape(self):
        self.session.key("Escape")
        try:
            status = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("Escape did not end the program")
        check(status == 0, f"the program ended with status {status}: {self.output()}")
        wait_for("the ended program's windows to go", lambda: not self.x_windows(), 5.0)


def cell_rect(origin, row, col):
    return (origin[0] + 6 + 25 * col, origin[1] + 6 + 25 * row, 25, 25)


def ink_mask(shot, origin, row, col):
    """Which pixels inside a cell's border the glyph covers. Both text colours have no blue and
    both backgrounds do, so the blue channel gives the glyph's coverage whatever the colours."""
    x, y, w, h = cell_rect(origin, row, col)
    inside = shot.pixels(x + 1, y + 1, w - 2, h - 2)
    background = box_colour(row, col)[2]
    return [b < background // 2 for _, _, b in inside]


def differing(a, b):
    return sum(1 for p, q in zip(a, b) if p != q)


def case_window(session):
    """The window, its grid and buttons, centred, with the focus on Solve."""
    program = Program(session)
    print(f"  the window appeared {program.start_time:.2f} s after the start")
    main, wine = program.main, program.wine_main
    check("_NET_WM_WINDOW_TYPE_NORMAL" in main.prop("_NET_WM_WINDOW_TYPE"), "not a normal window")
    check(wine.enabled and wine.owner == "0", f"puzzle window enabled {wine.enabled}, owner {wine.owner}")

    # Wine's layout: the cells at their fixed pixels, the buttons one column right of the grid,
    # from top to bottom Solve, Restore, Save, Clear, Exit, evenly spaced.
    for r, c in itertools.product(range(9), range(9)):
        cell = wine.control(cell_id(r, c))
        check(cell["class"].lower() == "edit" and cell["rect"] == (6 + 25 * c, 6 + 25 * r, 25, 25),
              f"cell ({r}, {c}): {cell}")
    for ident, text in BUTTONS.items():
        check(wine.control(ident)["text"] == text, f"button {ident}: {wine.control(ident)}")
    solve = wine.control(IDC_SOLVE)["rect"]
    column = [wine.control(i)["rect"] for i in (IDC_SOLVE, IDC_RESTORE, IDC_SAVE, IDC_CLEAR, IDC_EXIT)]
    check(all(r[0] == solve[0] and r[2:] == solve[2:] for r in column) and
          len({b[1] - a[1] for a, b in zip(column, column[1:])}) == 1 and solve[0] > 231,
          f"the buttons from top to bottom: {column}")
    x, y, w, h = main.client_rect()
    check((w, h) == wine.client[2:], f"X shows a client area of {w}x{h}, Wine {wine.client[2:]}")
    # The template's 34 x 22 units for a button give the base units.
    print(f"  client area {w}x{h}; dialog base units {solve[2] * 4 / 34:.2f} x {solve[3] * 8 / 22:.2f}")

    # Centred by the program: Wine's own frame in the middle of the screen; the window manager's
    # frame (of another size) is reported.
    fx, fy, fw, fh = wine.frame
    check(abs(2 * fx + fw - SCREEN[0]) <= 1 and abs(2 * fy + fh - SCREEN[1]) <= 1,
          f"Wine's frame {fw}x{fh} at {fx},{fy} is not centred")
    ox, oy, ow, oh = main.frame_rect()
    print(f"  Wine's frame {fw}x{fh} at {fx},{fy}; openbox's {ow}x{oh} at {ox},{oy} "
          f"({(2 * ox + ow - SCREEN[0]) / 2:+.1f}, {(2 * oy + oh - SCREEN[1]) / 2:+.1f} off the middle)")

    check(wine.focus_id == IDC_SOLVE, f"the focus is on control {wine.focus_id}, not Solve")

    def looks_right():
        shot = session.shot()
        problems = []
        for r, c in itertools.product(range(9), range(9)):
            cx, cy, cw, ch = cell_rect((x, y), r, c)
            inside = set(shot.pixels(cx + 1, cy + 1, cw - 2, ch - 2))
            if inside != {box_colour(r, c)}:
                problems.append(f"cell ({r}, {c}) shows {sorted(inside)[:4]}")
            edge = shot.pixels(cx, cy, cw, 1) + shot.pixels(cx, cy, 1, ch)
            if box_colour(r, c) in edge:
                problems.append(f"cell ({r}, {c}) has no border")
        labels = {}
        for ident in BUTTONS:
            bx, by, bw, bh = wine.control(ident)["rect"]
            face = shot.pixels(x + bx + 6, y + by + 6, bw - 12, bh - 12)
            face_colour = max(set(face), key=face.count)
            # The labels come out in thin grey strokes: ink is whatever is darker than the face.
            labels[ident] = [sum(face_colour) - sum(p) > 90 for p in face]
            if sum(labels[ident]) < 20:
                problems.append(f"button {ident} shows no label")
        for a, b in itertools.combinations(BUTTONS, 2):
            if differing(labels[a], labels[b]) < 20:
                problems.append(f"buttons {a} and {b} show the same label (missing glyphs?)")
        return not problems, (shot, problems)

    holds, (shot, problems) = eventually(looks_right)
    session.save(shot, "window")
    check(holds, "; ".join(problems[:12]))

    # The focus frame follows the keyboard focus: Tab to Restore, Shift+Tab back to Solve. (Whether
    # a frame shows before the first key is the system's choice.)
    def ring(shot, ident):
        bx, by, bw, bh = wine.control(ident)["rect"]
        return [shot.pixel(x + bx + i, y + by + j) for j in range(bh) for i in range(bw)
                if min(i, j, bw - 1 - i, bh - 1 - j) < 5]
    def framed_restore():
        now = session.shot()
        return differing(ring(shot, IDC_RESTORE), ring(now, IDC_RESTORE)) >= 20, now

    def framed_solve_again():
        now = session.shot()
        return (ring(now, IDC_RESTORE) == ring(shot, IDC_RESTORE) and
                differing(ring(tabbed, IDC_SOLVE), ring(now, IDC_SOLVE)) >= 20), now

    session.key("Tab")
    program.wait_focus(IDC_RESTORE)
    holds, tabbed = eventually(framed_restore)
    session.save(tabbed, "window-tab")
    check(holds, "after Tab Restore shows no focus frame")
    session.key("shift+Tab")
    program.wait_focus(IDC_SOLVE)
    check(eventually(framed_solve_again)[0], "after Shift+Tab the focus frame is not back on Solve alone")
    program.end_by_escape()


def type_puzzle(session, puzzle):
    """From the first cell, row by row: a digit where the puzzle has one, then Right, which wraps
    round to the row's first cell after the ninth; then Down to the next row."""
    keys = []
    for r in range(9):
        for c in range(9):
            if puzzle[r * 9 + c] != ".":
                keys.append(puzzle[r * 9 + c])
            keys.append("Right")
        keys.append("Down")
    session.key(*keys)


def case_solve(session):
    """A puzzle typed from the keyboard and solved by Enter on Solve."""
    # The fixture itself: a completed grid that keeps the givens.
    units = ([[r * 9 + c for c in range(9)] for r in range(9)] + [[r * 9 + c for r in range(9)] for c in range(9)] +
             [[(3 * br + i) * 9 + 3 * bc + j for i in range(3) for j in range(3)] for br in range(3) for bc in range(3)])
    check(all(sorted(SOLUTION[i] for i in unit) == list("123456789") for unit in units) and
          all(p in (".", s) for p, s in zip(PUZZLE, SOLUTION)), "the solution fixture is not one")

    program = Program(session)
    session.key(*["Tab"] * 5)
    program.wait_focus(cell_id(0, 0))
    type_puzzle(session, PUZZLE)
    program.wait_cells("after typing", [d if d != "." else "" for d in PUZZLE])
    # Nine Downs from row 0 come back to it; the other edges wrap too.
    program.wait_focus(cell_id(0, 0))
    for key, row, col in (("Left", 0, 8), ("Up", 8, 8), ("Right", 8, 0), ("Down", 0, 0)):
        session.key(key)
        program.wait_focus(cell_id(row, col))
    session.save(session.shot(), "typed")

    session.key(*["shift+Tab"] * 5)
    program.wait_focus(IDC_SOLVE)
    session.key("Return")
    program.wait_cells("after Solve", list(SOLUTION))

    origin = program.client_origin()

    def drawn_right():
        shot = session.shot()
        problems = []
        masks = {}
        for r, c in itertools.product(range(9), range(9)):
            x, y, w, h = cell_rect(origin, r, c)
            inside = shot.pixels(x + 1, y + 1, w - 2, h - 2)
            orange = sum(1 for p in inside if p == ORANGE_RED)
            black = sum(1 for p in inside if p == BLACK)
            # Text drawn smooth over the background: black blends to greys (red = green or less),
            # orange-red to oranges (red well above green), neither to the other. A thin face
            # leaves few pixels of the exact colour, so the blend counts as ink too.
            darkish = sum(1 for p in inside if max(p) < 40)
            inky = sum(1 for p in inside if max(p) < 100)
            reddish = sum(1 for p in inside if p[0] - p[1] > 40)
            if PUZZLE[r * 9 + c] != ".":
                if not orange or reddish < 8 or darkish:
                    problems.append(f"given ({r}, {c}): {orange} orange-red, {reddish} orange, "
                                    f"{darkish} black pixels")
            elif not black or inky < 5 or reddish:
                problems.append(f"found ({r}, {c}): {black} black, {inky} dark, {reddish} orange pixels")
            masks[r, c] = ink_mask(shot, origin, r, c)
        # Each cell shows its digit's glyph: the same digit looks the same in every cell, given or
        # found, and two digits look different.
        for a, b in itertools.combinations(masks, 2):
            same = SOLUTION[a[0] * 9 + a[1]] == SOLUTION[b[0] * 9 + b[1]]
            d = differing(masks[a], masks[b])
            if same and d > 3 or not same and d < 8:
                problems.append(f"cells {a} and {b} look {'unlike' if same else 'alike'} ({d} pixels differ)")
        return not problems, (shot, problems)

    holds, (shot, problems) = eventually(drawn_right)
    session.save(shot, "solved")
    check(holds, "; ".join(problems[:12]))
    program.end_by_escape()


def case_invalid(session):
    """The invalid-input box over the puzzle window, closed by Enter."""
    program = Program(session)
    session.key(*["Tab"] * 5, "4", "Right", "4", "Left", *["shift+Tab"] * 5)
    program.wait_focus(IDC_SOLVE)
    session.key("Return")
    box = program.window("nuvrel")
    check(box.transient_for() == program.main.wid, f"the box is transient for {box.transient_for()}")
    wine_box = program.wine_window("nuvrel")
    texts = [c["text"] for c in wine_box.control_list]
    check("输入数据不合法!" in texts, f"the box holds {texts}")
    check(wine_box.owner == program.wine_main.hwnd, f"the box's owner is {wine_box.owner}")
    check(not program.session.wine_window("Nuvrel v1.0").enabled, "the puzzle window takes input under the box")
    program.wait_x_focus(box)
    session.save(session.shot(), "invalid-input")
    session.key("Return")
    program.gone("nuvrel")

    # Back in the puzzle window, on Solve; Clear empties the cells and a digit goes in again.
    check(program.session.wine_window("Nuvrel v1.0").enabled, "the puzzle window stays disabled")
    program.wait_x_focus(program.main)
    program.wait_focus(IDC_SOLVE)
    program.wait_cells("after the box", ["4", "4"] + [""] * 79)
    session.key("Tab", "Tab", "Return")
    program.wait_cells("after Clear", [""] * 81)
    session.key("Tab", "Tab", "Tab", "9")
    program.wait_cells("after typing 9 in the first cell", ["9"] + [""] * 80)
    program.end_by_escape()


def case_about(session):
    """The About box from the window menu, by Alt+Space, Up and Enter; Enter closes it."""
    program = Program(session)
    session.key("alt+space")

    def menu_open():
        windows = session.probe()
        main = next((w for w in windows if w.title == "Nuvrel v1.0"), None)
        menus = [w for w in windows if w.cls == "#32768"]
        return main and main.menu_mode != "none" and menus and menus[0]
    menu = wait_for("the window menu", menu_open, 10.0)
    mx, my = menu.frame[:2]
    fx, fy = program.wine_main.frame[:2]
    print(f"  the window menu opened at {mx},{my}, {mx - fx},{my - fy} from the window's frame")
    session.save(session.shot(), "window-menu")
    session.key("Up", "Return")

    about = program.window("关于 Nuvrel")
    check(about.transient_for() == program.main.wid, f"the About box is transient for {about.transient_for()}")
    wine_about = program.wine_window("关于 Nuvrel")
    texts = [c["text"] for c in wine_about.control_list]
    check("Nuvrel 1.0 版" in texts, f"the About box holds {texts}")
    ok = wine_about.control(IDOK)
    check(ok["text"] == "确定" and ok["style"] & 0xF == 1, f"its OK button: {ok}")
    check(wine_about.owner == program.wine_main.hwnd, f"the About box's owner is {wine_about.owner}")
    check(not session.wine_window("Nuvrel v1.0").enabled, "the puzzle window takes input under the About box")
    program.wait_focus(IDOK, "关于 Nuvrel")
    program.wait_x_focus(about)

    icon = next((c for c in wine_about.control_list if c["class"].lower() == "static" and c["style"] & 0x1F == 3), None)
    check(icon is not None, f"the About box has no icon: {wine_about.control_list}")
    ax, ay, _, _ = about.client_rect()

    def icon_drawn():
        shot = session.shot()
        ix, iy, iw, ih = icon["rect"]
        blue = sum(1 for r, g, b in shot.pixels(ax + ix, ay + iy, iw, ih) if b > 150 and b > r + 80)
        return blue >= iw * ih // 4, (shot, blue)
    holds, (shot, blue) = eventually(icon_drawn)
    session.save(shot, "about")
    check(holds, f"the About box's icon shows {blue} blue pixels")

    session.key("Return")
    program.gone("关于 Nuvrel")
    check(session.wine_window("Nuvrel v1.0").enabled, "the puzzle window stays disabled")
    program.wait_x_focus(program.main)
    program.wait_focus(IDC_SOLVE)
    program.end_by_escape()


CASES = {"window": case_window, "solve": case_solve, "invalid": case_invalid, "about": case_about}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--screenshots")
    parser.add_argument("cases", nargs="*", metavar="CASE", help=", ".join(CASES))
    args = parser.parse_args()
    unknown = [name for name in args.cases if name not in CASES]
    if unknown:
        parser.error(f"no such case: {', '.join(unknown)}")
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)} (scripts/deps.sh installs them)")
        return SKIP
    for name in ("program", "probe"):
        check(os.path.isfile(getattr(args, name)), f"no {name} {getattr(args, name)}")
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)

    failures = []
    with tempfile.TemporaryDirectory(prefix="nuvrel-wine-window-") as work:
        session = Session(args, work)
        try:
            session.start()
            print("set-up: " + ", ".join(f"{k} {v:.1f} s" for k, v in session.times.items()))
            for name in args.cases or CASES:
                started = time.monotonic()
                try:
                    CASES[name](session)
                    print(f"ok    {name} ({time.monotonic() - started:.1f} s)")
                except (Failure, subprocess.SubprocessError, OSError, ValueError) as failure:
                    failures.append(name)
                    print(f"FAIL  {name} ({time.monotonic() - started:.1f} s): {failure!r}")
                    try:
                        session.save(session.shot(), f"{name}-failure")
                    except Exception as error:
                        print(f"  (no screenshot: {error})")
                finally:
                    # A case that failed may leave its program running, or a box open.
                    for process in session.processes:
                        if process.args[-1] == args.program and process.poll() is None:
                            process.kill()
                            process.wait()
        except Failure as failure:
            print(f"FAIL  set-up: {failure}")
            failures.append("set-up")
        finally:
            session.stop()
    if failures:
        print(f"failed: {', '.join(failures)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
