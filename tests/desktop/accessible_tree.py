"""The program's accessible tree as a screen reader reads it, through AT-SPI.

Starts the program on the desktop of desktop_session.sh, types a known puzzle with the
keyboard, presses the buttons through their accessible actions and checks what the tree says:
the cells' names, values and descriptions, the roles of the dialog, the message box and the
About box, the buttons' names, the window menu's items; the dialog's children in the order
Tab visits them; a cell's text interface answering every boundary at every offset at once (a
question that never returned froze the program). Prints one cell's entry before and after Solve.
    accessible_tree.py path/to/nuvrel
Exits 77 (a skip for CTest) when the accessibility client library is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# The accessibility bus, started on demand by the session bus, puts its socket in the runtime
# folder, or without one in a path every session of the user shares: two tests at once would
# meet on one bus. It gets a runtime folder of this test's own, before anything asks for it.
runtime = tempfile.mkdtemp(prefix="nuvrel-a11y-")
subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={runtime}"], check=False)

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: the AT-SPI client library is missing (Debian package python3-pyatspi, which scripts/deps.sh installs)")
    shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(77)

# A puzzle with one solution and that solution, row by row ("." is an empty cell).
PUZZLE = "82.5.1.746..8.4..91.......5.7..1..9.....4.....8.9.7.1..6.....3...9.6.7......5...."
SOLUTION = "823591674657834129194276385472615893916348257385927416761489532539162748248753961"
BUTTONS = ["求解", "还原", "保存", "清空", "退出"]
GIVEN, FOUND = "已知", "求得"

failures = []

# A program that stops answering fails the test within seconds instead of hanging it.
pyatspi.setTimeout(3000, 15000)

BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def wait_for(produce, what, timeout=10.0):
    """The first true value `produce` gives within the timeout; fails the test on none."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = produce()
        except Exception:  # an object that went away between two calls
            value = None
        if value or time.monotonic() > end:
            break
        # Events (the focus moving into a menu) arrive through the main context.
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)
    if not value:
        print("FAIL: timed out waiting for " + what)
        failures.append("timed out waiting for " + what)
        finish(1)
    return value


def descendants(node, role=None):
    found = []
    for child in node:
        if child is None:
            continue
        if role is None or child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def entry(node):
    """One line of the tree: role, name, description, value."""
    value = text_of(node) if node.getRole() == pyatspi.ROLE_TEXT else ""
    return f"role={node.getRoleName()!r} name={node.name!r} description={node.description!r} text={value!r}"


def details(node):
    """What a screen reader can learn of one object: its entry, states, interfaces and parent."""
    states = sorted(pyatspi.stateToString(state) for state in node.getState().getStates())
    return (f"{entry(node)} states={states} interfaces={sorted(node.get_interfaces())} "
            f"parent={node.parent.getRoleName()!r}:{node.parent.name!r}")


