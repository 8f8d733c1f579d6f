#!/usr/bin/env python3
"""A PulseAudio server of a test's own with a null sink whose monitor is recorded.

`with PulseServer() as pulse:` starts the server in a fresh runtime folder
(`pulse.env` is the environment a client must get to reach it and nothing
else), `pulse.start_recording()` records the sink's monitor (44100 Hz, mono,
signed 16 bit) while a stream of silence keeps the sink running in real time,
`pulse.samples()` reads what was recorded so far, and leaving the block stops
the server by the pid it wrote. `pulse.stop()` and `pulse.restart()` end the
server and start it again in the same runtime folder, as a desktop's sound
server restarts under a running program (a restart records anew from zero).
"""

import array
import os
import re
import shutil
import signal
import subprocess
import tempfile

from xvfb import terminate, wait_until

RATE = 44100
SINK = "nul"


class PulseError(Exception):
    """The private sound server could not be started or recorded."""


def without_pulse_settings(env):
    """env without the PULSE_ variables, which could send a client to another server."""
    return {k: v for k, v in env.items() if not k.startswith("PULSE_")}


class PulseServer:
    def __init__(self):
        self.runtime = None
        self.env = None
        self.record_path = None
        self.helpers = []

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="mirvala-pulse-")
        os.chmod(self.runtime, 0o700)
        self.env = self.client_env(os.environ)
        self._start_server()
        return self

    def client_env(self, env):
        """env for a sound client that must reach this server and no other:
        its runtime folder, and HOME too (the client library keeps a cookie
        and settings there)."""
        return dict(without_pulse_settings(env), XDG_RUNTIME_DIR=self.runtime, HOME=self.runtime)

    def _start_server(self):
        started = subprocess.run(
            ["pulseaudio", "-n", "--daemonize=yes", "--exit-idle-time=-1",
             "-L", "module-null-sink sink_name=" + SINK, "-L", "module-native-protocol-unix"],
            env=self.env, capture_output=True, text=True, timeout=60)
        if started.returncode != 0:
            self.__exit__(None, None, None)
            raise PulseError("pulseaudio did not start: " + (started.stderr or started.stdout).strip())
        try:
            wait_until(self._answers, 20, "the sound server to answer pactl info", interval=0.1)
        except Exception:
            self.__exit__(None, None, None)
            raise

    def stop(self):
        """Ends the recording and the server; the runtime folder stays."""
        self._stop_helpers()
        self._stop_server()

    def restart(self):
        """Starts the server again after stop() and records anew."""
        self._start_server()
        self.start_recording()

    def sink_inputs(self):
        """Each sink input's properties, as `pactl list sink-inputs` shows them."""
        listing = subprocess.run(["pactl", "list", "sink-inputs"], env=self.env, capture_output=True, text=True,
                                 timeout=10).stdout
        inputs = []
        for block in listing.split("Sink Input #")[1:]:
            inputs.append(dict(re.findall(r'^\s*([a-z._]+) = "(.*)"$', block, re.M)))
        return inputs

    def clients(self):
        """The application names of the clients connected now."""
        listing = subprocess.run(["pactl", "list", "clients"], env=self.env, capture_output=True, text=True,
                                 timeout=10).stdout
        return re.findall(r'^\s*application.name = "(.*)"$', listing, re.M)

    def _answers(self):
        return subprocess.run(["pactl", "info"], env=self.env, capture_output=True, timeout=10).returncode == 0

    def start_recording(self):
        """Records the monitor from now on; returns once its first samples arrived."""
        self.record_path = os.path.join(self.runtime, "monitor.raw")
        stream = ["--format=s16le", "--rate=%d" % RATE, "--channels=1"]
        with open("/dev/zero", "rb") as zero:
            self.helpers.append(subprocess.Popen(["pacat", "--raw", "--device=" + SINK, *stream], env=self.env,
                                                 stdin=zero, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        with open(self.record_path, "wb") as out:
            self.helpers.append(subprocess.Popen(["parec", "--device=%s.monitor" % SINK, "--latency-msec=10", *stream],
                                                 env=self.env, stdout=out, stderr=subprocess.DEVNULL))
        wait_until(lambda: self.sample_count() >= RATE // 100, 20, "the first recorded samples")

    def sample_count(self):
        try:
            return os.path.getsize(self.record_path) // 2
        except OSError:
            return 0

    def samples(self, start=0):
        """The samples recorded so far from sample number start on."""
        with open(self.record_path, "rb") as f:
            f.seek(start * 2)
            data = f.read()
        values = array.array("h")
        values.frombytes(data[:len(data) // 2 * 2])
        return values

    def wait_for_samples(self, count, timeout=20):
        """Polls until count samples are recorded (the monitor runs at real time)."""
        wait_until(lambda: self.sample_count() >= count, timeout, "%d recorded samples" % count)

    def __exit__(self, *exc):
        self._stop_helpers()
        if self.runtime:
            self._stop_server()
            shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def _stop_helpers(self):
        for helper in self.helpers:
            terminate(helper, timeout=5)
        self.helpers = []

    def _stop_server(self):
        try:
            with open(os.path.join(self.runtime, "pulse", "pid")) as f:
                pid = int(f.read().strip())
        except (OSError, ValueError):
            return
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            return

        def gone():
            # The daemon is not our child: under a container's first process
            # it may stay a zombie that nobody reaps.
            try:
                with open("/proc/%d/stat" % pid) as stat:
                    return stat.read().rpartition(")")[2].split()[0] == "Z"
            except OSError:
                return True
        try:
            wait_until(gone, 10, "the sound server to end", interval=0.05)
        except Exception:
            os.kill(pid, signal.SIGKILL)


def loud_windows(samples, threshold, window=RATE // 100):
    """Ten-millisecond windows whose peak passes threshold, as (index, peak,
    zero-crossing frequency in Hz)."""
    found = []
    for index in range(len(samples) // window):
        part = samples[index * window:(index + 1) * window]
        peak = max(abs(v) for v in part)
        if peak > threshold:
            crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
            found.append((index, peak, crossings * RATE // (2 * window)))
    return found
