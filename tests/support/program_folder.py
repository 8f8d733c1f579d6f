"""What the end-to-end scripts share besides the X server (xvfb.py): failing
with a message, a table of cases, and a program folder of a test's own.

The program reads everything beside itself (settings, pictures, modules, help),
so each test copies it into a new temporary folder, adds what the case needs
and starts it from there; the folder goes when the case ends.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from xvfb import XError

PROGRAM_NAME = "mirvala"
SETTINGS_NAME = "ZVRK.ini"


def fail(message):
    """Ends the script as failed, naming what went wrong."""
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run_scenario(scenario):
    """Runs a script's one scenario, scenario(), which ends the script through
    fail() when something goes wrong (an XError fails it too); prints the
    count when it passes."""
    try:
        scenario()
    except XError as error:
        fail(str(error))
    print("1 passed, 0 failed")


def run_cases(cases, run, passed_note):
    """Runs every case, a tuple with its name first, through run(case), which
    returns what went wrong or None (an XError counts as what went wrong);
    prints each verdict, then ends the script with the count."""
    failed = 0
    for case in cases:
        try:
            problem = run(case)
        except XError as error:
            problem = str(error)
        if problem:
            failed += 1
            print("FAIL: %s: %s" % (case[0], problem), flush=True)
        else:
            print("ok: %s: %s" % (case[0], passed_note), flush=True)
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    sys.exit(1 if failed else 0)


def make_program_folder(program, prefix, settings=None, beside=()):
    """A new folder holding a copy of the program, the named files and
    folders that lie beside it in its own folder, and a settings file with
    the given text when there is one. The caller removes it."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        shutil.copy(program, os.path.join(folder, PROGRAM_NAME))
        for name in beside:
            source = os.path.join(os.path.dirname(program), name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(folder, name))
            else:
                shutil.copy(source, folder)
        if settings is not None:
            write_settings(folder, settings)
    except BaseException:
        shutil.rmtree(folder, ignore_errors=True)
        raise
    return folder


@contextlib.contextmanager
def program_folder(program, prefix, settings=None, beside=()):
    """make_program_folder for the length of a with block."""
    folder = make_program_folder(program, prefix, settings, beside)
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def settings_path(folder):
    return os.path.join(folder, SETTINGS_NAME)


def write_settings(folder, text, encoding=None):
    with open(settings_path(folder), "w", encoding=encoding) as f:
        f.write(text)


def read_settings(folder, encoding=None):
    with open(settings_path(folder), encoding=encoding) as f:
        return f.read()


def start_program(folder, env, arguments=(), **popen):
    """The program in its folder, with the given command-line arguments (the
    program ignores them), its output piped and merged unless the caller says
    otherwise."""
    popen.setdefault("stdout", subprocess.PIPE)
    popen.setdefault("stderr", subprocess.STDOUT)
    return subprocess.Popen([os.path.join(folder, PROGRAM_NAME), *arguments], cwd=folder, env=env, **popen)
