#!/usr/bin/env python3
"""Plays the real program under Xvfb: the window shows a picture from JPEG/,
a click on the lit cell uncovers it, Ctrl+F9 finishes the game with the
completion box, and closing through the menu writes ZVRK.ini."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, read_settings, start_program, run_scenario  # noqa: E402
import board_screen  # noqa: E402
from board_screen import (BLUE, PICTURE_H, PICTURE_W, find_board, near, picture_pixel,  # noqa: E402
                          write_picture)
from xvfb import XError, XServer, stop_and_report, wait_until  # noqa: E402

N = 5


def cell_rect(column, row):
    return board_screen.cell_rect(column, row, N)


def lit_cell(screen, origin):
    return board_screen.lit_cell(screen, origin, N)


def shows_own_piece(screen, origin, column, row):
    ox, oy = origin
    left, top, right, bottom = cell_rect(column, row)
    inside = [(left + 4, top + 4), ((left + right) // 2, (top + bottom) // 2), (right - 5, bottom - 5)]
    return (screen.at(ox + left, oy + top) == BLUE
            and all(near(screen.at(ox + x, oy + y), picture_pixel(x, y)) for x, y in inside))


def inside(area, x, y):
    return area[0] <= x < area[2] and area[1] <= y < area[3]


def play(folder, x):
    app = start_program(folder, x.env)
    try:
        window = x.wait_for_window("^Mirvala - ")
        title = x.xdotool("getwindowname", window)
        if title != "Mirvala - picture.jpg":
            fail("window title is %r" % title)
        x.focus(window)

        origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")
        screen = x.screen()
        ox, oy = origin
        if screen.at(ox + PICTURE_W, oy + 5) == BLUE or screen.at(ox + 5, oy + PICTURE_H) == BLUE:
            fail("the board is larger than the picture")
        line = board_screen.misplaced_grid_line(screen, origin, N)
        if line is not None:
            fail("grid line %d is not where the cell geometry puts it" % line)
        print("board at %s, %dx%d, grid lines in place" % (origin, PICTURE_W, PICTURE_H), flush=True)

        def hit_a_lit_cell():
            cell = lit_cell(x.screen(), origin)
            if cell is None:
                return None
            left, top, right, bottom = cell_rect(*cell)
            x.xdotool("mousemove", str(ox + (left + right) // 2), str(oy + (top + bottom) // 2), "click", "1")
            # The beat is 1.5 s: a hit in time shows the piece well before the next one.
            try:
                wait_until(lambda: shows_own_piece(x.screen(), origin, *cell), 1.0, "the uncovered piece")
            except XError:
                return None
            return cell

        hit = wait_until(hit_a_lit_cell, 60, "a click on a lit cell that uncovers it")
        print("clicked lit cell %s: it shows its own piece" % (hit,), flush=True)

        x.focus(window)
        x.xdotool("key", "ctrl+F9")
        box = x.wait_for_window("^Informace$")
        box_area = x.window_area(box)

        def whole_picture_around_the_box():
            return board_screen.picture_cells_outside(x.screen(), origin, N, lambda px, py: inside(box_area, px, py))

        checked = wait_until(whole_picture_around_the_box, 5, "the whole picture on the finished board")
        if checked < 5:
            fail("the completion box hides nearly the whole board")
        print("Ctrl+F9: completion box shown, the whole picture around it (%d cells checked)" % checked, flush=True)
        x.focus(box)
        x.xdotool("key", "Return")
        x.wait_for_no_window("^Informace$")

        # The game is finished, so no question comes.
        x.exit_through_menu(window, app, asked=False)
    finally:
        stop_and_report(app)


def main():
    program = os.path.abspath(sys.argv[1])
    def scenario():
        with program_folder(program, "mirvala-e2e-",
                            settings="[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\n") as folder:
            os.mkdir(os.path.join(folder, "JPEG"))
            write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
            with XServer() as x:
                play(folder, x)
            settings = read_settings(folder)
            expected = "[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nN=5\nGrid=16711680\nBackground=8421504\nSound=1\n"
            if settings != expected:
                fail("ZVRK.ini after closing is %r" % settings)
            print("closing wrote ZVRK.ini with the six keys and ExternalOnly kept", flush=True)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
