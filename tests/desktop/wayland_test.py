#!/usr/bin/env python3
"""The program as a Wayland client of weston or of nested mutter (NUVREL_DESKTOP_WM), whose
output is a window of the X display the test drives (desktop_session.sh --wm=weston or
--wm=mutter-wayland). The toolkit draws the frame there: a title bar with minimise, maximise
and close buttons on every window. Windows are found as the parts of the screen that change,
with the pointer resting at one place whose neighbourhood is not looked at (on weston's
panel, near the bottom left corner of mutter's screen); one or more cases per run, each with
a program of its own:

    wayland_test.py PROGRAM CASE [CASE...]

border_drag       a drag on the puzzle window's corner and edges never makes it larger
maximise_restore  the frame's maximise button and the window menu maximise the puzzle window,
                  painted all over, and restore it to its own size
title_double_click a double click on the puzzle window's title maximises it, painted all over,
                  and another restores its own size; one on a box's title, or on the puzzle
                  window's while a box is open, changes nothing
box_buttons       each box's maximise and minimise buttons leave it at its size, shown, with
                  the keyboard, and the program running
box_keeps_keyboard a click on the puzzle window leaves the keyboard with the open box
message_box_frame the message box has a title bar whose close button closes it
keyboard_menus    F10, Shift+F10 and the Menu key, tapped, open their menus (and Alt alone under
                  mutter), and Escape closes them
"""

import os
import re
import subprocess
import sys
import tempfile
import time

from desktop_checks import Failure, check, eventually, main, run

COMPOSITOR = os.environ.get("NUVREL_DESKTOP_WM", "weston")
if COMPOSITOR == "mutter-wayland":
    # Nested mutter's screen, at the top left of the display, has no panel. mutter paints its
    # whole screen again as a window comes or goes, its background a step off here and there:
    # a pixel counts as changed only beyond that (per cent of a channel's range).
    PANEL = 0
    SCREEN_SIZE = (800, 600)
    REST = (20, 580)
    TOLERANCE = 2
else:
    # weston's panel, whose clock changes by itself; its screen at the top left of the display.
    PANEL = 32
    SCREEN_SIZE = (1024, 768)
    # Where the pointer rests between actions: on the panel, left of the clock.
    REST = (512, 2)
    TOLERANCE = 0
# The pointer's image where it rests, whatever its shape there, is not looked at.
AT_REST = (REST[0] - 24, REST[1] - 24, REST[0] + 32, REST[1] + 32)
# The toolkit's frame: 3 pixels at the sides and bottom, a title bar of 30; its buttons, 18
# pixels wide, sit from the right: close, maximise, minimise (centres from the frame's right).
SIDE, TITLE = 3, 30
CLOSE_BUTTON, MAXIMISE_BUTTON, MINIMISE_BUTTON = 17, 40, 63
BUTTON_Y = 15
# The puzzle window's client area and places in it, in client pixels (as on X11).
CLIENT_SIZE = (311, 290)
BACKGROUND = (225, 250)
SOLVE = (265, 21)


def screen():
    """The X display's pixels as (width, height, rows of bytes)."""
    width, height = (int(v) for v in run("xdotool", "getdisplaygeometry").split())
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    check(len(data) == width * height * 3, f"grabbed {len(data)} bytes of the screen")
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def inside(box, x, y):
    return box[0] <= x <= box[2] and box[1] <= y <= box[3]


