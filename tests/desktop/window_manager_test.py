#!/usr/bin/env python3
"""The program's window as a window manager (openbox unless NUVREL_DESKTOP_WM names another, in
its default configuration) and its user see it: the keyboard focus drawn on the buttons, the
modal boxes as transient dialogs that cannot be minimised, keep the keyboard and lie on the
screen over the puzzle window, maximise and restore, the one size in the normal state (no drag
on the border, floating on a tiling window manager), the window menu from the keyboard, the
frame's place, the icons offered, the grid at scales of 1.25, 1.5 and 2, the About box's icon
at 1.5. Run on a private desktop by desktop_session.sh; each case with a program of its own:

    window_manager_test.py PROGRAM CASE [CASE...]
"""

import os
import re
import subprocess
import sys
import time

from desktop_checks import Failure, check, eventually, main, run


# The puzzle dialog's layout at scale 1, in client pixels (the template's dialog units at
# 6 x 12 base units); the grid's cells are 25 x 25 from (6, 6).
SOLVE = (245, 6, 51, 33)
RESTORE = (245, 54, 51, 33)
BACKGROUND = (225, 250)
GRID = (6, 6, 225, 225)
CLIENT_SIZE = (311, 290)

WM = os.environ.get("NUVREL_DESKTOP_WM", "openbox")
# i3 maximises no floating window; the window keeps its one size there.
MAXIMISES = WM != "i3"


def wait_for(what, probe, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def settle():
    time.sleep(0.4)


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)
    settle()


class Window:
    """A top-level window of the program, by its X id."""

    def __init__(self, wid):
        self.wid = wid

    def prop(self, name):
        return run("xprop", "-id", str(self.wid), name, check_status=False)

    def atoms(self, name):
        text = self.prop(name)
        return re.findall(r"_[A-Z_]+", text.split("=", 1)[1]) if "=" in text else []

    def client_rect(self):
        info = run("xwininfo", "-id", str(self.wid))
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_rect(self):
        extents = self.prop("_NET_FRAME_EXTENTS")
        if "=" not in extents:
            # A window manager that does not say (i3): its frame window, the root's child.
            return frame_window_rect(self.wid)
        # _NET_FRAME_EXTENTS: left, right, top, bottom
        left, right, top, bottom = [int(v) for v in re.findall(r"\d+", extents.split("=", 1)[1])]
        x, y, w, h = self.client_rect()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def viewable(self):
        return "IsViewable" in run("xwininfo", "-id", str(self.wid), check_status=False)

    def states(self):
        return self.atoms("_NET_WM_STATE")

    def grab(self, rect):
        """RGB pixels of a rectangle of the client area, as rows of (r, g, b)."""
        x, y, w, h = rect
        cx, cy, _, _ = self.client_rect()
        data = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{cx + x}+{cy + y}",
                               "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        check(len(data) == w * h * 3, f"grabbed {len(data)} bytes for {w}x{h}")
        return [[tuple(data[(row * w + col) * 3:(row * w + col) * 3 + 3]) for col in range(w)]
                for row in range(h)]

    def click(self, x, y, button=1):
        cx, cy, _, _ = self.client_rect()
        run("xdotool", "mousemove", str(cx + x), str(cy + y))
        settle()
        run("xdotool", "click", str(button))
        settle()


def frame_window_rect(wid):
    window = wid
    while True:
        tree = run("xwininfo", "-tree", "-id", str(window))
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
        if parent == root:
            break
        window = parent
    info = run("xwininfo", "-id", str(window))
    field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def windows_of(pid):
    out = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".", check_status=False)
    return [int(w) for w in out.split()]


def window_named(pid, title):
    for wid in windows_of(pid):
        if Window(wid).prop("_NET_WM_NAME").find(f'"{title}"') >= 0:
            return Window(wid)
    return None


class Program:
    def __init__(self, path, scale=None):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        # No accessibility bus: the window alone is under test, and the bus can hold up the
        # first window by seconds.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        self.process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.main = wait_for("the puzzle window", lambda: window_named(self.process.pid, "Nuvrel v1.0"), 30.0)
        if WM != "i3":
            wait_for("the window manager's frame", lambda: "=" in self.main.prop("_NET_FRAME_EXTENTS"))
        settle()

    def box(self, title):
        return wait_for(f"the box {title}", lambda: window_named(self.process.pid, title))

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def differing(a, b):
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb)