def press(node):
    """Presses a button or chooses a menu item through its accessible action."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names or "press" in names, f"{node.name!r} offers no press action (it has {names})")
    action.doAction(names.index("Press") if "Press" in names else names.index("press"))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "10", *keys], check=True)


program = None


def finish(code=None):
    if program and program.poll() is None:
        program.terminate()
        program.wait(5)
    shutil.rmtree(runtime, ignore_errors=True)
    if code is None:
        code = 1 if failures else 0
    sys.exit(code)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == os.path.basename(sys.argv[1]) and app.childCount > 0:
            return app
    return None


def top_level(app, role, name=None):
    for window in app:
        if window is not None and window.getRole() == role and (name is None or window.name == name):
            return window
    return None


def cells_by_place(dialog):
    """The cells keyed by (row, column) as their names say, counted from 1."""
    cells = {}
    for cell in descendants(dialog, pyatspi.ROLE_TEXT):
        parts = cell.name.replace("，", " ").split()
        # "第 r 行，第 c 列"
        if len(parts) == 6 and parts[0] == "第" and parts[2] == "行" and parts[3] == "第" and parts[5] == "列":
            cells[(int(parts[1]), int(parts[4]))] = cell
    return cells


def main():
    global program
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    app = wait_for(application, "the program on the accessibility bus")
    dialog = wait_for(lambda: top_level(app, pyatspi.ROLE_DIALOG, "Nuvrel v1.0"),
                      "the main window with the dialog role")

    # Every cell is named by its place, once, and has no description before Solve.
    texts = descendants(dialog, pyatspi.ROLE_TEXT)
    cells = cells_by_place(dialog)
    check(len(texts) == 81, f"{len(texts)} text fields instead of 81")
    check(sorted(cells) == [(r, c) for r in range(1, 10) for c in range(1, 10)],
          "the cells' names do not cover rows and columns 1 to 9 once each: "
          + ", ".join(sorted(t.name for t in texts)))
    if len(cells) != 81:
        finish()

    buttons = {b.name: b for b in descendants(dialog, pyatspi.ROLE_PUSH_BUTTON)}
    check(sorted(buttons) == sorted(BUTTONS), f"buttons named {sorted(buttons)}")

    # The dialog's children come in the order Tab visits them, from Solve, which has the focus,
    # round all 86 tab stops back to it.
    focused = []
    pyatspi.Registry.registerEventListener(
        lambda event: event.detail1 and focused.append(event.source.name), "object:state-changed:focused")
    wait_for(lambda: buttons["求解"].getState().contains(pyatspi.STATE_FOCUSED), "the focus on 求解")
    key(*["Tab"] * 86)
    wait_for(lambda: len(focused) >= 86 and focused[-1] == "求解", "Tab round all the tab stops")
    tab_order = ["求解"] + focused[-86:-1]
    tree_order = [c.name for c in dialog if c is not None and c.getState().contains(pyatspi.STATE_FOCUSABLE)]
    check(tree_order == tab_order, "the children of the dialog are not in the tab order:\n"
          f"  tree: {tree_order}\n  Tab:  {tab_order}")
    print("children in the tree: " + ", ".join(c.name.replace("\n", " ") or c.getRoleName() for c in dialog if c))

    # The focus starts on Solve; five Tabs reach the top left cell. Right wraps to the start of
    # the row, Down goes to the next row: the keys type the puzzle row by row.
    key("Tab", "Tab", "Tab", "Tab", "Tab")
    for r in range(9):
        row = PUZZLE[9 * r:9 * r + 9]
        key(*[k for ch in row for k in ([ch, "Right"] if ch != "." else ["Right"])], "Down")

    def typed():
        return all(text_of(cells[(i // 9 + 1, i % 9 + 1)]) == (PUZZLE[i] if PUZZLE[i] != "." else "")
                   for i in range(81))
    wait_for(typed, "the typed puzzle in the cells' values")
    show = [(1, 1), (1, 3)]
    before = {place: details(cells[place]) for place in show}

    # Every piece of a cell's text at every offset, and just outside it, comes back at once: one
    # digit, and an empty cell.
    for place, content in [((1, 1), PUZZLE[0]), ((1, 3), "")]:
        text = cells[place].queryText()
        slowest = 0.0
        for name, boundary in BOUNDARIES.items():
            for offset in range(len(content) + 2):
                for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                    start = time.monotonic()
                    try:
                        answer = ask(offset, boundary)
                    except Exception as error:
                        check(False, f"cell {place}: {ask.__name__}({offset}, {name}) failed: {error}")
                        finish()
                    slowest = max(slowest, time.monotonic() - start)
                    check(answer[0] == content[answer[1]:answer[2]] if answer[1] >= 0 else answer[0] == "",
                          f"cell {place}: {ask.__name__}({offset}, {name}) gave {answer!r} of {content!r}")
        if content:
            for name in ["char", "word start", "line start"]:
                check(text.getTextAtOffset(0, BOUNDARIES[name])[0] == content,
                      f"cell {place}: the {name} piece at offset 0 is not {content!r}")
            check(text.getTextBeforeOffset(1, BOUNDARIES["char"])[0] == content,
                  f"cell {place}: the character before the end is not {content!r}")
        print(f"cell {place}: every boundary at offsets 0 to {len(content) + 1} answered, the slowest in {slowest * 1000:.1f} ms")
    check(all(cell.description == "" for cell in cells.values()),
          "a cell has a description before Solve")

    press(buttons["求解"])
    wait_for(lambda: all(text_of(cells[(i // 9 + 1, i % 9 + 1)]) == SOLUTION[i] for i in range(81)),
             "the solution in the cells' values")
    wrong = []
    for i in range(81):
        place = (i // 9 + 1, i % 9 + 1)
        want = GIVEN if PUZZLE[i] != "." else FOUND
        if cells[place].description != want:
            wrong.append(f"{place}: {cells[place].description!r} instead of {want!r}")
    check(not wrong, "descriptions after Solve: " + "; ".join(wrong))
    for place in show:
        print(f"cell {place} before Solve: {before[place]}")
        print(f"cell {place} after Solve:  {details(cells[place])}")

    # A repeated digit: the message box is an alert, its button named by its text.
    press(buttons["清空"])
    wait_for(lambda: all(text_of(c) == "" for c in cells.values()), "the cleared grid")
    cells[(1, 1)].queryComponent().grabFocus()
    key("1", "Right", "1")
    wait_for(lambda: text_of(cells[(1, 2)]) == "1", "the repeated digit")
    press(buttons["求解"])
    alert = wait_for(lambda: top_level(app, pyatspi.ROLE_ALERT), "the message box with the alert role")
    print(f"message box: {entry(alert)}")
    ok = [b for b in descendants(alert, pyatspi.ROLE_PUSH_BUTTON) if b.name == "确定"]
    check(len(ok) == 1, "the message box has no button named 确定")
    labels = [l.name for l in descendants(alert, pyatspi.ROLE_LABEL)]
    check("输入数据不合法!" in labels or alert.name == "输入数据不合法!",
          f"the message box does not say its text (labels {labels}, name {alert.name!r})")
    if ok:
        press(ok[0])
    wait_for(lambda: top_level(app, pyatspi.ROLE_ALERT) is None, "the message box to close")
    wait_for(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE), "the main window active again")

    # Solve pressed by key on an empty grid fills all 81 cells: the notice of it comes before
    # anything the cells tell (a screen reader that finds many events waiting drops what does
    # not come from the focus, the notice too), and their events follow; only the focused cell
    # has a caret, so no caret moves in a cell.
    press(buttons["清空"])
    wait_for(lambda: all(text_of(c) == "" for c in cells.values()), "the cleared grid")
    told = []
    cell_set = set(cells.values())

    def heard(event):
        try:
            source = event.source
            if source in cell_set:
                told.append((event.type, "cell"))
            elif source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
                told.append((event.type, source.name))
        except Exception:
            pass
    kinds = ["object:state-changed:showing", "object:text-caret-moved", "object:text-changed",
             "object:property-change:accessible-description"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    buttons["求解"].queryComponent().grabFocus()
    wait_for(lambda: buttons["求解"].getState().contains(pyatspi.STATE_FOCUSED), "the focus on 求解")
    key("space")
    wait_for(lambda: any(name == "已填入 81 个编辑框" for _, name in told), "the notice of the filled grid")
    wait_for(lambda: sum(1 for kind, who in told if who == "cell" and kind.startswith("object:text-changed")) >= 81,
             "the cells' text changes after the notice")
    notice = next(i for i, (_, name) in enumerate(told) if name == "已填入 81 个编辑框")
    check(all(who != "cell" for _, who in told[:notice]),
          f"{sum(1 for _, who in told[:notice] if who == 'cell')} events of cells came before the notice")
    carets = sum(1 for kind, who in told if who == "cell" and kind == "object:text-caret-moved")
    check(carets == 0, f"{carets} caret moves in cells without the focus")
    pyatspi.Registry.deregisterEventListener(heard, *kinds)

    # The window menu, open: its items are there, named by their texts. A right click on the
    # dialog's background opens it (the window manager keeps Alt+Space for its own menu). A
    # screen reader meets an open menu when the focus moves to one of its items, and so does
    # this test.
    focused = []
    pyatspi.Registry.registerEventListener(lambda event: focused.append(event.source),
                                           "object:state-changed:focused")
    extents = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + 3), str(extents.y + 3), "click", "3"], check=True)
    key("Down")
    item = wait_for(lambda: next((s for s in focused if s.getRole() == pyatspi.ROLE_MENU_ITEM), None),
                    "the focus on an item of the open window menu")
    menu = item.parent
    items = [i.name for i in descendants(menu, pyatspi.ROLE_MENU_ITEM)]
    print(f"window menu: {entry(menu)} items={items}")
    # The open menu is a child of its window, which lists it, so that a screen reader finds
    # where the focused item is.
    index = menu.getIndexInParent()
    check(menu.parent == dialog and index >= 0 and dialog[index] == menu,
          f"the open menu is not a child of the window (its parent {menu.parent.getRoleName()!r}, index {index})")
    for wanted in ["还原(R)", "移动(M)", "最小化(N)", "关于 Nuvrel(A)..."]:
        check(any(name.startswith(wanted) for name in items), f"the window menu lacks {wanted!r}: {items}")
    # Its access key chooses About.
    key("a")
    about = wait_for(lambda: top_level(app, pyatspi.ROLE_DIALOG, "关于 Nuvrel"), "the About box with the dialog role")
    print(f"About box: {entry(about)}")
    close = [b for b in descendants(about, pyatspi.ROLE_PUSH_BUTTON) if b.name == "确定"]
    check(len(close) == 1, "the About box has no button named 确定")
    if close:
        press(close[0])
        wait_for(lambda: top_level(app, pyatspi.ROLE_DIALOG, "关于 Nuvrel") is None, "the About box to close")

    finish()


main()
