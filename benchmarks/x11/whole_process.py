"""The whole-process benchmarks' common ground: the real game and the minimal
Qt program, each started from a program folder of its own under one Xvfb, and
timed from outside by x_frame_probe (exec to first frame, press to pixels).

The game plays a 640 x 480 picture of its own (the only external picture,
ExternalOnly=1) at N cells a side and a given beat; the minimal program plays
its embedded picture stretched to 640 x 480 at the same N and beat, lighting
cells in the game's frame and uncovering the lit cell when pressed."""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "support"))
from xvfb import XServer, terminate, wait_until  # noqa: E402,F401

WIDTH, HEIGHT = 640, 480

# The programs are started by x_frame_probe, which leaves them running when it
# exits: as the subreaper they become this script's children, so it can wait
# for them (and /usr/bin/time's report is complete) when they end.
ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER


def write_picture(path):
    """A smooth 640 x 480 picture, made here, as a JPEG: it never shows the
    lit cell's grey and black side by side."""
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT))
        f.write(bytes(c for y in range(HEIGHT) for x in range(WIDTH)
                      for c in (40 + x * 200 // WIDTH, 60 + y * 150 // HEIGHT, 170 - x * 60 // WIDTH)))
    subprocess.run(["convert", ppm, "-quality", "95", path], check=True)
    os.remove(ppm)


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def cpu_ms(pid):
    """Time on a CPU of all the process's threads, from the scheduler's
    nanosecond accounting (/proc/<pid>/stat counts in 10 ms ticks)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:  # a thread that ended meanwhile
            pass
    return total / 1e6


def percentile(values, fraction):
    """Nearest rank."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * fraction // 1))
    return ordered[int(rank) - 1]


def median(values):
    return statistics.median(values) if values else float("nan")


class Programs:
    """Program folders for the game and the minimal program in a temporary
    folder; build is the build folder with app/ and benchmarks/."""

    def __init__(self, build, game=None):
        self.build = os.path.abspath(build)
        self.probe = os.path.join(self.build, "benchmarks", "x_frame_probe")
        if not os.access(self.probe, os.X_OK):
            raise SystemExit("%s is not built: its libraries are the bench group's "
                             "(scripts/install-deps bench), then build again" % self.probe)
        self.work = tempfile.mkdtemp(prefix="mirvala-whole-")
        self.game_dir = os.path.join(self.work, "game")
        os.makedirs(os.path.join(self.game_dir, "JPEG"))
        shutil.copy(game or os.path.join(self.build, "app", "mirvala"), os.path.join(self.game_dir, "mirvala"))
        shutil.copy(os.path.join(self.build, "app", "mirvala-sound.so"), self.game_dir)
        write_picture(os.path.join(self.game_dir, "JPEG", "picture.jpg"))
        self.minimal_dir = os.path.join(self.work, "minimal")
        os.mkdir(self.minimal_dir)
        shutil.copy(os.path.join(self.build, "benchmarks", "qt_minimal_startup_probe"), self.minimal_dir)

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def game(self, cells, speed, sound):
        """The game's command and folder, with its settings written: a
        background that is not the lit frame's grey."""
        with open(os.path.join(self.game_dir, "ZVRK.ini"), "w") as f:
            f.write("[Options]\nExternalOnly=1\nLanguage=0\nN=%d\nSpeed=%d\nSound=%d\n"
                    "Grid=16711680\nBackground=32768\n" % (cells, speed, 1 if sound else 0))
        return [os.path.join(self.game_dir, "mirvala")], self.game_dir

    def minimal(self, cells, speed, score=False):
        """score: the minimal program also sets its score texts at every press."""
        return [os.path.join(self.minimal_dir, "qt_minimal_startup_probe"), "--beat",
                "--cells", str(cells), "--speed", str(speed)] + (["--score"] if score else []), self.minimal_dir


class Running:
    """One program started through x_frame_probe's first-frame mode: its pid,
    its window and the time to its first frame; ended on leaving."""

    def __init__(self, programs, x, command, folder, env, peak_file=None):
        """With peak_file the program runs under /usr/bin/time -v, which
        writes its report there when the program ends."""
        self.programs, self.x = programs, x
        self.log = open(os.path.join(folder, "probe.txt"), "w+")
        if peak_file:
            command = ["/usr/bin/time", "-v", "-o", peak_file, *command]
        probe = subprocess.run([programs.probe, "first-frame", *command], cwd=folder, env=env,
                               stdout=subprocess.PIPE, stderr=self.log, text=True, timeout=60)
        fields = dict(part.split("=", 1) for part in probe.stdout.split())
        if probe.returncode != 0 or "pid" not in fields:
            self.log.seek(0)
            raise RuntimeError("%s drew no frame: %s" % (command[0], self.log.read().strip()))
        self.pid = int(fields["pid"])
        self.window = fields["window"]
        self.first_frame_ms = float(fields["first_frame_ms"])
        # The program itself: the child of /usr/bin/time when it runs under it.
        self.program_pid = self.pid
        if peak_file:
            with open("/proc/%d/task/%d/children" % (self.pid, self.pid)) as f:
                self.program_pid = int(f.read().split()[0])
        self.status = None

    def alive(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
        return self.status is None

    def click(self, count, timeout, delay_ms=40):
        """Presses on the lit cell `count` times; the microseconds of each."""
        result = subprocess.run([self.programs.probe, "click", self.window, str(count), str(timeout), str(delay_ms)],
                                env=self.x.env, capture_output=True, text=True, timeout=timeout + 30)
        if result.returncode not in (0, 2):
            raise RuntimeError("x_frame_probe click failed (%d): %s" % (result.returncode, result.stderr.strip()))
        return [float(line.split("=", 1)[1]) for line in result.stdout.split() if line.startswith("click_us=")]

    def end(self):
        """SIGTERM, which the game takes as Exit unasked; then SIGKILL."""
        if self.alive():
            os.kill(self.program_pid, 15)
            try:
                wait_until(lambda: not self.alive(), 10, "the program to end", interval=0.05)
            except Exception:
                os.kill(self.program_pid, 9)
                os.waitpid(self.pid, 0)
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
        return False
