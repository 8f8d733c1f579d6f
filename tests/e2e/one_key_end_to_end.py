#!/usr/bin/env python3
"""One-key play in the real program under Xvfb, on a 2 x 2 board:

- a first exit without the switch writes no OneKey;
- a whole game played with Space alone, the pointer never moved: a held Space
  is one press across beats, Space does nothing while paused, a second press
  with nothing lit covers the last hit again with the blink, a press during
  the blink runs after it, the completion box ignores Space for its first
  second, and the best-times window opens on the one-key record although a
  faster pointer time is stored: the rows stand apart (N2Speed800Key=);
- a game played by clicking one corner of the board, whatever is lit, which
  the stored one-key row (read back from the file) keeps from being a record.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, read_settings, start_program, write_settings, run_scenario  # noqa: E402
import board_screen  # noqa: E402
from board_screen import BLUE, find_board, near, picture_pixel, write_picture  # noqa: E402
from xvfb import XError, XServer, stop_and_report, wait_until  # noqa: E402

N = 2
BEAT = 800
CELLS = [(column, row) for column in range(N) for row in range(N)]
OPTIONS = "[Options]\nExternalOnly=1\nLanguage=0\nN=%d\nSpeed=%d\n" % (N, BEAT)
POINTER_ROW = "N2Speed800=1,100,2026-01-01"


def middle(column, row):
    left, top, right, bottom = board_screen.cell_rect(column, row, N)
    return (left + right) // 2, (top + bottom) // 2


def uncovered(screen, origin):
    """The cells that show their own piece, but for the lit one (its piece
    is only 2 pixels off: the frame tells it apart)."""
    ox, oy = origin
    shown = {cell for cell in CELLS
             if near(screen.at(ox + middle(*cell)[0], oy + middle(*cell)[1]), picture_pixel(*middle(*cell)))}
    return shown - {lit(screen, origin)}


def inverted(screen, origin):
    """The cell that shows its piece in inverted colours (the blink), if any."""
    ox, oy = origin
    for column, row in CELLS:
        mx, my = middle(column, row)
        if near(screen.at(ox + mx, oy + my), tuple(255 - c for c in picture_pixel(mx, my))):
            return column, row
    return None


def lit(screen, origin):
    return board_screen.lit_cell(screen, origin, N)


def grid_drawn(x, window):
    """Some of the window's pixels have the grid's blue."""
    left, top, right, bottom = x.window_area(window)
    screen = x.screen()
    return any(screen.at(px, py) == BLUE for px in range(max(left, 0), min(right, screen.width), 3)
               for py in range(max(top, 0), min(bottom, screen.height), 3))


class Game:
    def __init__(self, x, window, origin):
        self.x, self.window, self.origin = x, window, origin

    def screen(self):
        return self.x.screen()

    def wait_lit(self, timeout=10):
        """Waits for a beat's lit cell; returns the cells uncovered then."""
        state = {}

        def seen():
            screen = self.screen()
            if lit(screen, self.origin) is None:
                return False
            state["uncovered"] = uncovered(screen, self.origin)
            return True

        wait_until(seen, timeout, "a lit cell")
        return state["uncovered"]

    def wait_uncovered(self, count, timeout=5):
        return wait_until(lambda: (lambda u: u if len(u) == count else None)(uncovered(self.screen(), self.origin)),
                          timeout, "%d cells uncovered" % count)

    def press_space_when_lit(self):
        """One Space while a cell is lit: a hit, whatever cell a beat lit by then."""
        before = self.wait_lit()
        self.x.xdotool("key", "space")
        return self.wait_uncovered(len(before) + 1) - before


