#!/usr/bin/env python3
"""The real program on a Wayland compositor (headless sway) through Qt's
Wayland plugin: its window with the application id and title, the board on
a screenshot, F2 and Ctrl+P, a click on the lit cell, the inverted piece of a
penalty on the screen during its blink, the pause while another
program's window has the focus, the completion box, and SIGTERM with the
settings written; then, on a compositor of its own, the compositor killed
during a game: the game ends as after Exit, its settings written; and, on a
compositor that tiles its windows, the help floats beside the game window
and Escape closes it.

Usage: wayland_end_to_end.py PROGRAM VIRTUAL_INPUT"""

import os
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import board_screen  # noqa: E402
from board_screen import BLUE, PICTURE_H, PICTURE_W, find_board, near, picture_pixel, write_picture  # noqa: E402
from program_folder import fail, run_scenario  # noqa: E402
from sway import Sway, give_to_user  # noqa: E402
from xvfb import XError, stop_and_read, stop_and_report, wait_until  # noqa: E402

APP_ID = "io.github.mirvala_game.mirvala"
TITLE = "Mirvala - picture.jpg"
PAUSED = TITLE + " (pausa)"
N = 5
START_SETTINGS = "[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\n"
WRITTEN_SETTINGS = START_SETTINGS + "N=5\nGrid=16711680\nBackground=8421504\nSound=1\n"


def program_folder(program, parent, name):
    """A program folder of the unprivileged user's: the program, the test
    picture and the start settings."""
    folder = os.path.join(parent, name)
    os.mkdir(folder)
    shutil.copy(program, os.path.join(folder, "mirvala"))
    os.mkdir(os.path.join(folder, "JPEG"))
    write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
    with open(os.path.join(folder, "ZVRK.ini"), "w") as f:
        f.write(START_SETTINGS)
    give_to_user(folder)
    return folder


