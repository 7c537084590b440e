#!/usr/bin/env python3
"""The program as a Wayland client of weston, whose output is a window of the X display the
test drives (desktop_session.sh --wm=weston): the About box's maximise button, which the
toolkit's frame draws on every window, maximises the box and the program goes on. Windows
are found as the parts of the screen that change; one case per run:

    wayland_test.py PROGRAM CASE
"""

import os
import shutil
import subprocess
import sys
import time

SKIP = 77
# weston's panel, whose clock changes by itself.
PANEL = 40
# weston's screen, a window at the top left of the display (desktop_session.sh).
WESTON_SIZE = (1024, 768)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args):
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def screen():
    """The X display's pixels as (width, height, rows of bytes)."""
    width, height = (int(v) for v in run("xdotool", "getdisplaygeometry").split())
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    check(len(data) == width * height * 3, f"grabbed {len(data)} bytes of the screen")
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def changed(before, after, outside=None):
    """The bounding box (left, top, right, bottom) of the pixels that differ below the panel and
    outside the box `outside`; None when none does."""
    width, height, a = before
    _, _, b = after
    box = None
    for y in range(PANEL, height):
        if a[y] == b[y]:
            continue
        for x in range(width):
            if a[y][3 * x:3 * x + 3] == b[y][3 * x:3 * x + 3]:
                continue
            if outside and outside[0] <= x <= outside[2] and outside[1] <= y <= outside[3]:
                continue
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def settled_change(before, what, outside=None, timeout=15.0):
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


def pointer():
    location = dict(field.split(":") for field in run("xdotool", "getmouselocation").split()[:2])
    return int(location["x"]), int(location["y"])


def click(x, y, button=1):
    # weston follows the pointer only once it has entered weston's window: from outside it, in.
    run("xdotool", "mousemove", "1270", "790")
    time.sleep(0.2)
    run("xdotool", "mousemove", str(x), str(y))
    time.sleep(0.3)
    check(pointer() == (x, y), f"the pointer is at {pointer()}, not at {(x, y)}")
    run("xdotool", "click", str(button))
    time.sleep(0.4)


def quiet_desktop():
    """The desktop as its shell has finished drawing it."""
    empty = screen()
    for _ in range(30):
        time.sleep(0.3)
        now = screen()
        if changed(empty, now) is None:
            break
        empty = now
    return empty


def start(path):
    env = dict(os.environ, QT_QPA_PLATFORM="wayland")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def stop(program):
    if program.poll() is None:
        program.terminate()
        program.wait(timeout=10)


def case_box_maximise(path):
    """The About box's maximise button: the program does not end, the box fills the desktop."""
    empty = quiet_desktop()
    program = start(path)
    try:
        main = settled_change(empty, "the puzzle window")
        shown = screen()
        # The window's background, left of the buttons' column' end and above the date line.
        click(main[2] - 20, main[3] - 40, button=3)
        run("xdotool", "key", "a")
        about = settled_change(shown, "the About box", outside=main)
        check(150 < about[2] - about[0] < 700 and 50 < about[3] - about[1] < 300,
              f"the About box found at {about}, the puzzle window at {main}")
        check(program.poll() is None, "the program ended opening the About box")
        # The toolkit's frame: close, maximise and minimise buttons from the right, on the title.
        click(about[2] - 36, about[1] + 14)
        time.sleep(1.5)
        if program.poll() is not None:
            raise Failure(f"the program ended after the About box's maximise button: {program.stderr.read().strip()[-300:]}")
        width, height = WESTON_SIZE
        grown = changed(empty, screen())
        check(grown and grown[2] - grown[0] > width * 3 // 4 and grown[3] - grown[1] > (height - PANEL) * 3 // 4,
              f"the About box is not maximised: the screen changed in {grown}")
    finally:
        stop(program)


CASES = {name[len("case_"):]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM CASE, CASE one of {', '.join(CASES)}")
        return 2
    for tool in ("xdotool", "import"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/deps.sh installs it)")
            return SKIP
    started = time.monotonic()
    try:
        CASES[sys.argv[2]](sys.argv[1])
    except Failure as failure:
        print(f"FAIL {sys.argv[2]} under weston: {failure}")
        return 1
    print(f"PASS {sys.argv[2]} under weston ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