def changed(before, after, outside=()):
    """The bounding box (left, top, right, bottom) of the pixels that differ below the panel and
    outside the boxes `outside` and the pointer's place at rest; None when none does."""
    outside = tuple(outside) + (AT_REST,)
    if TOLERANCE:
        return changed_beyond_tolerance(before, after, outside)
    width, height, a = before
    _, _, b = after
    box = None
    for y in range(PANEL, height):
        if a[y] == b[y]:
            continue
        for x in range(width):
            if a[y][3 * x:3 * x + 3] == b[y][3 * x:3 * x + 3]:
                continue
            if any(inside(o, x, y) for o in outside):
                continue
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def changed_beyond_tolerance(before, after, outside):
    """changed() for a compositor that repaints with small differences, by ImageMagick."""
    width, height, _ = before
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for name, (_, _, rows) in (("before", before), ("after", after)):
            files.append(os.path.join(folder, name + ".ppm"))
            with open(files[-1], "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))
        hide = [arg for o in [(0, 0, width - 1, PANEL - 1)] * (PANEL > 0) + list(outside)
                for arg in ("-draw", "rectangle %d,%d %d,%d" % o)]
        result = run("convert", *files, "-compose", "difference", "-composite", "-separate",
                     "-evaluate-sequence", "max", "-threshold", f"{TOLERANCE}%", "-fill", "black",
                     *hide, "-format", "%@ %[max]", "info:")
    w, h, x, y, peak = (int(v) for v in re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+) (\d+)", result).groups())
    return (x, y, x + w - 1, y + h - 1) if peak else None


def settled_change(before, what, outside=(), timeout=15.0):
    """The changed box once it has stayed the same for a moment."""
    end = time.monotonic() + timeout
    last = None
    while time.monotonic() < end:
        time.sleep(0.4)
        box = changed(before, screen(), outside)
        if box and box == last:
            return box
        last = box
    raise Failure(f"timed out waiting for {what}")


def size(box):
    return (box[2] - box[0] + 1, box[3] - box[1] + 1) if box else None


def pointer():
    location = dict(field.split(":") for field in run("xdotool", "getmouselocation").split()[:2])
    return int(location["x"]), int(location["y"])


def point_to(x, y):
    # The compositor follows the pointer only once it has entered its window: from outside it, in.
    run("xdotool", "mousemove", "1270", "790")
    time.sleep(0.2)
    run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.3)
    check(pointer() == (x, y), f"the pointer is at {pointer()}, not at {(x, y)}")


def rest():
    point_to(*REST)


def click(x, y, button=1):
    point_to(x, y)
    run("xdotool", "click", str(button))
    time.sleep(0.4)
    rest()


def key(*keys):
    run("xdotool", "key", "--delay", "80", *keys)
    time.sleep(0.5)


def quiet_desktop():
    """The desktop as its shell has finished drawing it."""
    rest()
    empty = screen()
    for _ in range(30):
        time.sleep(0.3)
        now = screen()
        if changed(empty, now) is None:
            break
        empty = now
    return empty


