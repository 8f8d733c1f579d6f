"""The board as the end-to-end tests see it on the screen: the test picture
they put into JPEG/, where the board lies, its cells and which one is lit.
The board shows the 320 x 240 test picture at N x N cells; N is the caller's."""

import os
import subprocess

PICTURE_W, PICTURE_H = 320, 240
BLUE, GREY, BLACK, WHITE, SILVER = (0, 0, 255), (128, 128, 128), (0, 0, 0), (255, 255, 255), (192, 192, 192)


def picture_pixel(x, y):
    # A smooth picture that never shows the board's own colours.
    return (40 + x * 200 // PICTURE_W, 60 + y * 150 // PICTURE_H, 170 - x * 60 // PICTURE_W)


def write_picture(path):
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (PICTURE_W, PICTURE_H))
        f.write(bytes(c for y in range(PICTURE_H) for x in range(PICTURE_W) for c in picture_pixel(x, y)))
    subprocess.run(["convert", ppm, "-quality", "95", path], check=True)
    os.remove(ppm)


def near(a, b, tolerance=14):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def cell_rect(column, row, n):
    left, top = column * PICTURE_W // n, row * PICTURE_H // n
    right = PICTURE_W if column == n - 1 else (column + 1) * PICTURE_W // n + 1
    bottom = PICTURE_H if row == n - 1 else (row + 1) * PICTURE_H // n + 1
    return left, top, right, bottom


def find_board(screen):
    """Top-left corner of the board: the first pixel of its blue border."""
    for y in range(screen.height - PICTURE_H):
        for x in range(screen.width - PICTURE_W):
            if (screen.at(x, y) == BLUE and screen.at(x + PICTURE_W - 1, y) == BLUE
                    and screen.at(x, y + PICTURE_H - 1) == BLUE and screen.at(x + 1, y + 1) != BLUE):
                return x, y
    return None


def lit_cell(screen, origin, n):
    """The lit cell's column and row: its raised frame, grey and black at the
    top left, white and silver at the bottom right."""
    ox, oy = origin
    for column in range(n):
        for row in range(n):
            left, top, right, bottom = cell_rect(column, row, n)
            if (screen.at(ox + left, oy + top) == GREY and screen.at(ox + left + 1, oy + top + 1) == BLACK
                    and screen.at(ox + right - 1, oy + bottom - 1) == WHITE
                    and screen.at(ox + right - 2, oy + bottom - 2) == SILVER):
                return column, row
    return None


def shows_own_piece(screen, origin, column, row, n):
    """The cell shows its own piece of the test picture (it is uncovered)."""
    ox, oy = origin
    left, top, right, bottom = cell_rect(column, row, n)
    middle = ((left + right) // 2, (top + bottom) // 2)
    return near(screen.at(ox + middle[0], oy + middle[1]), picture_pixel(*middle))


def uncover_by_clicking(x, origin, n, timeout=60):
    """Clicks each lit cell of the board at origin until all n x n cells are
    uncovered; x is the X server the program runs on."""
    from xvfb import XError, wait_until  # the caller has the support folder on its path

    ox, oy = origin
    uncovered = set()

    def hit_a_lit_cell():
        cell = lit_cell(x.screen(), origin, n)
        if cell is None or cell in uncovered:
            return None
        left, top, right, bottom = cell_rect(*cell, n)
        x.xdotool("mousemove", str(ox + (left + right) // 2), str(oy + (top + bottom) // 2), "click", "1")
        try:
            wait_until(lambda: shows_own_piece(x.screen(), origin, *cell, n), 1.0, "the uncovered piece")
        except XError:
            return None
        return cell

    while len(uncovered) < n * n:
        uncovered.add(wait_until(hit_a_lit_cell, timeout, "a click on a lit cell that uncovers it"))


def picture_cells_outside(screen, origin, n, covers):
    """How many cells show the test picture at their middle, counting only
    those whose middle covers(x, y) leaves free (a box over the board); None
    when any of those shows something else."""
    ox, oy = origin
    checked = 0
    for column in range(n):
        for row in range(n):
            left, top, right, bottom = cell_rect(column, row, n)
            cx, cy = (left + right) // 2, (top + bottom) // 2
            if covers(ox + cx, oy + cy):
                continue
            checked += 1
            if not near(screen.at(ox + cx, oy + cy), picture_pixel(cx, cy)):
                return None
    return checked


def misplaced_grid_line(screen, origin, n):
    """The first of the n - 1 inner grid lines, vertical or horizontal, that is
    not blue where the cell geometry puts it, or None. Each line is read
    across every row or column: the lit cell's raised frame may cover it in
    one of them."""
    ox, oy = origin
    for i in range(1, n):
        gx, gy = ox + i * PICTURE_W // n, oy + i * PICTURE_H // n
        across = [(gx, oy + (2 * k + 1) * PICTURE_H // (2 * n)) for k in range(n)]
        down = [(ox + (2 * k + 1) * PICTURE_W // (2 * n), gy) for k in range(n)]
        for points in (across, down):
            if sum(screen.at(x, y) == BLUE for x, y in points) < n - 1:
                return i
    return None
