#!/usr/bin/env python3
"""The desktop's focus pauses the game: when another program's window takes
the focus the game holds (its title gains the pause suffix), and when the
game's window gets it back the game runs on."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, start_program, run_scenario  # noqa: E402
from xvfb import XError, XServer, stop_and_report  # noqa: E402

PAUSED = " (pausa)"


def main():
    program = os.path.abspath(sys.argv[1])
    def scenario():
        with program_folder(program, "mirvala-e2e-focus-", settings="[Options]\nLanguage=0\n") as folder, \
                XServer() as x:
            app = start_program(folder, x.env)
            other = subprocess.Popen(["xmessage", "-name", "elsewhere", "-title", "Elsewhere", "elsewhere"],
                                     env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                window = x.wait_for_window("^Mirvala - ")
                elsewhere = x.wait_for_window("^Elsewhere$")
                x.focus(window)
                title = x.xdotool("getwindowname", window)
                if title.endswith(PAUSED):
                    fail("the game is paused while it has the focus: %r" % title)

                x.focus(elsewhere)
                x.wait_for_window("^Mirvala - .*" + PAUSED.replace("(", "\\(").replace(")", "\\)") + "$")
                print("another program took the focus: the game is paused", flush=True)

                x.focus(window)
                x.wait_for_window("^Mirvala - [^(]*$")
                print("the focus came back: the game runs on", flush=True)

                status = x.exit_through_menu(window, app)
                if status != 0:
                    fail("the program ended with status %d" % status)
            finally:
                if other.poll() is None:
                    other.kill()
                    other.wait()
                stop_and_report(app)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
