#!/usr/bin/env python3
"""Best times in the real program under Xvfb: a game at N = 2 played to the
end by clicking the lit cells opens the best-times window after the completion
box and writes the record into ZVRK.ini at once; a game then finished with
Ctrl+F9 opens no window and leaves the table as it was; Ctrl+T shows the
window in Czech, English and German. With MIRVALA_E2E_SHOTS set to a folder,
the window's screenshots are kept there to be looked at."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, read_settings, start_program, write_settings, run_scenario  # noqa: E402
from board_screen import find_board, uncover_by_clicking, write_picture  # noqa: E402
from xvfb import XError, stop_and_report, wait_until, XServer  # noqa: E402

N = 2
TITLES = {0: "Nejlepší časy", 1: "Best times", 2: "Bestzeiten"}
COMPLETION_BOX = {0: "^Informace$", 1: "^Information$", 2: "^Information$"}
RECORD_LINE = re.compile(r"^N2Speed1500=(\d+),(\d+),(\d{4}-\d{2}-\d{2})$", re.M)


def keep_screenshot(x, window, name):
    shots = os.environ.get("MIRVALA_E2E_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", window, os.path.join(shots, name + ".png")], env=x.env, check=True)


def window_is_drawn(x, window):
    """The window is on the screen with more than one colour in it."""
    left, top, right, bottom = x.window_area(window)
    screen = x.screen()
    colours = {screen.at(px, py) for px in range(max(left, 0), min(right, screen.width), 7)
               for py in range(max(top, 0), min(bottom, screen.height), 7)}
    return len(colours) > 3


def show_best_times_with_ctrl_t(x, window, language, name):
    """Opens the window with Ctrl+T, checks its title, keeps a screenshot and
    closes it with Escape."""
    x.focus(window)
    x.xdotool("key", "ctrl+t")
    dialog = x.wait_for_window("^%s$" % TITLES[language])
    wait_until(lambda: window_is_drawn(x, dialog), 10, "the best-times window drawn")
    keep_screenshot(x, dialog, name)
    x.focus(dialog)
    x.xdotool("key", "Escape")
    x.wait_for_no_window("^%s$" % TITLES[language])


def main_window_answers(x, window):
    """Opens and closes the game menu: no modal window stands over the main window."""
    x.open_menu(window, "h")
    x.xdotool("key", "Escape")


def start(folder, x):
    app = start_program(folder, x.env)
    window = x.wait_for_window("^Mirvala - ")
    x.focus(window)
    return app, window


def play_to_the_end(folder, x):
    app, window = start(folder, x)
    try:
        origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")
        uncover_by_clicking(x, origin, N)
        print("all %d cells uncovered by clicking the lit cells" % (N * N), flush=True)

        box = x.wait_for_window(COMPLETION_BOX[0])
        if x.visible_windows("^%s$" % TITLES[0]):
            fail("the best-times window opened before the completion box was closed")
        x.focus(box)
        x.xdotool("key", "Return")
        dialog = x.wait_for_window("^%s$" % TITLES[0])
        wait_until(lambda: window_is_drawn(x, dialog), 10, "the best-times window drawn")
        keep_screenshot(x, dialog, "record-cs")
        record = RECORD_LINE.search(read_settings(folder, encoding="utf-8"))
        if not record:
            fail("ZVRK.ini holds no record while the window shows it: %r" % read_settings(folder, encoding="utf-8"))
        print("the best-times window opened after the completion box; ZVRK.ini already has %s"
              % record.group(0), flush=True)
        x.focus(dialog)
        x.xdotool("key", "Escape")
        x.wait_for_no_window("^%s$" % TITLES[0])

        # The next game, finished by the developer key: no record, no window.
        before = read_settings(folder, encoding="utf-8")
        x.focus(window)
        x.xdotool("key", "F2")
        x.focus(window)
        x.xdotool("key", "ctrl+F9")
        box = x.wait_for_window(COMPLETION_BOX[0])
        x.focus(box)
        x.xdotool("key", "Return")
        x.wait_for_no_window(COMPLETION_BOX[0])
        main_window_answers(x, window)
        if x.visible_windows("^%s$" % TITLES[0]):
            fail("a game finished by Ctrl+F9 opened the best-times window")
        if read_settings(folder, encoding="utf-8") != before:
            fail("a game finished by Ctrl+F9 changed ZVRK.ini")
        print("Ctrl+F9: completion box only, ZVRK.ini unchanged", flush=True)

        show_best_times_with_ctrl_t(x, window, 0, "ctrl-t-cs")
        # A switch of language re-reads the window: Jazyk > Anglicky.
        x.open_menu(window, "j")
        x.xdotool("key", "a")
        show_best_times_with_ctrl_t(x, window, 1, "ctrl-t-en-switched")
        # And back: Language > Czech, so the Czech menu ends the program.
        x.open_menu(window, "l")
        x.xdotool("key", "c")
        show_best_times_with_ctrl_t(x, window, 0, "ctrl-t-cs-switched-back")
        print("Ctrl+T shows the window in Czech and, after each switch, in English and Czech again", flush=True)
        status = x.exit_through_menu(window, app, asked=False)
        if status != 0:
            fail("the program ended with status %s" % status)
        return record.group(0)
    finally:
        stop_and_report(app)


def main():
    program = os.path.abspath(sys.argv[1])
    def scenario():
        # The language modules lie beside the program.
        modules = [name for name in os.listdir(os.path.dirname(program)) if name.startswith("mirvala.")]
        settings = ("; the player's own note\n[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nN=2\n"
                    "[Elsewhere]\nkept=yes\n")
        with program_folder(program, "mirvala-e2e-best-", settings=settings, beside=modules) as folder:
            os.mkdir(os.path.join(folder, "JPEG"))
            write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
            with XServer() as x:
                record = play_to_the_end(folder, x)
            after = read_settings(folder, encoding="utf-8")
            if record not in after.splitlines():
                fail("the record is not in ZVRK.ini after exit: %r" % after)
            if not after.startswith("; the player's own note\n[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nN=2\n") \
                    or "[Elsewhere]\nkept=yes\n" not in after:
                fail("ZVRK.ini lost a line of its own: %r" % after)
            print("after exit ZVRK.ini keeps the record %s beside [Options] and the foreign section" % record,
                  flush=True)

            for language in (1, 2):
                text = read_settings(folder, encoding="utf-8")
                write_settings(folder, re.sub(r"^Language=\d+$", "Language=%d" % language, text, flags=re.M),
                               encoding="utf-8")
                with XServer() as x:
                    app, window = start(folder, x)
                    try:
                        show_best_times_with_ctrl_t(x, window, language, "ctrl-t-lang-%d" % language)
                    finally:
                        # Only looked at: the program is stopped without its exit.
                        stop_and_report(app)
                print("language %d: the window is titled %r" % (language, TITLES[language]), flush=True)
                if RECORD_LINE.search(read_settings(folder, encoding="utf-8")).group(0) != record:
                    fail("the record changed in a run that only looked at it")

    run_scenario(scenario)


if __name__ == "__main__":
    main()