def shows_own_piece(screen, origin, column, row):
    ox, oy = origin
    left, top, right, bottom = board_screen.cell_rect(column, row, N)
    inside = [(left + 4, top + 4), ((left + right) // 2, (top + bottom) // 2), (right - 5, bottom - 5)]
    return (screen.at(ox + left, oy + top) == BLUE
            and all(near(screen.at(ox + x, oy + y), picture_pixel(x, y)) for x, y in inside))


def uncovered_cells(screen, origin):
    return [(c, r) for c in range(N) for r in range(N) if shows_own_piece(screen, origin, c, r)]


def in_rect(rect, x, y):
    return rect["x"] <= x < rect["x"] + rect["width"] and rect["y"] <= y < rect["y"] + rect["height"]


def play(s, app, other_folder):
    def game_window(title=None):
        return lambda w: w["pid"] == app.pid and w["app_id"] == APP_ID and (title is None or w["name"] == title)

    window = s.wait_for_window(game_window(), "the game's window with app id %s" % APP_ID)
    if window["name"] != TITLE:
        fail("window title is %r" % window["name"])
    s.wait_for_window(lambda w: game_window(TITLE)(w) and w["focused"], "the game's window focused")
    print("window: app id %s, title %r, focused" % (APP_ID, TITLE), flush=True)

    origin = wait_until(lambda: find_board(s.screen()), 10, "the board on the screen")
    screen = s.screen()
    ox, oy = origin
    line = board_screen.misplaced_grid_line(screen, origin, N)
    if line is not None:
        fail("grid line %d is not where the cell geometry puts it" % line)
    if uncovered_cells(screen, origin):
        fail("a new game shows an uncovered cell")
    print("board at %s, %dx%d, grid lines in place, all covered" % (origin, PICTURE_W, PICTURE_H), flush=True)

    # Ctrl+P pauses and resumes.
    s.key("ctrl+p")
    s.wait_for_window(game_window(PAUSED), "the pause after Ctrl+P")
    s.key("ctrl+p")
    s.wait_for_window(game_window(TITLE), "the game running again after a second Ctrl+P")
    print("Ctrl+P: paused, and again: running", flush=True)

    def hit_a_lit_cell():
        cell = board_screen.lit_cell(s.screen(), origin, N)
        if cell is None:
            return None
        left, top, right, bottom = board_screen.cell_rect(*cell, N)
        s.move(ox + (left + right) // 2, oy + (top + bottom) // 2)
        s.click()
        # The compositor draws its cursor into the screenshot: off the board with it.
        s.move(0, 0)
        # The beat is 1.5 s: a hit in time shows the piece well before the next one.
        try:
            wait_until(lambda: shows_own_piece(s.screen(), origin, *cell), 1.0, "the uncovered piece")
        except XError:
            return None
        return cell

    hit = wait_until(hit_a_lit_cell, 60, "a click on a lit cell that uncovers it")
    print("clicked lit cell %s: it shows its own piece" % (hit,), flush=True)

    def penalty_shows_the_inverted_piece(cell):
        """Presses the uncovered cell once another is lit and takes one
        screenshot at once: True when it shows the cell's own piece inverted,
        which the board shows only while the blink waits."""
        left, top, right, bottom = board_screen.cell_rect(*cell, N)
        # Corners of the piece, away from the cursor the press leaves in the middle.
        points = [(left + 4, top + 4), (right - 6, top + 4), (left + 4, bottom - 6)]
        wait_until(lambda: board_screen.lit_cell(s.screen(), origin, N) is not None, 5, "a cell lit after the hit")
        s.move(ox + (left + right) // 2, oy + (top + bottom) // 2)
        s.click()
        # Screenshots from the press on: the first may still come before the
        # program has handled it, the last after the wait.
        shots = []
        clicked = time.monotonic()
        while time.monotonic() - clicked < 0.6:
            shots.append(s.screen())
        s.move(0, 0)
        wait_until(lambda: not shows_own_piece(s.screen(), origin, *cell), 5, "the cell covered after the blink")
        print("  penalty on %s: a corner in %d screenshots: %s" % (
            cell, len(shots), [shot.at(ox + points[0][0], oy + points[0][1]) for shot in shots]), flush=True)
        return any(all(near(shot.at(ox + x, oy + y), tuple(255 - c for c in picture_pixel(x, y))) for x, y in points)
                   for shot in shots)

    # One screenshot inside the 300 ms wait may come late on a loaded
    # machine: a few penalties, each on a cell just uncovered.
    for attempt in range(5):
        cell = hit if attempt == 0 else wait_until(hit_a_lit_cell, 60, "a click on a lit cell that uncovers it")
        if penalty_shows_the_inverted_piece(cell):
            break
    else:
        fail("no screenshot during a penalty's blink showed the inverted piece")
    print("penalty on %s: the inverted piece is on the screen during the blink's wait, then the cell is covered"
          % (cell,), flush=True)

    # F2: a new game covers the board again.
    s.key("F2")
    wait_until(lambda: not uncovered_cells(s.screen(), origin), 5, "the board covered again after F2")
    print("F2: a new game, the board covered again", flush=True)

    # Another program's window takes the focus: the game pauses; back, it runs on.
    other = s.start([os.path.join(other_folder, "mirvala")], cwd=other_folder)
    try:
        s.wait_for_window(lambda w: w["pid"] == other.pid and w["focused"], "the other program's window focused")
        s.wait_for_window(game_window(PAUSED), "the pause while another window has the focus")
        print("another program's window took the focus: the game is paused", flush=True)
        s.command("[pid=%d] focus" % app.pid)
        s.wait_for_window(game_window(TITLE), "the game running again with the focus back")
        print("the focus came back: the game runs on", flush=True)
    finally:
        if other.poll() is None:
            other.terminate()
        other.wait(timeout=20)
        stop_and_report(other)

    # The developer key finishes the game at once: the completion box over the whole picture.
    s.key("ctrl+F9")
    box = s.wait_for_window(lambda w: w["pid"] == app.pid and w["name"] == "Informace" and w["focused"],
                            "the completion box")

    def whole_picture_around_the_box():
        return board_screen.picture_cells_outside(s.screen(), origin, N, lambda x, y: in_rect(box["rect"], x, y))

    checked = wait_until(whole_picture_around_the_box, 5, "the whole picture on the finished board")
    if checked < 5:
        fail("the completion box hides nearly the whole board")
    print("Ctrl+F9: completion box shown, the whole picture around it (%d cells checked)" % checked, flush=True)
    s.key("Return")
    s.wait_for_no_window(lambda w: w["pid"] == app.pid and w["name"] == "Informace", "the completion box closed")

    app.send_signal(signal.SIGTERM)
    status = app.wait(timeout=20)
    if status != 0:
        fail("the program ended with status %d after SIGTERM" % status)


def compositor_dies(s, folder):
    """Switches to English (Alt+J, A), then kills the compositor under the game."""
    app = s.start([os.path.join(folder, "mirvala")], cwd=folder)
    try:
        s.wait_for_window(lambda w: w["pid"] == app.pid and w["name"] == TITLE and w["focused"], "the game's window")
        s.key("alt+j")
        s.key("a")
        s.key("ctrl+p")
        s.wait_for_window(lambda w: w["pid"] == app.pid and w["name"] == TITLE + " (paused)",
                          "the English pause after Language > English and Ctrl+P")
        s.key("ctrl+p")
        s.kill_compositor()
        status = app.wait(timeout=20)
    finally:
        output = stop_and_read(app)
    if status != 0:
        fail("the program ended with status %d after its compositor died; its output:\n%s" % (status, output))
    if "The Wayland connection broke" not in output:
        fail("the program did not report the broken connection; its output:\n%s" % output)


def help_floats(s, folder):
    """On a tiling compositor the help (F1) floats beside the fixed-size game
    window, as the game's own window, rather than tiling the output under it."""
    app = s.start([os.path.join(folder, "mirvala")], cwd=folder)
    try:
        game = s.wait_for_window(lambda w: w["pid"] == app.pid and w["name"] == TITLE and w["focused"],
                                 "the game's window")
        if game["type"] != "floating_con":
            fail("the fixed-size game window does not float on a tiling compositor")
        helpwindow = s.key_until("F1", lambda w: w["pid"] == app.pid and w["name"] != TITLE and w["focused"],
                                 "the help window")
        if helpwindow["type"] != "floating_con":
            fail("the help window %r tiles the output (%s) instead of floating" % (helpwindow["name"],
                                                                                helpwindow["rect"]))
        s.key("Escape")
        s.wait_for_no_window(lambda w: w["pid"] == app.pid and w["name"] == helpwindow["name"],
                             "the help window closed by Escape")
    finally:
        stop_and_report(app)


def main():
    program, virtual_input = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    parent = tempfile.mkdtemp(prefix="mirvala-e2e-wayland-")
    def scenario():
        folder = program_folder(program, parent, "game")
        other_folder = program_folder(program, parent, "other")
        give_to_user(parent)
        with Sway(virtual_input) as s:
            app = s.start([os.path.join(folder, "mirvala")], cwd=folder)
            try:
                play(s, app, other_folder)
            finally:
                stop_and_report(app)
        with open(os.path.join(folder, "ZVRK.ini")) as f:
            settings = f.read()
        if settings != WRITTEN_SETTINGS:
            fail("ZVRK.ini after SIGTERM is %r" % settings)
        print("SIGTERM: status 0, ZVRK.ini written with the six keys", flush=True)

        dying_folder = program_folder(program, parent, "dying")
        shutil.copy(os.path.join(os.path.dirname(program), "mirvala.ENU"), dying_folder)
        give_to_user(dying_folder)
        with Sway(virtual_input) as s:
            compositor_dies(s, dying_folder)
        with open(os.path.join(dying_folder, "ZVRK.ini")) as f:
            settings = f.read()
        if settings != WRITTEN_SETTINGS.replace("Language=0", "Language=1"):
            fail("ZVRK.ini after the compositor died is %r" % settings)
        print("the compositor killed during a game: status 0, ZVRK.ini written (English kept)", flush=True)

        help_folder = program_folder(program, parent, "help")
        shutil.copytree(os.path.join(os.path.dirname(program), "Help"), os.path.join(help_folder, "Help"))
        give_to_user(help_folder)
        with Sway(virtual_input, tiling=True) as s:
            help_floats(s, help_folder)
        print("on a tiling compositor the help floats beside the game and Escape closes it", flush=True)

    try:
        run_scenario(scenario)
    finally:
        shutil.rmtree(parent, ignore_errors=True)


if __name__ == "__main__":
    main()
