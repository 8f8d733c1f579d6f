#!/usr/bin/env python3
"""A headless Wayland compositor of a test's own (sway), and the tools to
drive a program on it.

`with Sway(virtual_input) as s:` starts sway with no screen, GPU or input
device, as an unprivileged user (sway refuses to run as root: a root test
runs it and its clients as nobody) in a private home and runtime folder;
`s.start(...)` runs a program as that user on it, `s.windows()` lists the windows from `swaymsg -t get_tree`, `s.screen()` takes
a screenshot with grim, and `s.key(...)`, `s.move(...)`, `s.click()` type and
point through one virtual keyboard and pointer that live as long as the
compositor (tests/wayland/virtual_input.c).
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from sanitised import program_env
from xvfb import PpmImage, XError, terminate, wait_until

# nobody: an account every Debian system has, with no files of its own.
USER_ID = 65534

# Windows float at their own size, as on a desktop, rather than tile the output.
FLOATING = """\
for_window [app_id=".*"] floating enable
"""

CONFIG = """\
{floating}default_border none
default_floating_border none
# Focus changes only when the test asks for it.
focus_follows_mouse no
focus_on_window_activation focus
output * resolution {width}x{height} position 0 0 bg #204060 solid_color
"""


def as_user(command):
    """The command as the unprivileged user; a test that is not root already is one."""
    if os.geteuid() != 0:
        return list(command)
    return ["setpriv", "--reuid=%d" % USER_ID, "--regid=%d" % USER_ID, "--clear-groups", *command]


def give_to_user(path):
    """The folder and everything in it becomes the user's own."""
    if os.geteuid() != 0:
        return
    for root, folders, files in os.walk(path):
        for name in [root] + [os.path.join(root, f) for f in folders + files]:
            os.chown(name, USER_ID, USER_ID)


def views(node):
    """Every window in a sway tree node: those that show a client's surface."""
    found = []
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        found.append(node)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found.extend(views(child))
    return found


