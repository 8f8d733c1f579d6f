#!/usr/bin/env python3
"""A language module that does not fit, chosen with the pointer from the real
language menu on an X server: the error box comes up, and once it is closed
the game goes on in Czech (the pause still answers in Czech) and the exit
keeps Czech in ZVRK.ini.

The pointer travels onto the item in steps before it clicks, as a player's
does: Qt's menus take a click only once the pointer has moved since they
opened (Qt 6.8 counts the motions when it never saw the pointer before)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, read_settings, start_program  # noqa: E402
from xvfb import XServer, stop_and_report  # noqa: E402

START_SETTINGS = "[Options]\nLanguage=0\n"
# An English module whose form section names an item the window lacks.
MISFIT_MODULE = "[Strings]\n65314=ZVRKENU.hlp\n[TZVRKFm]\nZmizelyMn.text=Gone\n"
ERROR_BOX = "^Mirvala$"


def glide(x, start, end, steps=12):
    """Moves the pointer from start to end in steps, as a hand moves a mouse."""
    for i in range(1, steps + 1):
        x.xdotool("mousemove", "--sync", str(start[0] + (end[0] - start[0]) * i // steps),
                  str(start[1] + (end[1] - start[1]) * i // steps))


def click_second_item(x, popup, pointer):
    """Takes the pointer from where it is onto the second item of the open
    menu and clicks it. The language menu shows two items (Cesky, Anglicky)
    of one height."""
    left, top, right, bottom = x.window_area(popup)
    target = ((left + right) // 2, top + (bottom - top) * 3 // 4)
    glide(x, pointer, target)
    x.xdotool("click", "1")


def main():
    program = os.path.abspath(sys.argv[1])
    with program_folder(program, "mirvala-e2e-menu-error-", START_SETTINGS) as folder:
        with open(os.path.join(folder, "mirvala.ENU"), "w", encoding="utf-8") as f:
            f.write(MISFIT_MODULE)
        with XServer() as x:
            app = start_program(folder, x.env)
            try:
                window = x.wait_for_window("^Mirvala - ")
                if x.visible_windows(ERROR_BOX):
                    fail("an error box is open before the language was chosen")
                # The pointer rests on the board, the menu opens from the
                # keyboard and the pointer travels to the item.
                left, top, right, bottom = x.window_area(window)
                pointer = ((left + right) // 2, (top + bottom) // 2)
                glide(x, (left + 1, bottom - 1), pointer)
                popups = x.open_menu(window, "j")
                if len(popups) != 1:
                    fail("Alt+J opened %d new windows, not one menu" % len(popups))
                click_second_item(x, popups[0], pointer)
                box = x.wait_for_window(ERROR_BOX)
                print("the misfit module chosen with the pointer: the error box is open", flush=True)
                x.focus(box)
                x.xdotool("key", "Return")
                x.wait_for_no_window(ERROR_BOX)

                # The game goes on, in Czech: the pause suffix is the Czech one.
                x.focus(window)
                x.xdotool("key", "ctrl+p")
                x.wait_for_window(r"^Mirvala - .* \(pausa\)$")
                x.xdotool("key", "ctrl+p")
                x.wait_for_window(r"^Mirvala - [^(]*$")
                print("after the box the game goes on in Czech", flush=True)

                status = x.exit_through_menu(window, app)
                if status != 0:
                    fail("the program ended with status %s" % status)
            finally:
                stop_and_report(app)
        written = read_settings(folder)
        if "Language=0\n" not in written:
            fail("ZVRK.ini after the exit does not keep Czech: %r" % written)
        print("Hra > Konec: status 0, ZVRK.ini keeps Language=0", flush=True)


if __name__ == "__main__":
    main()
