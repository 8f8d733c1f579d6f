#!/usr/bin/env python3
"""A desktop's accessibility bus of a test's own, read as a screen reader
reads it.

`with AccessibilityBus(x) as bus:` starts a private session bus and on it the
accessibility bus (at-spi2-core's launcher, which starts the registry when the
first program asks for it), for the X server x of xvfb.py. `bus.env` is the
environment to start a program in: it finds this bus, and Qt exposes its
widgets there at once (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). `bus.desktop()`
gives pyatspi's desktop on this bus; pyatspi comes with Debian's python3
(python3-pyatspi), so the script runs under /usr/bin/python3. Everything the
bus started ends with the with block.
"""

import os
import signal
import subprocess
import tempfile

from xvfb import XError, wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    def __init__(self, x):
        self.x = x
        self.session = None
        self.launcher = None
        self.env = None
        self.log = None

    def __enter__(self):
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        # Each in a process group of its own: the launcher's own bus daemon
        # goes with it.
        self.session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.log, start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            self.__exit__(None, None, None)
            raise XError("the session bus did not start")
        self.env = dict(self.x.env, DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=self.log, start_new_session=True)
        # The launcher answers on the session bus once its bus runs.
        wait_until(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            10, "the accessibility bus")
        # pyatspi finds the bus as every client does: through the session bus
        # of its own environment and the X display.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.x.env["DISPLAY"]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        return self

    def __exit__(self, *exc):
        for process in (self.launcher, self.session):
            if process and process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        return False

    @staticmethod
    def desktop():
        import pyatspi
        return pyatspi.Registry.getDesktop(0)


def role(node):
    """The node's role name. A push button's is "push button" on Debian 12's
    accessibility stack and "button" on Debian 13's: both read as "button"."""
    name = node.getRoleName()
    return "button" if name == "push button" else name


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def find_all(node, predicate, depth=12):
    """Every node under node (node included) that predicate accepts; the
    entries of a closed list or menu are not walked."""
    found = [node] if predicate(node) else []
    if depth > 0 and role(node) not in ("list", "popup menu", "menu bar"):
        for child in children(node):
            found += find_all(child, predicate, depth - 1)
    return found


def extents(node):
    """x, y, width, height on the screen."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def labelled_by(node):
    """The names of the nodes that label node (its labelled-by relation)."""
    import pyatspi
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names