class Sway:
    def __init__(self, virtual_input, size=(1280, 1024), tiling=False):
        """tiling: sway's own rule, as a tiling desktop has it (windows tile
        the output unless they are dialogs or of a fixed size); otherwise
        every window floats."""
        self.virtual_input_program = virtual_input
        self.size = size
        self.tiling = tiling
        self.home = None
        self.process = None
        self.input = None
        self.log = None
        self.env = None

    def __enter__(self):
        self.home = tempfile.mkdtemp(prefix="mirvala-sway-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.home, "config")
        with open(config, "w") as f:
            f.write(CONFIG.format(width=self.size[0], height=self.size[1], floating="" if self.tiling else FLOATING))
        # The helper runs as the user too, from a folder the user can read
        # wherever the build lies.
        helper = os.path.join(self.home, "virtual_input")
        shutil.copy(self.virtual_input_program, helper)
        # A leak checker's suppressions (the sanitised build's) read where the user can.
        self.sanitizer_options = {}
        lsan = os.environ.get("LSAN_OPTIONS", "")
        for option in lsan.split(":"):
            if option.startswith("suppressions="):
                copy = os.path.join(self.home, "lsan.supp")
                shutil.copy(option.partition("=")[2], copy)
                self.sanitizer_options["LSAN_OPTIONS"] = lsan.replace(option, "suppressions=" + copy)
        self.program_env = program_env(os.environ, self.home)
        os.chmod(self.home, 0o700)
        give_to_user(self.home)

        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK")}
        self.env = dict(base, HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.home,
                        WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1",
                        # Qt programs started here use its Wayland plugin.
                        QT_QPA_PLATFORM="wayland", **self.sanitizer_options)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(as_user(["sway", "--config", config]), env=self.env, cwd=self.home,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            # The compositor's display socket and its command socket appear in
            # the runtime folder once it listens.
            def sockets():
                if self.process.poll() is not None:
                    raise XError("sway ended at its start, status %s" % self.process.returncode)
                names = os.listdir(runtime)
                display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
                command = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
                return (display[0], command[0]) if display and command else None

            display, command = wait_until(sockets, 20, "sway's sockets")
            self.env["WAYLAND_DISPLAY"] = display
            self.env["SWAYSOCK"] = os.path.join(runtime, command)
            wait_until(lambda: self.swaymsg("-t", "get_outputs", check=False), 20, "sway's output")

            self.input = subprocess.Popen(as_user([helper]), env=self.env, text=True,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            ready = self.input.stdout.readline().strip()
            if not ready.startswith("ready "):
                raise XError("the virtual input helper did not start: %r" % ready)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.input and self.input.poll() is None:
            self.input.stdin.close()
            try:
                self.input.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.input.kill()
                self.input.wait()
        if self.process and self.process.poll() is not None and exc and exc[0] is not None:
            self.print_log("sway ended early, status %s" % self.process.returncode)
        if self.process:
            terminate(self.process)
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
        return False

    def print_log(self, heading):
        self.log.seek(0)
        print("%s:\n%s" % (heading, self.log.read().decode(errors="replace")[-3000:]), flush=True)

    def start(self, command, cwd, env=None):
        """A program on the compositor as the unprivileged user, its output
        kept for stop_and_report."""
        return subprocess.Popen(as_user(command), cwd=cwd, env={**self.env, **self.program_env, **(env or {})},
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def swaymsg(self, *args, check=True):
        """swaymsg's answer as JSON; a failure is an XError (or None when not check)."""
        result = subprocess.run(as_user(["swaymsg", "--raw", *args]), env=self.env, capture_output=True,
                                text=True, timeout=20)
        if result.returncode != 0 or result.stderr.strip():
            if not check:
                return None
            raise XError("swaymsg %s failed (%d): %s %s" % (" ".join(args), result.returncode,
                                                             result.stderr.strip(), result.stdout.strip()))
        return json.loads(result.stdout)

    def command(self, text):
        """A sway command; each of its results must be a success."""
        for outcome in self.swaymsg(text):
            if not outcome.get("success"):
                raise XError("sway command %r failed: %s" % (text, outcome.get("error")))

    def windows(self):
        return views(self.swaymsg("-t", "get_tree"))

    def wait_for_window(self, predicate, what, timeout=20):
        return wait_until(lambda: next((w for w in self.windows() if predicate(w)), None), timeout, what)

    def wait_for_no_window(self, predicate, what, timeout=20):
        wait_until(lambda: not any(predicate(w) for w in self.windows()), timeout, what)

    def screen(self):
        result = subprocess.run(as_user(["grim", "-t", "ppm", "-"]), env=self.env, capture_output=True, timeout=20)
        if result.returncode != 0:
            raise XError("grim failed (%d): %s" % (result.returncode, result.stderr.decode(errors="replace")))
        return PpmImage(result.stdout)

    def send(self, line):
        """One command to the virtual keyboard and pointer, answered once the
        compositor has handled it."""
        self.input.stdin.write(line + "\n")
        self.input.stdin.flush()
        answer = self.input.stdout.readline().strip()
        if answer != "ok":
            raise XError("virtual input %r: %s" % (line, answer or "the helper ended"))

    def key(self, combo):
        self.send("key " + combo)

    def key_until(self, combo, predicate, what, timeout=20, every=3.0):
        """Presses combo, again every `every` seconds, until a window matches
        predicate; returns that window. A surface that has just been focused
        may drop a key that comes before the client has taken its keymap
        (seen with Qt 6.4 on a loaded machine), so a key whose effect is a
        new window is sent until the window is there."""
        deadline = time.monotonic() + timeout
        while True:
            self.key(combo)
            try:
                return self.wait_for_window(predicate, what, timeout=min(every, max(0.1, deadline - time.monotonic())))
            except XError:
                if time.monotonic() >= deadline:
                    raise

    def move(self, x, y):
        self.send("move %d %d" % (x, y))

    def click(self, button="left"):
        self.send("click " + button)

    def kill_compositor(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
