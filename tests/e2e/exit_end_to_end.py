#!/usr/bin/env python3
"""Exit ends the program whatever else is open: with the help window open,
Hra > Konec > Ano ends the process at once and writes ZVRK.ini."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb import XError, XServer, stop_and_report  # noqa: E402


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def main():
    program = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="mirvala-e2e-exit-")
    try:
        # The help pages lie beside the program, as in the program folder the build makes.
        shutil.copy(program, os.path.join(folder, "mirvala"))
        shutil.copytree(os.path.join(os.path.dirname(program), "Help"), os.path.join(folder, "Help"))
        settings = os.path.join(folder, "ZVRK.ini")
        with open(settings, "w") as f:
            f.write("[Options]\nN=7\nSpeed=800\nLanguage=0\n")
        with XServer() as x:
            app = subprocess.Popen([os.path.join(folder, "mirvala")], cwd=folder, env=x.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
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
        with open(settings) as f:
            written = f.read()
        expected = "[Options]\nN=7\nSpeed=800\nLanguage=0\nGrid=16711680\nBackground=8421504\nSound=1\n"
        if written != expected:
            fail("ZVRK.ini after the exit is %r" % written)
        print("the exit wrote ZVRK.ini at once", flush=True)
        print("1 passed, 0 failed")
    except XError as error:
        fail(str(error))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
