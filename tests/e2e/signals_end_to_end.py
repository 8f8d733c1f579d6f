#!/usr/bin/env python3
"""A request to end from outside (kill's SIGTERM, Ctrl+C's SIGINT, a closed
terminal's SIGHUP) ends the running game as Exit does but without the close
question: status 0 and ZVRK.ini written, also while the question is open."""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import program_folder, read_settings, run_cases, start_program  # noqa: E402
from xvfb import XServer, stop_and_report  # noqa: E402

# (name, signal, whether the close question is open when the signal comes)
CASES = [
    ("SIGTERM during a game", signal.SIGTERM, False),
    ("SIGINT during a game", signal.SIGINT, False),
    ("SIGHUP during a game", signal.SIGHUP, False),
    ("SIGTERM while the close question is open", signal.SIGTERM, True),
]

# The file holds only some keys; the program writes all six at its end.
START_SETTINGS = "[Options]\nN=7\nSpeed=800\nLanguage=0\n"
WRITTEN_SETTINGS = START_SETTINGS + "Grid=16711680\nBackground=8421504\nSound=1\n"


def run_case(program, name, number, question_open):
    with program_folder(program, "mirvala-e2e-signals-", settings=START_SETTINGS) as folder:
        with XServer() as x:
            app = start_program(folder, x.env)
            try:
                window = x.wait_for_window("^Mirvala - ")
                if question_open:
                    x.open_menu(window, "h")
                    x.xdotool("key", "k")
                    x.wait_for_window("^Varování$")
                app.send_signal(number)
                try:
                    status = app.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    return "%s did not end the program within 20 s" % signal.Signals(number).name
                if status != 0:
                    return "the program ended with status %d" % status
            finally:
                stop_and_report(app)
        written = read_settings(folder)
        if written != WRITTEN_SETTINGS:
            return "ZVRK.ini after the signal is %r" % written
        return None


def main():
    program = os.path.abspath(sys.argv[1])
    run_cases(CASES, lambda case: run_case(program, *case), "status 0, ZVRK.ini written")


if __name__ == "__main__":
    main()