def play_with_space(x, window, origin):
    game = Game(x, window, origin)

    # A held Space: one hit, and then nothing while it stays down across
    # two more beats, though every beat lights a cell (no second hit, and no
    # penalty: a repeat would take the hit back at once).
    before = game.wait_lit()
    x.xdotool("keydown", "space")
    first = game.wait_uncovered(len(before) + 1) - before
    held_until = time.monotonic() + 2.5 * BEAT / 1000
    seen_lit_while_held = 0
    while time.monotonic() < held_until:
        screen = game.screen()
        if inverted(screen, origin) is not None:
            fail("a held Space blinked a cell: its repeats counted as presses")
        if uncovered(screen, origin) != before | first:
            fail("a held Space changed the board again: %s" % sorted(uncovered(screen, origin)))
        if lit(screen, origin) is not None:
            seen_lit_while_held += 1
    x.xdotool("keyup", "space")
    if not seen_lit_while_held:
        fail("no beat lit a cell while Space was held")
    print("held Space across beats: one hit %s, nothing more" % sorted(first), flush=True)

    # Paused, Space does nothing; resumed, the game goes on.
    game.wait_lit()
    x.xdotool("key", "ctrl+p")
    wait_until(lambda: x.xdotool("getwindowname", window).endswith("(pausa)"), 5, "the paused title")
    paused_board = uncovered(game.screen(), origin)
    x.xdotool("key", "space", "Return")
    time.sleep(0.5)  # what must not happen would have happened by now
    if uncovered(game.screen(), origin) != paused_board or inverted(game.screen(), origin) is not None:
        fail("a play key changed the board while paused")
    x.xdotool("key", "ctrl+p")
    wait_until(lambda: not x.xdotool("getwindowname", window).endswith("(pausa)"), 5, "the running title")
    print("paused: Space and Return did nothing", flush=True)

    # A hit, a second press with nothing lit (the last hit blinks and is
    # covered again), and a third during the blink, which runs after it:
    # with nothing lit and the last hit covered it does nothing, or, had a
    # beat come meanwhile, it hits that beat's cell. Done again should a beat
    # fall between the first two presses (the second is a hit then).
    for attempt in range(3):
        before = game.wait_lit()
        x.xdotool("key", "--delay", "5", "space", "space", "space")
        blinked = []

        def blink_seen():
            cell = inverted(game.screen(), origin)
            if cell is not None:
                blinked.append(cell)
            return bool(blinked)

        try:
            wait_until(blink_seen, 2, "the penalty blink")
        except XError:
            print("no blink (a beat came between the presses), again", flush=True)
            continue
        taken = blinked[0]
        if taken in before:
            fail("the blink took %s, an older hit, not the last one" % (taken,))
        wait_until(lambda: inverted(game.screen(), origin) is None, 3, "the blink over")
        after = uncovered(game.screen(), origin)
        if taken in after or not before <= after or len(after - before) > 1:
            fail("after the penalty the board shows %s (before it %s, taken %s)"
                 % (sorted(after), sorted(before), taken))
        print("second press with nothing lit took %s back with the blink; the press during it: %s"
              % (taken, "a hit on %s" % sorted(after - before) if after - before else "nothing"), flush=True)
        break
    else:
        fail("three tries and no penalty blink")

    # On to the end with Space alone.
    while len(uncovered(game.screen(), origin)) < N * N:
        game.press_space_when_lit()
    print("every cell uncovered with Space alone", flush=True)


def completion_ignores_space(x):
    box = x.wait_for_window("^Informace$")
    shown = time.monotonic()
    x.focus(box)
    x.xdotool("key", "space")
    x.xdotool("key", "Return")
    time.sleep(0.3)
    if not x.visible_windows("^Informace$"):
        fail("Space or Return closed the completion box in its first second")
    time.sleep(max(0.0, 1.2 - (time.monotonic() - shown)))
    x.focus(box)
    x.xdotool("key", "Return")
    x.wait_for_no_window("^Informace$")
    print("the completion box ignored Space and Return for its first second, then closed", flush=True)


def play_by_clicking_a_corner(x, window, origin):
    """Every press at the board's top-left corner, whatever cell is lit."""
    game = Game(x, window, origin)
    ox, oy = origin
    x.xdotool("mousemove", str(ox + 3), str(oy + 3))
    while len(uncovered(game.screen(), origin)) < N * N:
        before = game.wait_lit()
        x.xdotool("click", "1")
        game.wait_uncovered(len(before) + 1)
    print("every cell uncovered by clicking one corner", flush=True)


