#!/usr/bin/env python3
"""Exit ends the program whatever else is open: with the help window open,
Hra > Konec > Ano ends the process at once and writes ZVRK.ini."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, read_settings, start_program, run_scenario  # noqa: E402
from xvfb import XError, XServer, stop_and_report  # noqa: E402


def main():
    program = os.path.abspath(sys.argv[1])
    def scenario():
        # The help pages lie beside the program, as in the program folder the build makes.
        with program_folder(program, "mirvala-e2e-exit-", settings="[Options]\nN=7\nSpeed=800\nLanguage=0\n",
                            beside=["Help"]) as folder:
            with XServer() as x:
                app = start_program(folder, x.env)
                try:
                    window = x.wait_for_window("^Mirvala - ")
                    x.focus(window)
                    x.xdotool("key", "F1")
                    x.wait_for_window("Mirvala.*[Nn]ápověda|ZVRKCSY")
                    print("F1: the help window is open", flush=True)

                    status = x.exit_through_menu(window, app)
                    if status != 0:
                        fail("the program ended with status %d" % status)
                    print("Konec > Ano ended the program with the help window open", flush=True)
                finally:
                    stop_and_report(app)
            written = read_settings(folder)
            expected = "[Options]\nN=7\nSpeed=800\nLanguage=0\nGrid=16711680\nBackground=8421504\nSound=1\n"
            if written != expected:
                fail("ZVRK.ini after the exit is %r" % written)
            print("the exit wrote ZVRK.ini at once", flush=True)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