class Program:
    """The program on the compositor, its puzzle window found on the screen."""

    def __init__(self, path):
        self.empty = quiet_desktop()
        env = dict(os.environ, QT_QPA_PLATFORM="wayland")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.main = settled_change(self.empty, "the puzzle window")
        self.alone = screen()

    def client(self, x, y):
        """A point of the puzzle window's client area on the screen."""
        return self.main[0] + SIDE + x, self.main[1] + TITLE + y

    def running(self, after):
        if self.process.poll() is not None:
            raise Failure(f"the program ended {after}: {self.process.stderr.read().strip()[-300:]}")

    def box(self, what):
        """The box that has opened over the desktop of the puzzle window alone."""
        return settled_change(self.alone, what, outside=(self.main,))

    def box_closed(self):
        return changed(self.alone, screen(), outside=(self.main,)) is None

    def move_to(self, left, top):
        """Drags the puzzle window by its title to put its frame's top left corner at (left,
        top), where the screen leaves room right of it and below it."""
        grip = (self.main[0] + 100, self.main[1] + BUTTON_Y)
        point_to(*grip)
        run("xdotool", "mousedown", "1")
        for step in range(1, 11):
            run("xdotool", "mousemove", str(grip[0] + (left - self.main[0]) * step // 10),
                str(grip[1] + (top - self.main[1]) * step // 10))
            time.sleep(0.05)
        run("xdotool", "mouseup", "1")
        time.sleep(0.4)
        rest()
        self.main = settled_change(self.empty, "the puzzle window moved")
        check(self.main[:2] == (left, top), f"the puzzle window dragged by its title to {self.main}, not to {(left, top)}")
        self.alone = screen()

    def clear_of_main(self, box):
        """Whether a box found outside the puzzle window lies clear of it (weston places each
        window where it likes, and one over the puzzle window is found cut where it overlaps,
        touching it; mutter puts a box right under its owner, touching it)."""
        m = self.main
        gap = 0 if COMPOSITOR == "mutter-wayland" else 1
        apart_x = box[0] > m[2] + gap or box[2] < m[0] - gap
        apart_y = box[1] > m[3] + gap or box[3] < m[1] - gap
        return apart_x or apart_y

    def open_box(self, open_it, close_key, what):
        """The box `open_it` opens, opened again until weston places it clear of the puzzle
        window. A box that weston puts wholly over the puzzle window (the message box is small
        enough) changes nothing outside it: it is known by a change there taller than the top
        row of cells and buttons, where the clicks and keys that open it change the focus."""
        for _ in range(8):
            before = screen()
            open_it()
            try:
                box = self.box(what)
            except Failure:
                tall = lambda: (lambda c: c is not None and size(c)[1] >= 100)(changed(before, screen()))
                check(tall(), f"{what} did not open: nothing changed outside the puzzle window, nor much inside")
                key(close_key)
                closed = eventually(lambda: (not tall(),))
                check(closed[0], f"{close_key} did not close {what}, opened over the puzzle window")
                continue
            if self.clear_of_main(box):
                return box
            key(close_key)
            closed = eventually(lambda: (self.box_closed(),))
            check(closed[0], f"{close_key} did not close {what}")
        raise Failure(f"{COMPOSITOR} placed {what} over the puzzle window eight times")

    def open_about(self):
        def open_it():
            click(*self.client(*BACKGROUND), button=3)
            key("a")
        about = self.open_box(open_it, "Escape", "the About box")
        check(150 < size(about)[0] < 700 and 50 < size(about)[1] < 300,
              f"the About box found at {about}, the puzzle window at {self.main}")
        return about

    def open_message_box(self):
        """Two 1s in the top row, then Solve: the invalid-input box."""
        for column in (0, 1):
            click(*self.client(6 + 25 * column + 12, 6 + 12))
            key("1")
        return self.open_box(lambda: click(*self.client(*SOLVE)), "Return", "the invalid-input box")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def case_border_drag(program):
    """A drag on the frame's bottom-right corner, right edge and bottom edge: the window never
    grows, neither during the drag (a window that takes its size back at once shows larger for
    a moment now and then, so the screen is looked at after each small step) nor after it."""
    program.move_to(40, 60)
    main = program.main
    own = size(main)
    for dx, dy, name in ((1, 1, "bottom-right corner"), (1, 0, "right edge"), (0, 1, "bottom edge")):
        x = main[2] - 1 if dx else (main[0] + main[2]) // 2
        y = main[3] - 1 if dy else (main[1] + main[3]) // 2
        point_to(x, y)
        run("xdotool", "mousedown", "1")
        grown = []
        for step in range(1, 36):
            px, py = x + dx * 3 * step, y + dy * 3 * step
            run("xdotool", "mousemove", str(px), str(py))
            # The compositor draws the pointer itself: its image is left out.
            now = size(changed(program.empty, screen(), outside=((px - 32, py - 32, px + 32, py + 32),)))
            if now != own:
                grown.append(now)
        run("xdotool", "mouseup", "1")
        time.sleep(0.6)
        rest()
        after = eventually(lambda: (changed(program.empty, screen()) == main, changed(program.empty, screen())))
        check(not grown, f"during a drag on the {name} the window showed at {grown} instead of {own}")
        check(after[0], f"after a drag on the {name} the window is at {after[1]}, not {main}")
        program.running(f"after a drag on the {name}")


def check_maximised(program, how):
    width, height = SCREEN_SIZE
    grown = eventually(lambda: ((lambda b: b is not None and size(b)[0] > width * 3 // 4 and
                                 size(b)[1] > (height - PANEL) * 3 // 4)(changed(program.empty, screen())),
                                changed(program.empty, screen())))
    check(grown[0], f"{how} did not maximise the window: the screen changed in {grown[1]}")
    program.running(f"after {how}")
    # The client area beyond the dialog's own is drawn in its background: the band right of
    # the dialog and the one below it, down to the frame's bottom.
    box = grown[1]
    _, _, rows = screen()
    client_left, client_top = box[0] + SIDE, box[1] + TITLE
    background = rows[client_top + BACKGROUND[1]][3 * (client_left + BACKGROUND[0]):3 * (client_left + BACKGROUND[0]) + 3]
    for name, (left, top, right, bottom) in (
            ("right of the dialog", (client_left + CLIENT_SIZE[0] + 1, client_top, box[2] - SIDE, box[3] - SIDE)),
            ("below the dialog", (client_left, client_top + CLIENT_SIZE[1] + 1, box[2] - SIDE, box[3] - SIDE))):
        stray = sum(1 for y in range(top, bottom) for x in range(left, right)
                    if rows[y][3 * x:3 * x + 3] != background and not inside(AT_REST, x, y))
        check(stray == 0, f"maximised by {how}: {stray} pixels {name} are not the background")
    return box


def check_restored(program, how):
    back = eventually(lambda: (changed(program.empty, screen()) is not None and
                               size(changed(program.empty, screen())) == size(program.main),
                               changed(program.empty, screen())))
    check(back[0], f"{how} left the window at {back[1]}, not its own size {size(program.main)}")
    program.running(f"after {how}")
    program.main = back[1]
    program.alone = screen()


def case_maximise_restore(program):
    """The frame's maximise button maximises the puzzle window and, pressed again, restores it;
    the window menu's Maximise and Restore do the same."""
    main = program.main
    click(main[2] - MAXIMISE_BUTTON, main[1] + BUTTON_Y)
    grown = check_maximised(program, "the maximise button")
    click(grown[2] - MAXIMISE_BUTTON, grown[1] + BUTTON_Y)
    check_restored(program, "the maximise button pressed again")
    click(*program.client(*BACKGROUND), button=3)
    key("x")
    grown = check_maximised(program, "the window menu's Maximise")
    click(grown[0] + SIDE + BACKGROUND[0], grown[1] + TITLE + BACKGROUND[1], button=3)
    key("r")
    check_restored(program, "the window menu's Restore")


def double_click(x, y, apart=100):
    """Two presses of the left button at one place, `apart` milliseconds apart (by default well
    within the toolkit's double-click time)."""
    point_to(x, y)
    run("xdotool", "click", "--repeat", "2", "--delay", str(apart), "1")
    time.sleep(0.4)
    rest()


# A place on a title bar, left of its buttons, where the frame's title text may be.
TITLE_GRIP = 60


def case_title_double_click(program):
    """A double click on the puzzle window's title maximises it, painted all over; another one
    there gives it its own size back. Two clicks there slower than a double click leave it as
    it is. With a box open, a double click on the box's title (a box has no maximise box) or on
    the puzzle window's (disabled under the box) changes nothing, and the program goes on."""
    main = program.main
    double_click(main[0] + TITLE_GRIP, main[1] + BUTTON_Y, apart=1500)
    time.sleep(1.5)
    slow = changed(program.empty, screen())
    check(slow == main, f"two clicks on the title 1.5 s apart left the window at {slow}, not at {main}")
    program.running("after two slow clicks on the title")
    double_click(main[0] + TITLE_GRIP, main[1] + BUTTON_Y)
    grown = check_maximised(program, "a double click on the title")
    double_click(grown[0] + TITLE_GRIP, grown[1] + BUTTON_Y)
    check_restored(program, "a second double click on the title")
    for name, open_box, close_key in (("the About box", program.open_about, "Escape"),
                                      ("the invalid-input box", program.open_message_box, "Return")):
        for on in (name, "the puzzle window"):
            box = open_box()
            target = box if on == name else program.main
            double_click(target[0] + TITLE_GRIP, target[1] + BUTTON_Y)
            # Nothing is to happen: a moment is given for what would.
            time.sleep(1.5)
            what = f"a double click on the title of {on} with {name} open"
            program.running(f"after {what}")
            now = program.box(name)
            check(size(now) == size(box), f"after {what}, {name} is at {now}, not at its size {size(box)}")
            key(close_key)
            closed = eventually(lambda: (program.box_closed(),))
            check(closed[0], f"after {what}, {close_key} did not close {name}")
            alone = changed(program.empty, screen())
            check(size(alone) == size(program.main),
                  f"after {what}, the puzzle window is at {alone}, not at its own size {size(program.main)}")
            program.running(f"after {name} closed")


def case_box_buttons(program):
    """The maximise button of each box (the toolkit's frame draws one on every window) leaves
    the program running and the box at its own size; its minimise button leaves the box shown
    (weston would show it again only from its Super+Tab switcher, the puzzle window disabled
    meanwhile) with the keyboard: Escape closes About, Enter the invalid-input box."""
    for name, open_box, close_key in (("the About box", program.open_about, "Escape"),
                                      ("the invalid-input box", program.open_message_box, "Return")):
        box = open_box()
        click(box[2] - MAXIMISE_BUTTON, box[1] + BUTTON_Y)
        time.sleep(1.0)
        program.running(f"after the maximise button of {name}")
        back = eventually(lambda: (size(program.box(name)) == size(box), program.box(name)))
        check(back[0], f"after its maximise button {name} is at {back[1]}, not at its size {size(box)}")
        click(back[1][2] - MINIMISE_BUTTON, back[1][1] + BUTTON_Y)
        time.sleep(1.0)
        program.running(f"after the minimise button of {name}")
        # Shown anew, the box is where weston puts it, maybe over the puzzle window in part.
        shown = eventually(lambda: (not program.box_closed(),))
        check(shown[0], f"after its minimise button {name} is not shown")
        key(close_key)
        closed = eventually(lambda: (program.box_closed(),))
        check(closed[0], f"after its minimise button {close_key} does not close {name}")
        program.running(f"after {name} closed")


def case_box_keeps_keyboard(program):
    """With a box open, a click on the puzzle window leaves the keyboard with the box: Escape
    closes About, Enter the invalid-input box."""
    program.open_about()
    click(*program.client(*BACKGROUND))
    key("Escape")
    closed = eventually(lambda: (program.box_closed(),))
    check(closed[0], "after a click on the puzzle window Escape did not close the About box")
    program.open_message_box()
    click(*program.client(*BACKGROUND))
    key("Return")
    closed = eventually(lambda: (program.box_closed(),))
    check(closed[0], "after a click on the puzzle window Enter did not close the invalid-input box")
    program.running("after the boxes closed")


def case_message_box_frame(program):
    """The invalid-input box has the toolkit's frame: a title bar whose close button closes the
    box, and the program goes on."""
    box = program.open_message_box()
    check(size(box)[1] > TITLE + 40, f"the invalid-input box found at {box}")
    click(box[2] - CLOSE_BUTTON, box[1] + BUTTON_Y)
    closed = eventually(lambda: (program.box_closed(),))
    check(closed[0], "the close button on the invalid-input box's title bar did not close it")
    program.running("after the invalid-input box closed")
    # The keyboard is back with the puzzle window: a digit goes into a cell.
    click(*program.client(6 + 25 * 4 + 12, 6 + 25 * 4 + 12))
    before = screen()
    key("7")
    typed = eventually(lambda: (changed(before, screen(), outside=()) is not None,))
    check(typed[0], "after the box closed a 7 typed into a cell showed nothing")



def case_keyboard_menus(program):
    """A quick tap of F10 opens the window menu, and Shift+F10 or the Menu key in a cell the
    cell's menu; Escape closes each and the program goes on (Escape in a cell with no menu open
    would end it), and the next digit goes into the cell."""
    cell = program.client(6, 6) + program.client(30, 30)
    # The cell's caret blinks, and weston shows its on-screen keyboard at the bottom of its
    # screen while a cell has the focus (and not while a menu has it): neither is looked at.
    # Both menus open at the top left of the window or of the cell, above that keyboard.
    keyboard = (0, SCREEN_SIZE[1] - 200, SCREEN_SIZE[0] - 1, SCREEN_SIZE[1] - 1)
    ignored = (cell, keyboard) if COMPOSITOR == "weston" else (cell,)
    click(*program.client(6 + 12, 6 + 12))
    time.sleep(1.0)
    before = screen()
    menus = [(["F10"], "the window menu"), (["shift+F10"], "the cell's menu"), (["Menu"], "the cell's menu")]
    if COMPOSITOR == "mutter-wayland":
        # Alt alone is known only once released; mutter, unlike weston, takes a popup then.
        menus.append((["alt"], "the window menu"))
    for keys, what in menus:
        key(*keys)
        shown = eventually(lambda: (changed(before, screen(), outside=ignored) is not None,))
        check(shown[0], f"{'+'.join(keys)} showed no menu ({what})")
        key("Escape")
        time.sleep(0.5)
        program.running(f"after {'+'.join(keys)} and Escape")
        gone = eventually(lambda: (changed(before, screen(), outside=ignored) is None,
                                   changed(before, screen(), outside=ignored)))
        check(gone[0], f"Escape did not close {what}: the screen differs at {gone[1]}")
    key("7")
    typed = eventually(lambda: (changed(before, screen()) is not None,))
    check(typed[0], "after the menus a 7 typed into the cell showed nothing")
    program.running("after the menus")


CASES = {name[len("case_"):]: fn for name, fn in globals().items() if name.startswith("case_")}


if __name__ == "__main__":
    sys.exit(main(CASES, ("xdotool", "import"), lambda path, case: Program(path), COMPOSITOR))
