#!/usr/bin/env python3
"""The real program on a scaled screen (QT_SCALE_FACTOR 1 and 2): the covered
board's grid lines lie on the device pixels where the board's geometry puts
them, each board pixel a scale x scale block, and nothing of the grid lies
outside the board.

With --save DIR it also keeps screenshots of the window at both scales and,
for comparison, the same board drawn at device pixels (a picture of twice the
size at scale 1), covered and with the whole picture shown."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, program_folder, start_program  # noqa: E402
from xvfb import XError, XServer, stop_and_report, wait_until  # noqa: E402

WIDTH, HEIGHT, GRID = 320, 240, 5
GRID_RGB = (255, 0, 0)  # Grid=255: red in the Windows order
# The slowest beat: no cell is lit while the screen is checked.
SETTINGS = "[Options]\nN=%d\nSpeed=60000\nLanguage=0\nExternalOnly=1\nGrid=255\nBackground=8421376\nSound=0\n" % GRID


def write_picture(path, width, height):
    """A zone plate with fine stripes: any blur or blending of its pixels shows."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            dx, dy = x - width // 2, y - height // 2
            r = (dx * dx + dy * dy) * 64 // (width * width // 4 + 1)
            row += bytes(((r * 97) % 256, (x * 255 // max(width - 1, 1)), 255 if (x // 3 + y // 3) % 2 else 40))
        rows.append(bytes(row))
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(b"".join(rows))
    subprocess.run(["convert", ppm, "-quality", "95", path], check=True)
    os.remove(ppm)


def grid_lines(size):
    """Board pixels of the grid along one side: the border and i * size div N."""
    return {0, size - 1} | {i * size // GRID for i in range(1, GRID)}


def find_board(screen, area):
    """Top-left device pixel of the board: the first grid-coloured pixel in the window."""
    left, top, right, bottom = area
    for y in range(top, bottom):
        for x in range(left, right):
            if screen.at(x, y) == GRID_RGB:
                return x, y
    raise XError("no grid-coloured pixel in the window")


def check_grid(screen, origin, scale):
    """Returns a list of problems: device pixels where the grid is and is not."""
    ox, oy = origin
    problems = []
    columns, rows = grid_lines(WIDTH), grid_lines(HEIGHT)
    # A device row through the middle of the first row of cells, and one past the board.
    y = oy + (HEIGHT // GRID // 2) * scale + scale - 1
    for dx in range(WIDTH * scale + 4 * scale):
        expected = dx < WIDTH * scale and dx // scale in columns
        if (screen.at(ox + dx, y) == GRID_RGB) != expected:
            problems.append("column %d (board x %d): grid %s" % (dx, dx // scale, "missing" if expected else "stray"))
    x = ox + (WIDTH // GRID // 2) * scale + scale - 1
    for dy in range(HEIGHT * scale + 4 * scale):
        expected = dy < HEIGHT * scale and dy // scale in rows
        if (screen.at(x, oy + dy) == GRID_RGB) != expected:
            problems.append("row %d (board y %d): grid %s" % (dy, dy // scale, "missing" if expected else "stray"))
    return problems


def run(program, scale, picture_size, save_dir=None, tag=""):
    with program_folder(program, "mirvala-e2e-scale-", settings=SETTINGS) as folder:
        os.mkdir(os.path.join(folder, "JPEG"))
        write_picture(os.path.join(folder, "JPEG", "pattern.jpg"), *picture_size)
        with XServer("1600x1200x24") as x:
            app = start_program(folder, dict(x.env, QT_SCALE_FACTOR=str(scale)))
            try:
                window = x.wait_for_window("^Mirvala - ")
                area = x.window_area(window)
                # The board is painted once the window shows it: poll for its corner.
                origin = wait_until(lambda: _try_find(x, area), 20, "the board on the screen")
                problems = check_grid(x.screen(), origin, scale) if not save_dir else []
                if save_dir:
                    subprocess.run(["import", "-window", window, os.path.join(save_dir, "board-%s-covered.png" % tag)],
                                   env=x.env, check=True)
                    x.focus(window)
                    x.xdotool("key", "ctrl+F9")
                    box = x.wait_for_window("^Informace$")
                    x.xdotool("windowmove", "--sync", box, "0", str(area[3] + 10))
                    subprocess.run(["import", "-window", window, os.path.join(save_dir, "board-%s-picture.png" % tag)],
                                   env=x.env, check=True)
                    x.focus(box)
                    x.xdotool("key", "Return")
                status = x.exit_through_menu(window, app, asked=not save_dir)
                if status != 0:
                    problems.append("the program ended with status %d" % status)
            finally:
                stop_and_report(app)
        return problems


def _try_find(x, area):
    try:
        return find_board(x.screen(), area)
    except XError:
        return None


def main():
    args = sys.argv[1:]
    save_dir = None
    if args[:1] == ["--save"]:
        save_dir, args = os.path.abspath(args[1]), args[2:]
    program = os.path.abspath(args[0])
    try:
        if save_dir:
            os.makedirs(save_dir, exist_ok=True)
            run(program, 1, (WIDTH, HEIGHT), save_dir, "scale1")
            run(program, 2, (WIDTH, HEIGHT), save_dir, "scale2-whole")
            run(program, 1, (WIDTH * 2, HEIGHT * 2), save_dir, "scale2-device-pixels")
            print("screenshots in " + save_dir)
            return
        failed = 0
        for scale in (1, 2):
            problems = run(program, scale, (WIDTH, HEIGHT))
            if problems:
                failed += 1
                print("FAIL: scale %d: %d device pixels wrong, first: %s" % (scale, len(problems), "; ".join(problems[:5])),
                      flush=True)
            else:
                print("ok: scale %d: grid lines on their device pixels" % scale, flush=True)
        print("%d passed, %d failed" % (2 - failed, failed))
        sys.exit(1 if failed else 0)
    except XError as error:
        fail(str(error))


if __name__ == "__main__":
    main()
