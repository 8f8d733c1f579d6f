#!/usr/bin/env python3
"""The X server dies under the running game: Qt reports the broken connection,
and the game ends as after Exit, status 0, with the session's settings in
ZVRK.ini (the language switched during the game among them), also while a
box of its own is open."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import run_cases  # noqa: E402
from xvfb import XServer, stop_and_read  # noqa: E402

START_SETTINGS = "[Options]\nN=7\nSpeed=800\nLanguage=0\n"
# Switched to English during the game: the written file says so.
WRITTEN_SETTINGS = "[Options]\nN=7\nSpeed=800\nLanguage=1\nGrid=16711680\nBackground=8421504\nSound=1\n"
LOSS_LINE = "The X11 connection broke"


def run_case(program, box_open):
    folder = tempfile.mkdtemp(prefix="mirvala-e2e-display-loss-")
    try:
        shutil.copy(program, os.path.join(folder, "mirvala"))
        shutil.copy(os.path.join(os.path.dirname(program), "mirvala.ENU"), folder)
        settings = os.path.join(folder, "ZVRK.ini")
        with open(settings, "w") as f:
            f.write(START_SETTINGS)
        with XServer() as x:
            app = subprocess.Popen([os.path.join(folder, "mirvala")], cwd=folder, env=x.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            try:
                window = x.wait_for_window("^Mirvala - ")
                # Jazyk > Anglicky; the English pause suffix shows the switch was made.
                x.open_menu(window, "j")
                x.xdotool("key", "a")
                x.focus(window)
                x.xdotool("key", "ctrl+p")
                x.wait_for_window(r"^Mirvala - .* \(paused\)$")
                x.xdotool("key", "ctrl+p")
                x.wait_for_window(r"^Mirvala - [^(]*$")
                if box_open:
                    # Game > Exit asks the close question; the server dies while it is open.
                    x.open_menu(window, "g")
                    x.xdotool("key", "x")
                    x.wait_for_window("^Warning$")
                x.kill()
                try:
                    status = app.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    return "the program still runs 20 s after its X server died"
            finally:
                output = stop_and_read(app)
        if status != 0:
            return "the program ended with status %d; its output:\n%s" % (status, output)
        if LOSS_LINE not in output:
            return "the program did not report the broken connection; its output:\n%s" % output
        with open(settings) as f:
            written = f.read()
        if written != WRITTEN_SETTINGS:
            return "ZVRK.ini after the X server died is %r" % written
        return None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1])
    cases = [("the X server killed during a game", False),
             ("the X server killed while the close question is open", True)]
    run_cases(cases, lambda case: run_case(program, case[1]), "status 0, ZVRK.ini written")


if __name__ == "__main__":
    main()