def ring(pixels, inset):
    """The pixels of a button's rectangle between its edge and `inset` pixels inside it."""
    h, w = len(pixels), len(pixels[0])
    return [pixels[y][x] for y in range(h) for x in range(w)
            if x < inset or y < inset or x >= w - inset or y >= h - inset]


def case_focus_frame(program):
    """Tab moves the focus from Solve to Restore, and the focus frame with it."""
    main = program.main
    main.click(*BACKGROUND)
    solve_before, restore_before = main.grab(SOLVE), main.grab(RESTORE)
    key("Tab")

    def frame_on_restore():
        restore = main.grab(RESTORE)
        changed = differing(ring(restore_before, 4), ring(restore, 4))
        inside = differing([r[6:-6] for r in restore_before[6:-6]], [r[6:-6] for r in restore[6:-6]])
        return changed >= 40 and inside <= changed // 4, changed, inside

    framed, changed, inside = eventually(frame_on_restore)
    check(framed, f"after Tab {changed} pixels of Restore's edge and {inside} inside it changed: no focus frame")
    key("shift+Tab")
    back = eventually(lambda: (main.grab(RESTORE) == restore_before,))
    check(back[0], "after Shift+Tab Restore still shows a frame")
    solve = eventually(lambda: (differing(ring(solve_before, 4), ring(main.grab(SOLVE), 4)) >= 40,))
    check(solve[0], "after Shift+Tab Solve shows no focus frame")


