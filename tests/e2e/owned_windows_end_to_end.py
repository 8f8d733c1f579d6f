#!/usr/bin/env python3
"""The real program on Xvfb: each of its other windows, the help (F1) as the
options dialog (Ctrl+M) and the best times (Ctrl+T), names the game window
to the window manager as its owner (WM_TRANSIENT_FOR), so a tiling X11
desktop keeps it beside the fixed-size game instead of tiling the game
aside; and the keys that close the help window close it on X11 too."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import program_folder, run_cases, start_program  # noqa: E402
from xvfb import XServer, stop_and_report  # noqa: E402

SETTINGS = "[Options]\nSpeed=60000\nLanguage=0\nSound=0\n"
HELP_TITLE = "Mirvala.*[Nn]ápověda|ZVRKCSY"


def transient_for(x, window):
    """The window WM_TRANSIENT_FOR names, as a number, or None."""
    result = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], env=x.env, capture_output=True,
                            text=True, check=True)
    found = re.search(r"window id # (0x[0-9a-fA-F]+)", result.stdout)
    return int(found.group(1), 16) if found else None


def window_type(x, window):
    result = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], env=x.env, capture_output=True,
                            text=True, check=True)
    return result.stdout.split("=", 1)[-1].strip()


def run(case):
    name, key, title, closing_keys = case
    with program_folder(PROGRAM, "mirvala-e2e-owned-", settings=SETTINGS, beside=["Help"]) as folder:
        with XServer() as x:
            app = start_program(folder, x.env)
            try:
                game = x.wait_for_window("^Mirvala - ")
                for closing in closing_keys:
                    x.focus(game)
                    x.xdotool("key", key)
                    other = x.wait_for_window(title)
                    owner = transient_for(x, other)
                    if owner != int(game):
                        return "%s names %s as its owner, not the game window %s (type %s)" % (
                            name, owner and hex(owner), hex(int(game)), window_type(x, other))
                    x.focus(other)
                    x.xdotool("key", closing)
                    x.wait_for_no_window(title, timeout=10)
                return None
            finally:
                stop_and_report(app)


CASES = [
    ("the help window", "F1", HELP_TITLE, ["Escape", "ctrl+w", "ctrl+F4"]),
    ("the options dialog", "ctrl+m", "^Nastavení hry Mirvala$", ["Escape"]),
    ("the best-times window", "ctrl+t", "^Nejlepší časy$", ["Escape"]),
]


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    run_cases(CASES, run, "owned by the game window")
