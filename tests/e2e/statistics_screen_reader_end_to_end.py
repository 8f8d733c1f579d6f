#!/usr/bin/env python3
"""The statistics window as a screen reader meets it: the real program under
Xvfb on a private accessibility bus (tests/support/accessibility_bus.py), its
tree read through AT-SPI (python3-pyatspi, under Debian's python3) as Orca reads it. The map and the
plot are images with their names, the plot described by its figures; the
labels and buttons carry their texts; after a switch to English all of them
speak English."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessibility_bus import AccessibilityBus, children, find_all, role  # noqa: E402
from program_folder import fail, program_folder, start_program, run_scenario  # noqa: E402
from xvfb import stop_and_report, wait_until, XServer  # noqa: E402

HEADER = "finished\tn\tspeed\tseconds\tplay_ms\thits\tclicks\treaction_ms\treaction_best_ms\tone_key\tpicture"

TEXTS = {
    "Statistika": {"map": "Reakční mapa", "plot": "Graf historie her", "figures": "Odehraných her: 3\n",
                   "clear": "Vymazat historii…", "close": "Zavřít", "explains": "Reakce se měří od chvíle"},
    "Statistics": {"map": "Reaction map", "plot": "History of games", "figures": "Games played: 3\n",
                   "clear": "Clear history…", "close": "Close", "explains": "A reaction is timed from the moment"},
}


def read_tree(bus, title):
    """The window's accessible nodes: role, name, description, showing."""
    import pyatspi
    for app in children(bus.desktop()):
        if app.name != "Mirvala":
            continue
        for window in children(app):
            if role(window) == "dialog" and window.name == title:
                return [{"role": role(n), "name": n.name, "description": n.description,
                         "showing": n.getState().contains(pyatspi.STATE_SHOWING)}
                        for n in find_all(window, lambda n: True)]
    return []


def check_window(bus, title):
    texts = TEXTS[title]
    nodes = wait_until(lambda: read_tree(bus, title) or None, 15, "the %r window on the accessibility bus" % title)
    def one(role, name):
        matching = [n for n in nodes if n["role"] == role and n["name"] == name]
        if len(matching) != 1:
            fail("%s %r: %d found in %r" % (role, name, len(matching), nodes))
        return matching[0]
    plot = one("image", texts["plot"])
    if not plot["showing"] or not plot["description"].startswith(texts["figures"]):
        fail("the plot as a screen reader has it: %r" % plot)
    one("image", texts["map"])
    for button in ("clear", "close"):
        if not one("button", texts[button])["showing"]:
            fail("the %s button is not showing" % button)
    if not any(n["role"] == "label" and n["showing"] and n["name"].startswith(texts["explains"]) for n in nodes):
        fail("no label says what a reaction time includes: %r" % nodes)
    print("%r: plot %r described as %r, map %r, buttons %r and %r" % (
        title, plot["name"], plot["description"].split("\n")[0], texts["map"], texts["clear"], texts["close"]),
        flush=True)


def main():
    program = os.path.abspath(sys.argv[1])

    def scenario():
        modules = [name for name in os.listdir(os.path.dirname(program)) if name.startswith("mirvala.")]
        settings = "[Options]\nSpeed=500\nLanguage=0\nN=5\n"
        with program_folder(program, "mirvala-e2e-a11y-", settings=settings, beside=modules) as folder:
            with open(os.path.join(folder, "history.tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER + "\n")
                for day, ms in ((1, 61000), (2, 55500), (3, 58250)):
                    f.write("2026-12-%02dT20:00:00+01:00\t5\t500\t%d\t%d\t25\t30\t450\t300\t0\tZVRK0001\n"
                            % (day, ms // 1000, ms))
            with XServer() as x, AccessibilityBus(x) as bus:
                app = start_program(folder, bus.env)
                try:
                    window = x.wait_for_window("^Mirvala - ")
                    x.focus(window)
                    x.xdotool("key", "ctrl+s")
                    stats = x.wait_for_window("^Statistika$")
                    check_window(bus, "Statistika")
                    x.focus(stats)
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^Statistika$")
                    x.open_menu(window, "j")
                    x.xdotool("key", "a")
                    x.focus(window)
                    x.xdotool("key", "ctrl+s")
                    stats = x.wait_for_window("^Statistics$")
                    check_window(bus, "Statistics")
                    x.focus(stats)
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^Statistics$")
                finally:
                    stop_and_report(app)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
