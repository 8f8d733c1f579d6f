#!/usr/bin/env python3
"""The real program read through the accessibility bus, as a screen reader
reads it (tests/support/accessibility_bus.py), in Czech and in English, with
the default font and with an 18-point desktop font that a platform theme
(qt6ct) gives: the board's name and its description of the game's state,
the names of the status panels, the labels that name the options dialog's
sliders and colour lists, and the best-times window's columns; and the sizes
of the status bar, its panels, the options dialog and the columns at either
font. Only named nodes are asserted, not the whole tree, which Qt's releases
build differently.

usage: accessibility_end_to_end.py PROGRAM   (run by Debian's python3, which
has pyatspi)"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import AccessibilityBus, children, extents, find_all, labelled_by, role  # noqa: E402
from program_folder import program_folder, run_cases, start_program  # noqa: E402
from xvfb import XError, XServer, stop_and_report, wait_until  # noqa: E402

RECORDS = "[BestTimes]\nN5Speed500=83412,87,2026-12-31\nN12Speed200=4083412,100,2026-01-02\n"

LANGUAGES = {
    "cs": {
        "index": 0,
        "board": "Hrací plocha",
        "count": r"^(\d+) z 25 políček odkryto",
        "paused": ", pozastaveno",
        "finished": ", dokončeno",
        "panels": ["Čas hry", "Odkrytá políčka", "Úspěšnost"],
        "options": "^Nastavení hry Mirvala$",
        "sliders": ["Rychlost", "Hustota mříže"],
        "colours": ["Barva pozadí", "Barva mříže"],
        "best": "^Nejlepší časy$",
        "columns": ["Hustota", "Rychlost", "Čas", "Úspěšnost", "Datum"],
        "message": "^Informace$",
    },
    "en": {
        "index": 1,
        "board": "Board",
        "count": r"^(\d+) of 25 uncovered",
        "paused": ", paused",
        "finished": ", finished",
        "panels": ["Play time", "Uncovered cells", "Hit rate"],
        "options": "^Mirvala settings$",
        "sliders": ["Speed", "Grid density"],
        "colours": ["Background", "Grid colour"],
        "best": "^Best times$",
        "columns": ["Density", "Speed", "Time", "Hit rate", "Date"],
        "message": "^Information$",
    },
}

# The classic sizes, and those of DejaVu Sans at 18 points (24 pixels at 96
# dots an inch): its line is 28 pixels high against 13 at the dialog's 11
# pixels, so the options dialog's layout doubles.
DEFAULT_FONT = {"bar": (19, 19), "dialog": (385, 237)}
LARGE_FONT = {"bar": (26, 100), "dialog": (770, 474)}
PANEL_WIDTHS = [50, 60, 100]


def application(desktop, pid):
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:  # an application leaving the bus while it is read
            continue
    return None


def window_named(app, pattern):
    for window in children(app):
        if re.search(pattern, window.name):
            return window
    return None


def single(nodes, what):
    if len(nodes) != 1:
        raise XError("%d nodes for %s, one expected: %s" % (len(nodes), what, [(role(n), n.name) for n in nodes]))
    return nodes[0]


def check_main_window(frame, texts, sizes, problems):
    board = single(find_all(frame, lambda n: n.name == texts["board"]), "the board named %r" % texts["board"])
    if not re.match(texts["count"] + "$", board.description):
        problems.append("the board's description is %r" % board.description)
    bar = single(find_all(frame, lambda n: role(n) == "status bar"), "the status bar")
    bar_box = extents(bar)
    low, high = sizes["bar"]
    if not low <= bar_box[3] <= high:
        problems.append("the status bar is %d pixels high, %d to %d expected" % (bar_box[3], low, high))
    for name, width in zip(texts["panels"], PANEL_WIDTHS):
        panel = single(find_all(bar, lambda n, name=name: n.name == name), "the panel %r" % name)
        x, y, w, h = extents(panel)
        if w < width:
            problems.append("the panel %r is %d pixels wide, narrower than its %d" % (name, w, width))
        if y < bar_box[1] or y + h > bar_box[1] + bar_box[3]:
            problems.append("the panel %r (%s) sticks out of the status bar (%s)" % (name, (x, y, w, h), bar_box))
        if not panel.description:
            problems.append("the panel %r does not say what it shows" % name)
    return board


def check_options(dialog, texts, sizes, problems):
    if extents(dialog)[2:] != sizes["dialog"]:
        problems.append("the options dialog is %s, %s expected" % (extents(dialog)[2:], sizes["dialog"]))
    for name in texts["sliders"]:
        single(find_all(dialog, lambda n, name=name: role(n) == "slider" and n.name == name), "the slider %r" % name)
    # Qt names a list box by its value on Linux, and by its labels through
    # the labelled-by relation, which screen readers read (the group box is
    # one of them).
    combos = find_all(dialog, lambda n: role(n) == "combo box")
    labels = sorted(name for c in combos for name in labelled_by(c) if name in texts["colours"])
    if labels != sorted(texts["colours"]) or len(combos) != 2:
        problems.append("the colour lists are labelled %s, not %s" % ([labelled_by(c) for c in combos],
                                                                       texts["colours"]))


def check_best_times(window, texts, problems):
    table = single(find_all(window, lambda n: role(n) == "table"), "the table")
    tx, _, tw, _ = extents(table)
    headers = find_all(table, lambda n: role(n) == "table column header", depth=1)
    if [h.name for h in headers] != texts["columns"]:
        problems.append("the columns are %s" % [h.name for h in headers])
    for header in headers:
        x, _, w, _ = extents(header)
        if x + w > tx + tw:
            problems.append("the column %r (%d to %d) lies past the table's right edge %d" % (
                header.name, x, x + w, tx + tw))


def run(case):
    name, language, large = case
    texts = LANGUAGES[language]
    sizes = LARGE_FONT if large else DEFAULT_FONT
    settings = "[Options]\nLanguage=%d\nN=5\nSpeed=60000\nSound=0\n%s" % (texts["index"], RECORDS)
    problems = []
    with program_folder(PROGRAM, "mirvala-e2e-a11y-", settings=settings, beside=["mirvala.ENU"]) as folder:
        env = dict(BUS.env)
        if large:
            config = os.path.join(folder, "config")
            os.makedirs(os.path.join(config, "qt6ct"))
            with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
                f.write('[Fonts]\ngeneral="DejaVu Sans,18,-1,5,50,0,0,0,0,0"\n'
                        'fixed="DejaVu Sans Mono,18,-1,5,50,0,0,0,0,0"\n')
            env.update(XDG_CONFIG_HOME=config, QT_QPA_PLATFORMTHEME="qt6ct")
        app = start_program(folder, env)
        try:
            game = X.wait_for_window("^Mirvala - ")
            desktop = BUS.desktop()
            tree = wait_until(lambda: application(desktop, app.pid), 20, "the program on the accessibility bus")
            frame = wait_until(lambda: window_named(tree, "^Mirvala - "), 10, "the main window's node")
            board = check_main_window(frame, texts, sizes, problems)

            X.focus(game)
            X.xdotool("key", "ctrl+p")
            wait_until(lambda: board.description.endswith(texts["paused"]), 10,
                       "the board described as paused, not %r" % board.description)
            X.xdotool("key", "ctrl+p")

            X.xdotool("key", "ctrl+m")
            X.wait_for_window(texts["options"])
            dialog = wait_until(lambda: window_named(tree, texts["options"]), 10, "the options dialog's node")
            check_options(dialog, texts, sizes, problems)
            X.focus(X.wait_for_window(texts["options"]))
            X.xdotool("key", "Escape")
            X.wait_for_no_window(texts["options"])

            X.focus(game)
            X.xdotool("key", "ctrl+t")
            X.wait_for_window(texts["best"])
            best = wait_until(lambda: window_named(tree, texts["best"]), 10, "the best-times window's node")
            check_best_times(best, texts, problems)
            X.focus(X.wait_for_window(texts["best"]))
            X.xdotool("key", "Escape")
            X.wait_for_no_window(texts["best"])

            # The developer key finishes the game; the description says so
            # while the completion message is open.
            X.focus(game)
            X.xdotool("key", "ctrl+F9")
            X.wait_for_window(texts["message"])
            wait_until(lambda: re.match(texts["count"].replace(r"(\d+)", "25") + re.escape(texts["finished"]) + "$",
                                        board.description), 10,
                       "the board described as finished, not %r" % board.description)
        finally:
            stop_and_report(app)
    return "; ".join(problems) or None


CASES = [
    ("Czech, default font", "cs", False),
    ("English, default font", "en", False),
    ("English, 18-point font", "en", True),
    ("Czech, 18-point font", "cs", True),
]


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    with XServer() as X, AccessibilityBus(X) as BUS:
        run_cases(CASES, run, "named and sized as a screen reader reads them")
