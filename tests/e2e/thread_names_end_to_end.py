#!/usr/bin/env python3
"""The running game keeps its process name: with the sound output loaded, on a
private PulseAudio server and without any server, the main thread is still
called "mirvala" (so `pgrep -x mirvala` and a system monitor find the game),
and exactly one other thread, the sound client's loop, is "mirvala-sound"."""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, make_program_folder, run_cases, start_program  # noqa: E402
from xvfb import XServer, stop_and_report, wait_until  # noqa: E402
from pulse import PulseServer, without_pulse_settings  # noqa: E402

SOUND_THREAD = "mirvala-sound"


def thread_names(pid):
    """Each thread's id and name, as /proc/<pid>/task/*/comm gives them."""
    names = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as comm:
                names[int(tid)] = comm.read().rstrip("\n")
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return names


def check_names(program, module, env_for, x):
    """What is wrong with the thread names of the running game, or None."""
    folder = make_program_folder(program, "mirvala-threads-e2e-", beside=[os.path.basename(module)],
                                 settings="[Options]\nSound=1\nLanguage=0\n")
    app = None
    try:
        app = start_program(folder, env_for(x))
        x.wait_for_window("^Mirvala - ")
        # The sound output is opened once the first frame is shown; its loop
        # thread is named from inside itself.
        names = wait_until(lambda: (lambda n: n if SOUND_THREAD in n.values() else None)(thread_names(app.pid)),
                           20, "a thread named %s" % SOUND_THREAD)
        with open("/proc/%d/maps" % app.pid) as maps:
            if "mirvala-sound.so" not in maps.read():
                return "the sound module is not loaded"
        main_name = names.get(app.pid)
        with open("/proc/%d/comm" % app.pid) as comm:
            process_name = comm.read().rstrip("\n")
        carriers = sorted(tid for tid, name in names.items() if name == SOUND_THREAD)
        if main_name != "mirvala" or process_name != "mirvala":
            return "the main thread is called %r (/proc/PID/comm %r); threads: %r" % (main_name, process_name, names)
        if len(carriers) != 1 or carriers[0] == app.pid:
            return "%s is carried by %r, not by one thread besides the main one; threads: %r" % (
                SOUND_THREAD, carriers, names)
        print("main thread %r, %s on thread %d of %d" % (main_name, SOUND_THREAD, carriers[0], len(names)),
              flush=True)
        return None
    finally:
        if app:
            stop_and_report(app)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1])
    module = os.path.join(os.path.dirname(program), "mirvala-sound.so")
    if not os.path.isfile(module):
        fail("no sound module beside the program: " + module)

    def with_server(x):
        with PulseServer() as pulse:
            return check_names(program, module, lambda server: pulse.client_env(server.env), x)

    def without_server(x):
        # Xvfb's own runtime folder is empty: no server socket to find there.
        return check_names(program, module, lambda server: dict(without_pulse_settings(server.env),
                                                                 HOME=server.runtime), x)

    def run(case):
        with XServer() as x:
            return case[1](x)

    run_cases([("a sound server", with_server), ("no sound server", without_server)], run,
              "the main thread keeps the game's name")


if __name__ == "__main__":
    main()
