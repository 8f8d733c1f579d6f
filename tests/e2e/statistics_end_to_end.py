#!/usr/bin/env python3
"""The statistics window in the real program under Xvfb: a game at N = 2 played
to the end by clicking the lit cells leaves one line in history.tsv, its
reaction times measured; Ctrl+S then opens the statistics window, which pauses
the game while it is active, shows the reaction map over the picture (the
cells' tints on the screen) and the plot of the history, and follows a switch
to English. With MIRVALA_E2E_SHOTS set to a folder, its screenshots are kept
there to be looked at."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, start_program, run_scenario  # noqa: E402
from board_screen import find_board, uncover_by_clicking, write_picture  # noqa: E402
from xvfb import stop_and_report, wait_until, XServer  # noqa: E402

N = 2
SPEED = 1500
HEADER = "finished\tn\tspeed\tseconds\tplay_ms\thits\tclicks\treaction_ms\treaction_best_ms\tone_key\tpicture"
TITLES = {0: "Statistika", 1: "Statistics"}


def keep_screenshot(x, window, name):
    shots = os.environ.get("MIRVALA_E2E_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", window, os.path.join(shots, name + ".png")], env=x.env, check=True)


def history_lines(folder):
    path = os.path.join(folder, "history.tsv")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def viridis_like(pixel):
    """A tint of the reaction scale over the grey-green test picture: clearly
    more yellow-green or violet than the picture's own colours."""
    r, g, b = pixel
    return (g > 150 and b < 110) or (r < 110 and b > 110 and g < 90)


def main():
    program = os.path.abspath(sys.argv[1])

    def scenario():
        modules = [name for name in os.listdir(os.path.dirname(program)) if name.startswith("mirvala.")]
        settings = "[Options]\nExternalOnly=1\nSpeed=%d\nLanguage=0\nN=%d\n" % (SPEED, N)
        with program_folder(program, "mirvala-e2e-stats-", settings=settings, beside=modules) as folder:
            os.mkdir(os.path.join(folder, "JPEG"))
            write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
            # Three earlier games of the same setting, one of another, and a damaged line.
            with open(os.path.join(folder, "history.tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER + "\n")
                for day, ms, reaction in ((1, 41000, 612), (2, 35500, 540), (3, 38250, 575)):
                    f.write("2026-12-%02dT20:00:00+01:00\t2\t%d\t%d\t%d\t4\t5\t%d\t%d\t0\tpicture.jpg\n"
                            % (day, SPEED, ms // 1000, ms, reaction, reaction - 120))
                f.write("2026-12-04T20:00:00+01:00\t7\t500\t99\t99000\t49\t60\t400\t300\t0\tZVRK0001\n")
                f.write("not a game\n")
            with XServer() as x:
                app = start_program(folder, x.env)
                try:
                    window = x.wait_for_window("^Mirvala - ")
                    x.focus(window)
                    origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")
                    uncover_by_clicking(x, origin, N)
                    box = x.wait_for_window("^Informace$")
                    x.focus(box)
                    x.xdotool("key", "Return")
                    # A record: the best-times window follows; closed.
                    best = x.wait_for_window("^Nejlepší časy$")
                    x.focus(best)
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^Nejlepší časy$")

                    lines = history_lines(folder)
                    if len(lines) != 7 or lines[0] != HEADER:
                        fail("history.tsv after the game: %r" % lines)
                    fields = lines[-1].split("\t")
                    if fields[1:3] != [str(N), str(SPEED)] or fields[5:7] != ["4", "4"] or fields[9] != "0" \
                            or fields[10] != "picture.jpg" or not fields[7].isdigit() or not fields[8].isdigit():
                        fail("the game's line: %r" % lines[-1])
                    if not int(fields[8]) <= int(fields[7]) < SPEED + 100:
                        fail("reaction times out of reason: %r" % lines[-1])
                    print("the game's line: %s" % lines[-1], flush=True)

                    # A new game runs behind the window; the map is the finished one's.
                    x.focus(window)
                    x.xdotool("key", "F2")
                    x.xdotool("key", "ctrl+s")
                    stats = x.wait_for_window("^%s$" % TITLES[0])
                    x.focus(stats)
                    wait_until(lambda: "(pausa)" in x.xdotool("getwindowname", window).strip(), 10,
                               "the game paused while the statistics window is active")
                    left, top, right, bottom = x.window_area(stats)

                    def tinted_pixels():
                        screen = x.screen()
                        return sum(1 for px in range(max(left, 0), min(right, screen.width), 4)
                                   for py in range(max(top, 0), min(bottom, screen.height), 4)
                                   if viridis_like(screen.at(px, py)))
                    wait_until(lambda: tinted_pixels() > 200, 10, "the reaction map's tints on the screen")
                    keep_screenshot(x, stats, "statistics-cs")
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^%s$" % TITLES[0])
                    x.focus(window)
                    wait_until(lambda: "(pausa)" not in x.xdotool("getwindowname", window).strip(), 10,
                               "the game running again")
                    print("Ctrl+S: the statistics window with the map, the game held while it is active", flush=True)

                    x.open_menu(window, "j")
                    x.xdotool("key", "a")
                    x.focus(window)
                    x.xdotool("key", "ctrl+s")
                    stats = x.wait_for_window("^%s$" % TITLES[1])
                    keep_screenshot(x, stats, "statistics-en")
                    x.focus(stats)
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^%s$" % TITLES[1])
                    print("after a switch to English the window is titled %r" % TITLES[1], flush=True)
                    x.open_menu(window, "l")
                    x.xdotool("key", "c")
                    status = x.exit_through_menu(window, app, asked=True)
                    if status != 0:
                        fail("the program ended with status %s" % status)
                finally:
                    stop_and_report(app)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
