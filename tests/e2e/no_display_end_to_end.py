#!/usr/bin/env python3
"""The real program started where Qt can open no display: no DISPLAY and no
Wayland socket, a stale DISPLAY, an X server killed before the start, a
Wayland session whose compositor is gone. Each time the game says so in one
sentence of its own, in Czech on a Czech or Slovak locale and in English
otherwise, the same sentence `make run` says before it builds
(scripts/check-display), and ends with status 1: no abort, no hint about
missing libraries. Any other fatal start (a platform plugin that does not
exist) keeps Qt's own words.

usage: no_display_end_to_end.py PROGRAM"""

import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import run_cases  # noqa: E402
from sanitised import program_env  # noqa: E402
from xvfb import XServer  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CHECK_DISPLAY = os.path.join(SOURCE, "scripts", "check-display")
CZECH_START = "Mirvala nemůže otevřít své okno"
ENGLISH_START = "Mirvala cannot open its window"
# A display number no test server takes (they count up from 0).
STALE_DISPLAY = ":64999"


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def clean_env(runtime, **variables):
    """What a terminal without a graphical session has, and the case's variables."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime, "XDG_RUNTIME_DIR": runtime}
    env.update(program_env(os.environ))
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ and name not in env:
            env[name] = os.environ[name]
    env.update(variables)
    return env


def start(program, env, folder):
    return subprocess.run([program], env=env, cwd=folder, capture_output=True, text=True, timeout=60,
                          preexec_fn=no_core_dump)


def said_once(result, sentence_start):
    lines = [line for line in result.stderr.splitlines() if line.strip()]
    if result.returncode != 1:
        return "status %d, not 1; said %r" % (result.returncode, result.stderr)
    if len(lines) != 1 or not lines[0].startswith(sentence_start):
        return "said %r, not one sentence starting %r" % (result.stderr, sentence_start)
    return None


def qt_own_words(result, plugin):
    if result.returncode in (0, 1):
        return "status %d for a missing platform plugin" % result.returncode
    if plugin not in result.stderr or CZECH_START in result.stderr or ENGLISH_START in result.stderr:
        return "a missing platform plugin was told as %r" % result.stderr
    return None


def run_case(program, case):
    """sentence_start None: not a display's fault, Qt's words stand."""
    _, variables, sentence_start, server = case
    with tempfile.TemporaryDirectory(prefix="mirvala-e2e-no-display-") as folder:
        os.chmod(folder, 0o700)
        if server == "killed":
            with XServer() as x:
                x.kill()
                variables = dict(variables, DISPLAY=x.env["DISPLAY"])
                result = start(program, clean_env(folder, **variables), folder)
        else:
            result = start(program, clean_env(folder, **variables), folder)
        if sentence_start is None:
            return qt_own_words(result, variables["QT_QPA_PLATFORM"])
        problem = said_once(result, sentence_start)
        if problem:
            return problem
        if "DISPLAY" not in variables and "WAYLAND_DISPLAY" not in variables:
            # make run says the same before it builds.
            before_build = subprocess.run([CHECK_DISPLAY], env=clean_env(folder, **variables),
                                          capture_output=True, text=True)
            if before_build.returncode != 1 or before_build.stderr != result.stderr:
                return "make run's check said %r (status %d), the game %r" % (
                    before_build.stderr, before_build.returncode, result.stderr)
            build = os.path.join(folder, "build")
            made = subprocess.run(["make", "--no-print-directory", "-C", SOURCE, "run", "BUILD=" + build],
                                  env=clean_env(folder, **variables), capture_output=True, text=True)
            if made.returncode == 0 or result.stderr not in made.stderr or os.path.exists(build):
                return "make run said %r (status %d)%s" % (made.stderr, made.returncode,
                                                         ", and built" if os.path.exists(build) else "")
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    cases = [
        ("no DISPLAY, no WAYLAND_DISPLAY, C locale", {"LANG": "C.UTF-8"}, ENGLISH_START, None),
        ("no DISPLAY, no WAYLAND_DISPLAY, Czech locale", {"LANG": "cs_CZ.UTF-8"}, CZECH_START, None),
        ("no variable, Slovak LC_ALL over an English LANG", {"LC_ALL": "sk_SK.UTF-8", "LANG": "en_US.UTF-8"},
         CZECH_START, None),
        ("no variable, German locale", {"LANG": "de_DE.UTF-8"}, ENGLISH_START, None),
        ("a stale DISPLAY", {"DISPLAY": STALE_DISPLAY, "LANG": "cs_CZ.UTF-8"}, CZECH_START, None),
        ("an X server killed before the start", {"LANG": "en_GB.UTF-8"}, ENGLISH_START, "killed"),
        ("a Wayland session without its compositor",
         {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "mirvala-no-compositor", "LANG": "sk_SK.UTF-8"},
         CZECH_START, None),
        ("Qt's Wayland plugin alone, no compositor",
         {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "mirvala-no-compositor", "LANG": "C.UTF-8"},
         ENGLISH_START, None),
        ("a platform plugin that does not exist", {"QT_QPA_PLATFORM": "mirvala-no-such-plugin"}, None, None),
    ]
    run_cases(cases, lambda case: run_case(program, case), "as expected")


if __name__ == "__main__":
    main()
