#!/usr/bin/env python3
"""Plays the real program under Xvfb: the window shows a picture from JPEG/,
a click on the lit cell uncovers it, Ctrl+F9 finishes the game with the
completion box, and closing through the menu writes ZVRK.ini."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

PICTURE_W, PICTURE_H, N = 320, 240, 5
BLUE, GREY, BLACK, WHITE, SILVER = (0, 0, 255), (128, 128, 128), (0, 0, 0), (255, 255, 255), (192, 192, 192)


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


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


def cell_rect(column, row):
    left, top = column * PICTURE_W // N, row * PICTURE_H // N
    right = PICTURE_W if column == N - 1 else (column + 1) * PICTURE_W // N + 1
    bottom = PICTURE_H if row == N - 1 else (row + 1) * PICTURE_H // N + 1
    return left, top, right, bottom


class Screen:
    def __init__(self, env):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=env, check=True, capture_output=True).stdout
        fields, offset = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while data[offset:offset + 1].isspace():
                offset += 1
            start = offset
            while not data[offset:offset + 1].isspace():
                offset += 1
            fields.append(data[start:offset])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def near(a, b, tolerance=14):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def find_board(screen):
    """Top-left corner of the board: the first pixel of its blue border."""
    for y in range(screen.height - PICTURE_H):
        for x in range(screen.width - PICTURE_W):
            if (screen.at(x, y) == BLUE and screen.at(x + PICTURE_W - 1, y) == BLUE
                    and screen.at(x, y + PICTURE_H - 1) == BLUE and screen.at(x + 1, y + 1) != BLUE):
                return x, y
    return None


def lit_cell(screen, origin):
    ox, oy = origin
    for column in range(N):
        for row in range(N):
            left, top, right, bottom = cell_rect(column, row)
            if (screen.at(ox + left, oy + top) == GREY and screen.at(ox + left + 1, oy + top + 1) == BLACK
                    and screen.at(ox + right - 1, oy + bottom - 1) == WHITE
                    and screen.at(ox + right - 2, oy + bottom - 2) == SILVER):
                return column, row
    return None


def shows_own_piece(screen, origin, column, row):
    ox, oy = origin
    left, top, right, bottom = cell_rect(column, row)
    inside = [(left + 4, top + 4), ((left + right) // 2, (top + bottom) // 2), (right - 5, bottom - 5)]
    return (screen.at(ox + left, oy + top) == BLUE
            and all(near(screen.at(ox + x, oy + y), picture_pixel(x, y)) for x, y in inside))


def xdotool(env, *args, timeout=20):
    result = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=timeout)
    return result.stdout.strip()


def window_area(env, window):
    """Left, top, right, bottom of a window on the screen."""
    values = {}
    for line in xdotool(env, "getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["X"] + values["WIDTH"], values["Y"] + values["HEIGHT"]


def inside(area, x, y):
    return area[0] <= x < area[2] and area[1] <= y < area[3]


def wait_for_window(env, title_pattern, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = xdotool(env, "search", "--onlyvisible", "--name", title_pattern)
        if found:
            return found.split()[0]
        time.sleep(0.1)
    return None


def stop_xvfb(server):
    # A terminated server removes its lock file and socket; a killed one
    # leaves them behind for the next run to step around.
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def start_xvfb():
    for number in range(91, 140):
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, DISPLAY=":%d" % number, QT_QPA_PLATFORM="xcb")
        for _ in range(100):
            if server.poll() is not None:
                break
            if subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0:
                return server, env
            time.sleep(0.1)
        stop_xvfb(server)
    fail("no Xvfb display could be started")


def play(program, folder, env):
    app = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        window = wait_for_window(env, "^Mirvala - ")
        if not window:
            fail("the main window did not appear")
        title = xdotool(env, "getwindowname", window)
        if title != "Mirvala - picture.jpg":
            fail("window title is %r" % title)
        xdotool(env, "windowfocus", "--sync", window)

        screen = Screen(env)
        origin = find_board(screen)
        if not origin:
            fail("no board with a blue border of %dx%d on the screen" % (PICTURE_W, PICTURE_H))
        ox, oy = origin
        if screen.at(ox + PICTURE_W, oy + 5) == BLUE or screen.at(ox + 5, oy + PICTURE_H) == BLUE:
            fail("the board is larger than the picture")
        for i in range(1, N):
            x, y = ox + i * PICTURE_W // N, oy + i * PICTURE_H // N
            if screen.at(x, oy + PICTURE_H // (2 * N)) != BLUE or screen.at(ox + PICTURE_W // (2 * N), y) != BLUE:
                fail("grid line %d is not where the cell geometry puts it" % i)
        print("board at %s, %dx%d, grid lines in place" % (origin, PICTURE_W, PICTURE_H), flush=True)

        hit = None
        deadline = time.time() + 60
        while hit is None and time.time() < deadline:
            screen = Screen(env)
            cell = lit_cell(screen, origin)
            if cell is None:
                time.sleep(0.05)
                continue
            left, top, right, bottom = cell_rect(*cell)
            xdotool(env, "mousemove", str(ox + (left + right) // 2), str(oy + (top + bottom) // 2), "click", "1")
            time.sleep(0.3)
            if shows_own_piece(Screen(env), origin, *cell):
                hit = cell
        if hit is None:
            fail("no click on a lit cell uncovered it")
        print("clicked lit cell %s: it shows its own piece" % (hit,), flush=True)

        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "key", "ctrl+F9")
        box = wait_for_window(env, "^Informace$")
        if not box:
            fail("Ctrl+F9 showed no completion box")
        time.sleep(0.3)
        screen = Screen(env)
        box_area = window_area(env, box)
        checked = 0
        for column in range(N):
            for row in range(N):
                left, top, right, bottom = cell_rect(column, row)
                x, y = (left + right) // 2, (top + bottom) // 2
                if inside(box_area, ox + x, oy + y):
                    continue
                checked += 1
                if not near(screen.at(ox + x, oy + y), picture_pixel(x, y)):
                    fail("the finished board does not show the whole picture at %s" % ((x, y),))
        if checked < 5:
            fail("the completion box hides nearly the whole board")
        print("Ctrl+F9: completion box shown, the whole picture around it (%d cells checked)" % checked, flush=True)
        xdotool(env, "windowfocus", "--sync", box)
        xdotool(env, "key", "Return")
        for _ in range(50):
            if not xdotool(env, "search", "--onlyvisible", "--name", "^Informace$"):
                break
            time.sleep(0.1)

        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "key", "alt+h")
        time.sleep(0.5)
        xdotool(env, "key", "k")
        try:
            app.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("closing through the menu did not end the program")
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()
        output = app.stdout.read().decode(errors="replace")
        if output.strip():
            print("program output:\n" + output, flush=True)


def main():
    program = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="mirvala-e2e-")
    server = None
    try:
        shutil.copy(program, os.path.join(folder, "mirvala"))
        os.mkdir(os.path.join(folder, "JPEG"))
        write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
        with open(os.path.join(folder, "ZVRK.ini"), "w") as f:
            f.write("[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\n")
        server, env = start_xvfb()
        play(os.path.join(folder, "mirvala"), folder, env)
        with open(os.path.join(folder, "ZVRK.ini")) as f:
            settings = f.read()
        expected = "[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nN=5\nGrid=16711680\nBackground=8421504\nSound=1\n"
        if settings != expected:
            fail("ZVRK.ini after closing is %r" % settings)
        print("closing wrote ZVRK.ini with the six keys and ExternalOnly kept", flush=True)
        print("1 passed, 0 failed")
    finally:
        if server:
            stop_xvfb(server)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
