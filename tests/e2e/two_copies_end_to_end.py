#!/usr/bin/env python3
"""Two copies of the real program on one program folder, each on an Xvfb of
its own, as two players of one folder would run them: the first starts at
speed 1500, the second, started after the file was changed to 1440, at its
own speed. Each wins a game at N = 2 by clicking the lit cells; the second
record must not empty or slow the first one's row. Then the first copy's
player clears the table: the second copy's next game is a record whatever
its time, and nothing cleared comes back. After both exits (in either order)
ZVRK.ini holds the second copy's new row, every foreign line, and the
options of the copy that exited last."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import (fail, program_folder, read_settings, run_cases, start_program,  # noqa: E402
                            write_settings)
from board_screen import find_board, uncover_by_clicking, write_picture  # noqa: E402
from xvfb import XServer, stop_and_report, wait_until  # noqa: E402

N = 2
SETTINGS = ("; the player's own note\n[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nN=2\n"
            "[Elsewhere]\nkept=yes\n")


def row(settings, speed):
    """The (ms, rate, date) of the best-times row at N = 2 and this speed, or None."""
    match = re.search(r"^N2Speed%d=(\d+),(\d+),(\d{4}-\d{2}-\d{2})$" % speed, settings, re.M)
    return match.groups() if match else None


class Copy:
    def __init__(self, folder, x):
        self.x = x
        self.app = start_program(folder, x.env)
        self.window = x.wait_for_window("^Mirvala - ")
        # Found at once, before the first beat: at N = 2 every lit cell but the
        # bottom right one covers a corner the search looks at.
        self.origin = wait_until(lambda: find_board(x.screen()), 30, "the board on the screen")

    def win_a_game(self):
        """Plays the running game to the end, closes the completion box and
        the best-times window that follows it."""
        self.x.focus(self.window)
        uncover_by_clicking(self.x, self.origin, N)
        box = self.x.wait_for_window("^Informace$")
        self.x.focus(box)
        self.x.xdotool("key", "Return")
        dialog = self.x.wait_for_window("^Nejlepší časy$")
        self.x.focus(dialog)
        self.x.xdotool("key", "Escape")
        self.x.wait_for_no_window("^Nejlepší časy$")

    def clear_best_times(self):
        """Hra > Nejlepší časy (Ctrl+T), Vymazat…, Ano, and the window closed."""
        self.x.focus(self.window)
        self.x.xdotool("key", "ctrl+t")
        dialog = self.x.wait_for_window("^Nejlepší časy$")
        self.x.focus(dialog)
        self.x.xdotool("key", "alt+v")
        question = self.x.wait_for_window("^Varování$")
        self.x.focus(question)
        self.x.xdotool("key", "Return")
        self.x.wait_for_no_window("^Varování$")
        self.x.focus(dialog)
        self.x.xdotool("key", "Escape")
        self.x.wait_for_no_window("^Nejlepší časy$")

    def new_game(self):
        self.x.focus(self.window)
        self.x.xdotool("key", "F2")
        self.origin = wait_until(lambda: find_board(self.x.screen()), 30, "the new board on the screen")

    def exit(self):
        status = self.x.exit_through_menu(self.window, self.app, asked=False)
        if status != 0:
            fail("a copy ended with status %s" % status)


def two_copies(case):
    _, first_exits_last = case
    program = os.path.abspath(sys.argv[1])
    with program_folder(program, "mirvala-e2e-two-", settings=SETTINGS) as folder:
        os.mkdir(os.path.join(folder, "JPEG"))
        write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
        with XServer() as x1, XServer() as x2:
            first = second = None
            try:
                first = Copy(folder, x1)
                # The second copy reads another speed at its start.
                write_settings(folder, read_settings(folder, encoding="utf-8").replace("Speed=1500", "Speed=1440"),
                               encoding="utf-8")
                second = Copy(folder, x2)

                first.win_a_game()
                first_row = row(read_settings(folder, encoding="utf-8"), 1500)
                if not first_row:
                    return "the first copy's record is not in ZVRK.ini: %r" % read_settings(folder, encoding="utf-8")
                second.win_a_game()
                text = read_settings(folder, encoding="utf-8")
                if row(text, 1500) != first_row:
                    return "the second copy's record changed the first one's row %r: %r" % (first_row, text)
                second_row = row(text, 1440)
                if not second_row:
                    return "the second copy's record is not in ZVRK.ini: %r" % text
                print("both records in ZVRK.ini while both run: %r, %r" % (first_row, second_row), flush=True)

                # The first copy's player clears the table: it stays clear for
                # the second copy, whose next game is a record whatever its time
                # (the best-times window follows it), and no row it wrote
                # before the clear comes back.
                first.clear_best_times()
                text = read_settings(folder, encoding="utf-8")
                if row(text, 1500) or row(text, 1440):
                    return "the clear left rows: %r" % text
                second.new_game()
                second.win_a_game()
                text = read_settings(folder, encoding="utf-8")
                if row(text, 1500):
                    return "a row cleared by the other copy came back: %r" % text
                second_row = row(text, 1440)
                if not second_row:
                    return "the second copy's game after the clear is not in ZVRK.ini: %r" % text
                first_row = None
                print("the first copy's clear sticks; the second copy's next game is its record", flush=True)

                last, other = (first, second) if first_exits_last else (second, first)
                other.exit()
                last.exit()
            finally:
                for copy in (first, second):
                    if copy:
                        stop_and_report(copy.app)
        text = read_settings(folder, encoding="utf-8")
        if row(text, 1500) != first_row or row(text, 1440) != second_row:
            return "after both exits the rows are %r and %r: %r" % (row(text, 1500), row(text, 1440), text)
        speed = "1500" if first_exits_last else "1440"
        if not re.search(r"^Speed=%s$" % speed, text, re.M):
            return "the options are not the last copy's (Speed=%s): %r" % (speed, text)
        if not text.startswith("; the player's own note\n[Options]\n") or "[Elsewhere]\nkept=yes\n" not in text \
                or "ExternalOnly=1\n" not in text:
            return "ZVRK.ini lost a line of its own: %r" % text
        return None


def main():
    run_cases([("the first copy exits first", False), ("the first copy exits last", True)], two_copies,
              "both records kept, a clear that sticks, the options of the copy that exited last")


if __name__ == "__main__":
    main()