def check_owned_dialog(box, owner, name):
    types = box.atoms("_NET_WM_WINDOW_TYPE")
    check(types and types[0] == "_NET_WM_WINDOW_TYPE_DIALOG", f"{name}: window type {types}")
    transient = re.findall(r"0x[0-9a-f]+", box.prop("WM_TRANSIENT_FOR"))
    check(transient and int(transient[0], 16) == owner.wid, f"{name}: transient for {transient}, not the puzzle window")
    states = box.states()
    for state in ("_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
        check(state in states, f"{name}: {state} missing from {states}")
    # Motif hints: flags, functions, decorations; no minimise (0x20) or maximise (0x40) box.
    hints = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", box.prop("_MOTIF_WM_HINTS"))]
    check(len(hints) >= 3 and hints[0] & 2 and not hints[2] & 0x61, f"{name}: decorations {hints}")
    check(hints[0] & 1 and not hints[1] & 0x19, f"{name}: functions {hints}")


def case_modal_boxes(program):
    """The About box and the invalid-input box are modal dialogs of the puzzle window."""
    main = program.main
    main.click(*BACKGROUND, button=3)
    key("a")
    about = program.box("关于 Nuvrel")
    check_owned_dialog(about, main, "About")
    key("Escape")
    wait_for("the About box to close", lambda: window_named(program.process.pid, "关于 Nuvrel") is None)
    for column in (0, 1):
        main.click(6 + 25 * column + 12, 6 + 12)
        key("1")
    main.click(SOLVE[0] + 20, SOLVE[1] + 15)
    box = program.box("nuvrel")
    check_owned_dialog(box, main, "invalid-input box")
    key("Return")


def about_opens(program, open_menu, name):
    """`open_menu` opens the window menu (or enters menu mode and opens it); A chooses About."""
    open_menu()
    key("a")
    about = wait_for(f"the About box after {name}", lambda: window_named(program.process.pid, "关于 Nuvrel"), 15.0)
    check(about is not None, f"{name}: no About box")
    key("Escape")
    wait_for(f"the About box to close after {name}",
             lambda: window_named(program.process.pid, "关于 Nuvrel") is None, 15.0)


def case_window_menu_keys(program):
    """F10 or an Alt tap selects the window menu, Down or Enter opens it; Shift+F10 and the Menu
    key open it on a button; a right click on a static text or a button opens it."""
    main = program.main
    main.click(*BACKGROUND)
    about_opens(program, lambda: key("F10", "Down"), "F10, Down")
    about_opens(program, lambda: key("alt", "Return"), "Alt tap, Enter")
    about_opens(program, lambda: key("alt", "space"), "Alt tap, Space")
    about_opens(program, lambda: key("shift+F10"), "Shift+F10")
    about_opens(program, lambda: key("Menu"), "the Menu key")
    about_opens(program, lambda: main.click(30, 255, button=3), "a right click on the credit text")
    about_opens(program, lambda: main.click(SOLVE[0] + 20, SOLVE[1] + 15, button=3), "a right click on Solve")
    check(program.process.poll() is None, "the program ended")


def case_maximise_restore(program):
    """Maximise and restore by the window menu: the frame comes back where it was. The window
    manager's own maximise (a double click on the title, a request) finds a window of one size,
    which no X11 window manager maximises: it keeps that size, as it does for a resize request.
    i3 maximises no floating window: the window menu's Maximise leaves the size as it is there."""
    main = program.main
    before = main.client_rect()
    size = before[2:]
    check(size == CLIENT_SIZE, f"the window opened at {size}, not {CLIENT_SIZE}")
    maximised = lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in main.states()
    main.click(*BACKGROUND, button=3)
    key("x")
    if MAXIMISES:
        check(wait_for("maximised by the window menu", maximised, 15.0), "not maximised by the window menu")
        width, height = eventually(lambda: (main.client_rect()[2] > 600 and main.client_rect()[3] > 500,
                                            main.client_rect()[2:]))[1]
        check(width > 600 and height > 500, f"maximised by the window menu to only {width}x{height}")
        check_painted(main, "maximised")
        main.click(*BACKGROUND, button=3)
        key("r")
        wait_for("restored by the window menu", lambda: not maximised(), 15.0)
        # The client area, as openbox keeps a resizable window's sizing handle under the frame
        # for a while after the window has its one size back.
        after = eventually(lambda: (main.client_rect() == before, main.client_rect()))
        check(after[0], f"restored by the window menu to {after[1]}, not {before}")
    else:
        time.sleep(1.0)
        check(main.client_rect()[2:] == size, f"the window menu's Maximise made it {main.client_rect()[2:]}")
        if window_named(program.process.pid, "Nuvrel v1.0") is None:
            raise Failure("the window went")

    frame_x, frame_y, frame_w, _ = main.frame_rect()
    title = (frame_x + frame_w // 3, frame_y + max(1, (main.client_rect()[1] - frame_y) // 2))
    run("xdotool", "mousemove", str(title[0]), str(title[1]))
    settle()
    run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    run("wmctrl", "-i", "-r", str(main.wid), "-b", "add,maximized_vert,maximized_horz")
    # A resize request in the normal state (what a drag on the border makes).
    run("wmctrl", "-i", "-r", str(main.wid), "-e", f"0,-1,-1,{size[0] + 140},{size[1] + 130}")
    time.sleep(1.0)
    now = eventually(lambda: (main.client_rect()[2:] == size, main.client_rect()[2:]))
    check(now[0], f"the window manager made it {now[1]} in the normal state")


def check_painted(window, name):
    """The client area a window manager gives beyond the dialog's own is drawn in the dialog's
    background (bands along its right and bottom edges)."""
    _, _, w, h = window.client_rect()
    background = window.grab((BACKGROUND[0], BACKGROUND[1], 1, 1))[0][0]
    for rect in ((CLIENT_SIZE[0], 0, w - CLIENT_SIZE[0], h), (0, CLIENT_SIZE[1], w, h - CLIENT_SIZE[1])):
        pixels = window.grab(rect)
        stray = sum(1 for row in pixels for p in row if p != background)
        check(stray == 0, f"{name}: {stray} pixels of {rect} are not the background {background}")


def case_one_size(program):
    """The window opens floating at its own size (a tiling window manager would fit it to a
    tile)."""
    main = program.main
    size = main.client_rect()[2:]
    check(size == CLIENT_SIZE, f"the window opened at {size}, not {CLIENT_SIZE}")


def case_border_drag(program):
    """A drag on the frame's corners and edges leaves the size as it was, and a right click
    where the frame was pulled to opens no menu over a grey void: nothing was added."""
    main = program.main
    size = main.client_rect()[2:]
    for dx, dy, name in ((1, 1, "bottom-right corner"), (1, 0, "right edge"), (0, 1, "bottom edge")):
        fx, fy, fw, fh = main.frame_rect()
        cx, cy, cw, ch = main.client_rect()
        # Just inside the frame's border where it has one, else just outside the window (the
        # resize handles of mutter and KWin lie there).
        right = fx + fw - 2 if fx + fw - (cx + cw) >= 3 else cx + cw + 2
        bottom = fy + fh - 2 if fy + fh - (cy + ch) >= 3 else cy + ch + 2
        x = right if dx else cx + cw // 2
        y = bottom if dy else cy + ch // 2
        run("xdotool", "mousemove", str(x), str(y))
        settle()
        run("xdotool", "mousedown", "1")
        for step in range(1, 7):
            run("xdotool", "mousemove", str(x + dx * 12 * step), str(y + dy * 12 * step))
            time.sleep(0.05)
        run("xdotool", "mouseup", "1")
        time.sleep(0.6)
        now = eventually(lambda: (main.client_rect()[2:] == size, main.client_rect()[2:]), 3.0)
        check(now[0], f"a drag on the {name} made it {now[1]}, not {size}")


def case_box_not_minimised(program):
    """A modal box has no minimise: where the window manager offers one all the same, the box
    (and the puzzle window the window manager takes along) comes back at once."""
    main = program.main
    main.click(*BACKGROUND, button=3)
    key("a")
    about = program.box("关于 Nuvrel")
    actions = about.atoms("_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
        check(action not in actions, f"About: the window manager allows {action}")
    run("xdotool", "windowminimize", str(about.wid))
    time.sleep(1.0)
    shown = eventually(lambda: (about.viewable() and main.viewable(), about.viewable(), main.viewable()))
    check(shown[0], f"after minimising the About box: About shown {shown[1]}, the puzzle window shown {shown[2]}")
    key("Escape")
    wait_for("the About box to close", lambda: window_named(program.process.pid, "关于 Nuvrel") is None)


def case_box_keeps_keyboard(program):
    """With a modal box open, a click on the puzzle window leaves the keyboard with the box:
    Escape closes About, Enter the invalid-input box."""
    main = program.main
    main.click(*BACKGROUND, button=3)
    key("a")
    program.box("关于 Nuvrel")
    main.click(*BACKGROUND)
    key("Escape")
    closed = eventually(lambda: (window_named(program.process.pid, "关于 Nuvrel") is None,), 3.0)
    check(closed[0], "after a click on the puzzle window Escape did not close the About box")
    for column in (0, 1):
        main.click(6 + 25 * column + 12, 6 + 12)
        key("1")
    main.click(SOLVE[0] + 20, SOLVE[1] + 15)
    program.box("nuvrel")
    main.click(*BACKGROUND)
    key("Return")
    closed = eventually(lambda: (window_named(program.process.pid, "nuvrel") is None,), 3.0)
    check(closed[0], "after a click on the puzzle window Enter did not close the invalid-input box")
    check(program.process.poll() is None, "the program ended")


def case_box_on_screen(program):
    """The About box and the invalid-input box, frames included, lie on the screen, centred
    over the puzzle window's frame (as near as the screen lets them)."""
    main = program.main
    screen = [int(v) for v in run("xdotool", "getdisplaygeometry").split()]
    owner = main.frame_rect()
    owner_centre = (owner[0] + owner[2] / 2, owner[1] + owner[3] / 2)

    def about():
        main.click(*BACKGROUND, button=3)
        key("a")
        return program.box("关于 Nuvrel"), "Escape"

    def invalid_input():
        for column in (0, 1):
            main.click(6 + 25 * column + 12, 6 + 12)
            key("1")
        main.click(SOLVE[0] + 20, SOLVE[1] + 15)
        return program.box("nuvrel"), "Return"

    for name, open_box in (("About", about), ("invalid-input box", invalid_input)):
        box, close_key = open_box()
        # The frame once the window manager has placed it.
        time.sleep(0.5)
        x, y, w, h = eventually(lambda: ((lambda r: r[0] >= 0 and r[1] >= 0)(box.frame_rect()), box.frame_rect()))[1]
        check(x >= 0 and y >= 0 and x + w <= screen[0] and y + h <= screen[1],
              f"{name}: frame {w}x{h} at {x},{y} is not on the {screen[0]}x{screen[1]} screen")
        if name == "About":
            # The box's own frame is centred over the puzzle window's.
            dx, dy = x + w / 2 - owner_centre[0], y + h / 2 - owner_centre[1]
            check(abs(dx) <= 2 and abs(dy) <= 2,
                  f"{name}: frame {w}x{h} at {x},{y} is not centred over the puzzle window's {owner}")
        key(close_key)
        wait_for(f"{name} to close", lambda: all(Window(wid).prop("_NET_WM_NAME").find('"nuvrel"') < 0 and
                                                Window(wid).prop("_NET_WM_NAME").find('"关于 Nuvrel"') < 0
                                                for wid in windows_of(program.process.pid)))


def case_centred_frame(program):
    """The whole frame, not only the client area, is centred on the screen."""
    x, y, w, h = program.main.frame_rect()
    screen = [int(v) for v in run("xdotool", "getdisplaygeometry").split()]
    dx = 2 * x + w - screen[0]
    dy = 2 * y + h - screen[1]
    check(abs(dx) <= 1 and abs(dy) <= 1, f"frame {w}x{h} at {x},{y} is not centred on {screen[0]}x{screen[1]}")


ICON_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "nuvrel.ico")


def true_colour_image(icon_file, size, background=None):
    """The icon file's image of `size` pixels with the most colours, decoded by ImageMagick: over
    `background` as rows of (r, g, b), or without one as rows of (r, g, b, a)."""
    with open(icon_file, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[4:6], "little")
    entries = [(data[6 + 16 * i] or 256, int.from_bytes(data[6 + 16 * i + 6:6 + 16 * i + 8], "little"), i)
               for i in range(count)]
    _, index = max((bits, i) for width, bits, i in entries if width == size)
    flatten = ["-background", "#%02x%02x%02x" % background, "-flatten"] if background else []
    channels = 3 if background else 4
    pixels = subprocess.run(["convert", f"{icon_file}[{index}]", *flatten, "-depth", "8", "rgb:-" if background else "rgba:-"],
                            capture_output=True, check=True).stdout
    return [[tuple(pixels[(y * size + x) * channels:(y * size + x + 1) * channels]) for x in range(size)]
            for y in range(size)]


def case_icon_sizes(program):
    """The window offers the icon group's 16, 32 and 48 pixel images, each the group's
    true-colour image of that size."""
    sizes = sorted(set(int(a) for a, b in re.findall(r"Icon \((\d+) x (\d+)\)", program.main.prop("_NET_WM_ICON")) if a == b))
    check(sizes == [16, 32, 48], f"icon sizes offered: {sizes}")
    # The property as numbers: width, height, then one ARGB value per pixel, image after image.
    values = [int(v) for v in re.findall(r"\d+", run("xprop", "-id", str(program.main.wid), "-notype", "32c",
                                                      "_NET_WM_ICON").split("=", 1)[1])]
    while values:
        width, height = values[0], values[1]
        offered = values[2:2 + width * height]
        values = values[2 + width * height:]
        expected = [(a << 24) | (r << 16) | (g << 8) | b for row in true_colour_image(ICON_FILE, width) for r, g, b, a in row]
        # A transparent pixel's colour is not shown.
        differing_pixels = sum(1 for o, e in zip(offered, expected) if (o >> 24 or e >> 24) and
                               max(abs((o >> shift & 255) - (e >> shift & 255)) for shift in (0, 8, 16, 24)) > 8)
        print(f"_NET_WM_ICON {width} x {height}: {differing_pixels} pixels differ from the group's true-colour image")
        check(differing_pixels < width, f"the {width} x {height} icon offered is not the group's true-colour image "
              f"({differing_pixels} pixels differ)")


def dark_runs(line):
    """(start, length) of each run of dark pixels along a line of pixels."""
    runs, start = [], None
    for i, (r, g, b) in enumerate(line + [(255, 255, 255)]):
        dark = r + g + b < 150
        if dark and start is None:
            start = i
        elif not dark and start is not None:
            runs.append((start, i - start))
            start = None
    return runs


def check_grid_at_scale(program, scale):
    """At a scale of 1.25, 1.5 or 2 the cell borders lie on whole device pixels, as wide as the
    scale rounded (at least one): every line between two cells is as thick as two borders, with
    no light seam, the outer lines as thick as one, and the lines a cell's size apart."""
    main = program.main
    border = max(1, int(scale + 0.5))
    x, y, w, h = (round(v * scale) for v in GRID)
    grid = main.grab((x - 2, y - 2, w + 4, h + 4))
    # Through the middle of each row and each column of cells.
    middles = [round((GRID[0] + 25 * i + 12) * scale) - x + 2 for i in range(9)]
    pitches = {int(25 * scale), int(25 * scale + 0.999)}
    for name, lines in (("row", [grid[m] for m in middles]),
                        ("column", [[row[m] for row in grid] for m in middles])):
        for index, line in enumerate(lines):
            runs = dark_runs(line)
            widths = [length for _, length in runs]
            check(len(runs) == 10 and widths[0] == widths[-1] == border and all(v == 2 * border for v in widths[1:-1]),
                  f"scale {scale}, {name} {index}: dark lines {runs}, wanted 10 lines of "
                  f"{border}, {2 * border}, ..., {2 * border}, {border} device pixels")
            starts = [start for start, _ in runs]
            check(all(b - a in pitches for a, b in zip(starts[1:-1], starts[2:-1])),
                  f"scale {scale}, {name} {index}: lines at {starts}")


def case_grid_at_scale_1_25(program):
    check_grid_at_scale(program, 1.25)


def case_grid_at_scale_1_5(program):
    check_grid_at_scale(program, 1.5)


def case_grid_at_scale_2(program):
    check_grid_at_scale(program, 2)


def case_about_icon_at_scale_1_5(program):
    """At a scale of 1.5 the About box shows the icon group's 48 pixel true-colour image itself,
    neither the 32 pixel one enlarged nor the group's 16-colour one."""
    scale = 1.5
    main = program.main
    main.click(round(BACKGROUND[0] * scale), round(BACKGROUND[1] * scale), button=3)
    key("a")
    about = program.box("关于 Nuvrel")
    _, _, w, h = about.client_rect()
    shown = about.grab((0, 0, w, h))
    background = shown[0][0]
    # The icon: the first row, then the first column, left of the texts, that is not background.
    left_part = round(50 * scale)
    top = next(y for y, row in enumerate(shown) if any(p != background for p in row[:left_part]))
    left = next(x for x in range(left_part) if any(row[x] != background for row in shown[top:top + 48]))
    expected = true_colour_image(ICON_FILE, 48, background)
    differing_pixels = sum(1 for y in range(48) for x in range(48)
                           if max(abs(a - b) for a, b in zip(shown[top + y][left + x], expected[y][x])) > 8)
    print(f"About box at scale {scale}: icon at ({left}, {top}), {differing_pixels} of 48 x 48 pixels "
          "differ from the group's 48 pixel true-colour image")
    check(differing_pixels < 48, f"the About box's icon is not the 48 pixel true-colour image "
          f"({differing_pixels} pixels differ)")
    key("Escape")


CASES = {name[len("case_"):]: fn for name, fn in globals().items() if name.startswith("case_")}


def start_program(path, case):
    # A case named "..._at_scale_1_5" runs at a scale of 1.5.
    at_scale = re.search(r"_at_scale_(\d+(?:_\d+)?)$", case)
    return Program(path, scale=at_scale.group(1).replace("_", ".") if at_scale else None)


if __name__ == "__main__":
    sys.exit(main(CASES, ("xdotool", "xprop", "xwininfo", "import", "wmctrl"), start_program, WM))
