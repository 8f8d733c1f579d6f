#!/usr/bin/env python3
"""A sound server of a test's own with a null sink whose monitor is recorded,
spoken to through the PulseAudio protocol as the game speaks to a desktop's:
PulseAudio itself, or PipeWire with its session manager and its PulseAudio
service on a session bus of their own (`PulseServer("pipewire")`; the kinds
are SERVERS).

`with PulseServer(kind) as pulse:` starts the server in a fresh runtime folder
(`pulse.env` is the environment a client must get to reach it and nothing
else), `pulse.start_recording()` records the sink's monitor (44100 Hz, mono,
signed 16 bit) while a stream of silence keeps the sink running in real time,
`pulse.samples()` reads what was recorded so far, and leaving the block stops
the server (PulseAudio by the pid it wrote; PipeWire's processes are
children of this one). `pulse.stop()` and `pulse.restart()` end the server and
start it again in the same runtime folder, as a desktop's sound server
restarts under a running program (a restart records anew from zero).
"""

import array
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile

from xvfb import terminate, wait_until

RATE = 44100
SINK = "nul"
SERVERS = ("pulseaudio", "pipewire")
# PipeWire's services in the order they start: the session manager and the
# PulseAudio service connect to PipeWire's socket.
PIPEWIRE_SERVICES = ("pipewire", "wireplumber", "pipewire-pulse")


class PulseError(Exception):
    """The private sound server could not be started or recorded."""


def without_pulse_settings(env):
    """env without the PULSE_ variables, which could send a client to another server."""
    return {k: v for k, v in env.items() if not k.startswith("PULSE_")}


def _end_with_parent():
    """Run in a child before it starts: it gets SIGTERM when this process
    dies, even without cleaning up (a crash, a timeout's kill), so no service
    outlives its test."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None, use_errno=True).prctl(pr_set_pdeathsig, signal.SIGTERM)


class PulseServer:
    def __init__(self, kind="pulseaudio"):
        if kind not in SERVERS:
            raise ValueError("no sound server kind %r (the kinds are %s)" % (kind, ", ".join(SERVERS)))
        self.kind = kind
        self.runtime = None
        self.env = None
        self.record_path = None
        self.helpers = []
        self.bus = None
        self.services = []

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
        try:
            if self.kind == "pipewire":
                self._start_pipewire()
            else:
                self._start_pulseaudio()
        except Exception:
            self.__exit__(None, None, None)
            raise

    def _start_pulseaudio(self):
        started = subprocess.run(
            ["pulseaudio", "-n", "--daemonize=yes", "--exit-idle-time=-1",
             "-L", "module-null-sink sink_name=" + SINK, "-L", "module-native-protocol-unix"],
            env=self.env, capture_output=True, text=True, timeout=60)
        if started.returncode != 0:
            raise PulseError("pulseaudio did not start: " + (started.stderr or started.stdout).strip())
        wait_until(self._answers, 20, "the sound server to answer pactl info", interval=0.1)

    def _service_env(self):
        """The environment of PipeWire's services: the runtime folder and the
        bus, and nothing of a desktop's own sound set-up or settings."""
        env = {k: v for k, v in self.env.items()
               if not k.startswith(("PIPEWIRE_", "PULSE_")) and k not in ("XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                                                           "XDG_DATA_HOME")}
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.runtime, "bus")
        return env

    def _start_child(self, command):
        with open(os.path.join(self.runtime, command[0] + ".log"), "ab") as log:
            return subprocess.Popen(command, env=self._service_env(), stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=log, preexec_fn=_end_with_parent)

    def _start_pipewire(self):
        try:
            if self.bus is None:
                bus = os.path.join(self.runtime, "bus")
                self.bus = self._start_child(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + bus])
                wait_until(lambda: os.path.exists(bus), 20, "the session bus", interval=0.01)
            for service in PIPEWIRE_SERVICES:
                self.services.append(self._start_child([service]))
                if service == "pipewire":
                    wait_until(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), 20,
                               "PipeWire's socket", interval=0.01)
            # No client before the service's socket is there: a client makes
            # the socket's folder too, and a service that meets it half made
            # gives up.
            wait_until(lambda: os.path.exists(os.path.join(self.runtime, "pulse", "native")), 20,
                       "the socket of PipeWire's PulseAudio service", interval=0.01)
            wait_until(self._answers, 20, "PipeWire's PulseAudio service to answer pactl info", interval=0.05)
            self._pactl("load-module", "module-null-sink", "sink_name=" + SINK)
            # The session manager makes the only sink the default, where the
            # game's streams go; until it has, nothing would be heard.
            wait_until(lambda: self._pactl("get-default-sink").strip() == SINK, 20,
                       "the session manager to make the null sink the default", interval=0.05)
        except Exception as error:
            raise PulseError("PipeWire did not start: %s%s" % (error, self._service_logs()))

    def _service_logs(self):
        text = ""
        for name in sorted(os.listdir(self.runtime)):
            if name.endswith(".log"):
                with open(os.path.join(self.runtime, name), errors="replace") as log:
                    text += "\n%s:\n%s" % (name, log.read()[-2000:])
        return text

    def _pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True, timeout=10).stdout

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
        listing = self._pactl("list", "sink-inputs")
        inputs = []
        for block in listing.split("Sink Input #")[1:]:
            inputs.append(dict(re.findall(r'^\s*([a-z._]+) = "(.*)"$', block, re.M)))
        return inputs

    def clients(self):
        """The application names of the clients connected now."""
        listing = self._pactl("list", "clients")
        return re.findall(r'^\s*application.name = "(.*)"$', listing, re.M)

    def stream_nodes(self):
        """Each playback stream's properties as PipeWire itself lists them
        (pw-dump); none on PulseAudio."""
        if self.kind != "pipewire":
            return []
        dump = subprocess.run(["pw-dump"], env=self.env, capture_output=True, text=True, timeout=10).stdout
        try:
            objects = json.loads(dump or "[]")
        except ValueError:
            return []
        return [o["info"]["props"] for o in objects
                if o.get("type") == "PipeWire:Interface:Node"
                and (o.get("info") or {}).get("props", {}).get("media.class") == "Stream/Output/Audio"]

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
            if self.bus:
                terminate(self.bus, timeout=5)
                self.bus = None
            shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def _stop_helpers(self):
        for helper in self.helpers:
            terminate(helper, timeout=5)
        self.helpers = []

    def _stop_server(self):
        if self.kind == "pipewire":
            # The PulseAudio service first, so that clients lose the server
            # at once, as when a desktop's sound services go down.
            for service in reversed(self.services):
                terminate(service, timeout=5)
            self.services = []
            return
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
