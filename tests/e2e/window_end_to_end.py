#!/usr/bin/env python3
"""The real program's window on Xvfb (no window manager, so the program places
it): the first showing centres it on the screen for pictures of every size,
those narrower than the window's least width among them; and the program
ignores its command line, Qt's own options included."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import program_folder, run_cases, start_program  # noqa: E402
from xvfb import XServer, stop_and_read, wait_until  # noqa: E402

SCREEN = (1280, 1024)
# The slowest beat: the window does not change while it is measured.
SETTINGS = "[Options]\nSpeed=60000\nLanguage=0\nExternalOnly=1\nSound=0\n"


def write_picture(path, width, height):
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(b"".join(bytes((x * 7 % 256, y * 5 % 256, 90)) for y in range(height) for x in range(width)))
    subprocess.run(["convert", ppm, "-quality", "95", path], check=True)
    os.remove(ppm)


def centred(area):
    """Where the window should stand: (screen - size) / 2 on each axis, at least 0."""
    left, top, right, bottom = area
    return (max(0, (SCREEN[0] - (right - left)) // 2), max(0, (SCREEN[1] - (bottom - top)) // 2))


def run_window(picture, arguments, check):
    with program_folder(PROGRAM, "mirvala-e2e-window-", settings=SETTINGS) as folder:
        os.mkdir(os.path.join(folder, "JPEG"))
        write_picture(os.path.join(folder, "JPEG", "picture.jpg"), *picture)
        with XServer("%dx%dx24" % SCREEN) as x:
            app = start_program(folder, x.env, arguments)
            try:
                window = x.wait_for_window("^Mirvala - picture.jpg$")
                return check(x, window)
            finally:
                output = stop_and_read(app)
                if output.strip():
                    print("program output:\n" + output, flush=True)


def placement_check(x, window):
    # The window settles once it is mapped; the first position is kept.
    area = wait_until(lambda: x.window_area(window), 10, "the window's geometry")
    if (area[0], area[1]) != centred(area):
        return "first shown at %s, size %dx%d; centred would be %s" % (
            area[:2], area[2] - area[0], area[3] - area[1], centred(area))
    x.focus(window)
    x.xdotool("key", "F2")
    again = x.window_area(window)
    if again[:2] != area[:2]:
        return "a new game moved the window from %s to %s" % (area[:2], again[:2])
    return None


def shown_check(x, window):
    # Reaching here means the window is on this X server, with its title.
    area = x.window_area(window)
    if (area[0], area[1]) != centred(area):
        return "shown at %s instead of %s" % (area[:2], centred(area))
    return None


CASES = [
    ("a 100 x 80 picture", (100, 80), (), placement_check),
    ("a 200 x 200 picture", (200, 200), (), placement_check),
    ("a 640 x 480 picture", (640, 480), (), placement_check),
    # Each would keep the window off this server, or move it, if Qt read it.
    ("-platform offscreen", (320, 240), ("-platform", "offscreen"), shown_check),
    ("-display of another server", (320, 240), ("-display", ":4711"), shown_check),
    ("-qwindowgeometry", (320, 240), ("-qwindowgeometry", "400x300+0+0"), shown_check),
]


def run(case):
    _, picture, arguments, check = case
    return run_window(picture, arguments, check)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    run_cases(CASES, run, "the window stands centred on the screen")
