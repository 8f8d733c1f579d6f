#!/usr/bin/env python3
"""An X server of a test's own, and the tools to drive a program on it.

As a module: `with XServer() as x:` starts Xvfb on a free display (chosen by the
server itself through -displayfd), gives the environment to start programs in
(`x.env`), runs xdotool (`x.xdotool(...)`, which fails on any error), polls
(`wait_until`) and takes screenshots (`x.screen()`).

As a command: `xvfb.py [--screen WxHxD] -- COMMAND...` runs COMMAND with
DISPLAY set to a server of its own and ends the server afterwards.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from sanitised import program_env


class XError(Exception):
    """A tool driving the X server failed."""


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns a true value, which is returned;
    raises XError naming what was awaited when timeout seconds pass."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise XError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class PpmImage:
    """An image in binary PPM (P6, 8 bits a channel) as RGB pixels."""

    def __init__(self, data):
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


class Screen(PpmImage):
    """One screenshot of the whole X screen."""

    def __init__(self, env):
        super().__init__(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                        env=env, check=True, capture_output=True).stdout)


class XServer:
    def __init__(self, screen="1280x1024x24"):
        self.screen_geometry = screen
        self.process = None
        self.log = None
        self.runtime = None
        self.env = None
        self.killed = False

    def __enter__(self):
        read_end, write_end = os.pipe()
        # The server's own words, shown if it ends before the test is done with it.
        # -noreset: by default the server resets whenever its last client leaves,
        # and each xdotool poll is such a client; a program connecting during a
        # reset is refused ("could not connect to display"), about one start in
        # fifteen here.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen_geometry, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(write_end)
        # The server writes its display number once it accepts connections.
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit():
            self.__exit__(None, None, None)
            raise XError("Xvfb did not start (exit status %s)" % self.process.poll())
        # Qt wants a private runtime folder and warns at every start without one.
        self.runtime = tempfile.mkdtemp(prefix="mirvala-runtime-")
        os.chmod(self.runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime,
                        **program_env(os.environ))
        return self

    def kill(self):
        """Ends the server at once, as a crash would; the test meant it."""
        self.process.kill()
        self.process.wait()
        self.killed = True

    def __exit__(self, *exc):
        if self.process and self.process.poll() is not None and not self.killed:
            self.log.seek(0)
            print("Xvfb ended early, status %s:\n%s" % (self.process.returncode,
                                                      self.log.read().decode(errors="replace")[-3000:]), flush=True)
        if self.process:
            # A terminated server removes its lock file and socket.
            terminate(self.process)
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def xdotool(self, *args, timeout=20):
        """Runs xdotool; any failure or complaint is an XError. A search that
        finds nothing is no error: it returns an empty text."""
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=timeout)
        searching = args and args[0] == "search"
        if result.stderr.strip() or (result.returncode != 0 and not (searching and not result.stdout.strip())):
            raise XError("xdotool %s failed (%d): %s" % (" ".join(args), result.returncode, result.stderr.strip()))
        return result.stdout.strip()

    def visible_windows(self, name_pattern):
        # A search walks the whole window tree; a window destroyed while it
        # walks (a box closing, a menu going away) makes it fail with BadWindow.
        # That says nothing about the window looked for, so the search is made
        # again on a tree that stood still; any other complaint still fails.
        for attempt in range(3):
            try:
                found = self.xdotool("search", "--onlyvisible", "--name", name_pattern)
                break
            except XError as error:
                if "BadWindow" not in str(error) or attempt == 2:
                    raise
        return found.split() if found else []

    def wait_for_window(self, name_pattern, timeout=20):
        return wait_until(lambda: (self.visible_windows(name_pattern) or [None])[0], timeout,
                          "a window named %r" % name_pattern)

    def wait_for_no_window(self, name_pattern, timeout=20):
        wait_until(lambda: not self.visible_windows(name_pattern), timeout,
                   "no window named %r" % name_pattern)

    def window_area(self, window):
        """Left, top, right, bottom of a window on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["X"] + values["WIDTH"], values["Y"] + values["HEIGHT"]

    def screen(self):
        return Screen(self.env)

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def open_menu(self, window, accelerator):
        """Opens a menu of the window's menu bar by its Alt accelerator and
        waits until its popup is on the screen."""
        before = set(self.xdotool("search", "--onlyvisible", "--class", "").split())
        self.focus(window)
        self.xdotool("key", "alt+" + accelerator)
        wait_until(lambda: set(self.xdotool("search", "--onlyvisible", "--class", "").split()) - before, 10,
                   "the menu opened with Alt+" + accelerator)


    def exit_through_menu(self, window, program, asked=True, timeout=20):
        """Ends the program with Hra > Konec, answering Ano when the close
        question comes (asked), and returns its exit status; raises XError
        when it does not end."""
        self.open_menu(window, "h")
        self.xdotool("key", "k")
        if asked:
            question = self.wait_for_window("^Varování$")
            self.focus(question)
            self.xdotool("key", "Return")
        try:
            return program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise XError("Hra > Konec did not end the program within %d s" % timeout)


def terminate(process, timeout=10):
    """Asks a helper process to end (SIGTERM, so it can clean up after
    itself) and kills it if it has not within timeout seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def stop_and_read(program):
    """Kills the program if it still runs and returns what it wrote."""
    if program.poll() is None:
        program.kill()
        program.wait()
    return program.stdout.read().decode(errors="replace") if program.stdout else ""


def stop_and_report(program):
    """Kills the program if it still runs and prints what it wrote."""
    output = stop_and_read(program)
    if output.strip():
        print("program output:\n" + output, flush=True)


def main(argv):
    screen = "1600x1200x24"
    if argv[:1] == ["--screen"]:
        screen, argv = argv[1], argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        print("usage: xvfb.py [--screen WxHxD] -- COMMAND...", file=sys.stderr)
        return 2
    with XServer(screen) as server:
        return subprocess.run(argv, env=server.env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