def start(folder, x):
    app = start_program(folder, x.env)
    window = x.wait_for_window("^Mirvala - ")
    x.focus(window)
    origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")
    return app, window, origin


def main():
    program = os.path.abspath(sys.argv[1])

    def scenario():
        with program_folder(program, "mirvala-e2e-one-key-") as folder:
            os.mkdir(os.path.join(folder, "JPEG"))
            write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
            with XServer() as x:
                # A first exit, no settings file before it, on a Czech desktop.
                czech = dict(x.env, LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
                app = start_program(folder, czech)
                try:
                    window = x.wait_for_window("^Mirvala - ")
                    wait_until(lambda: grid_drawn(x, window), 10, "the board drawn")
                    # A menu opened while the new window still takes the
                    # focus closes again: open it until the question comes.
                    def asked_to_end():
                        x.open_menu(window, "h")
                        x.xdotool("key", "k")
                        try:
                            # Started in a Czech locale, the program names the
                            # box in that locale's encoding: only ASCII matches.
                            return x.wait_for_window("^Varov", timeout=3)
                        except XError:
                            x.xdotool("key", "Escape")
                            return None
                    question = wait_until(asked_to_end, 30, "the question before the end")
                    x.focus(question)
                    x.xdotool("key", "Return")
                    app.wait(timeout=20)
                finally:
                    stop_and_report(app)
                first = read_settings(folder)
                if first != "[Options]\nN=5\nSpeed=500\nGrid=16711680\nBackground=8421504\nSound=1\nLanguage=0\n":
                    fail("the first exit wrote %r" % first)
                print("first exit: no OneKey in ZVRK.ini", flush=True)

                write_settings(folder, OPTIONS + "OneKey=1\n[BestTimes]\n%s\n" % POINTER_ROW)
                app, window, origin = start(folder, x)
                try:
                    play_with_space(x, window, origin)
                    completion_ignores_space(x)
                    # The one-key game is a record beside a faster pointer row.
                    dialog = x.wait_for_window("^Nejlepší časy$")
                    x.focus(dialog)
                    x.xdotool("key", "Escape")
                    x.wait_for_no_window("^Nejlepší časy$")
                    x.exit_through_menu(window, app, asked=False)
                finally:
                    stop_and_report(app)
                settings = read_settings(folder)
                rows = [line for line in settings.splitlines() if line.startswith("N2Speed800")]
                if "\nOneKey=1\n" not in settings or len(rows) != 2 or rows[0] != POINTER_ROW \
                        or not rows[1].startswith("N2Speed800Key="):
                    fail("after the one-key record ZVRK.ini is %r" % settings)
                print("written: %s beside %s" % (rows[1], rows[0]), flush=True)

                # The stored one-key time made unbeatable: the next game, read
                # against it, sets no record.
                write_settings(folder, settings.replace(rows[1], "N2Speed800Key=1,100,2026-01-01"))
                app, window, origin = start(folder, x)
                try:
                    play_by_clicking_a_corner(x, window, origin)
                    box = x.wait_for_window("^Informace$")
                    time.sleep(1.2)
                    x.focus(box)
                    x.xdotool("key", "Return")
                    x.wait_for_no_window("^Informace$")
                    time.sleep(1.0)
                    if x.visible_windows("^Nejlepší časy$"):
                        fail("a slower one-key game opened the best-times window")
                    x.exit_through_menu(window, app, asked=False)
                finally:
                    stop_and_report(app)
                if "N2Speed800Key=1,100,2026-01-01" not in read_settings(folder):
                    fail("the stored one-key row changed: %r" % read_settings(folder))
                print("read back: the stored one-key row kept a slower game from being a record", flush=True)

    run_scenario(scenario)


if __name__ == "__main__":
    main()
