"""What the end-to-end scripts share besides the X server (xvfb.py): failing
with a message, and a program folder of a test's own.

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

PROGRAM_NAME = "mirvala"
SETTINGS_NAME = "ZVRK.ini"


def fail(message):
    """Ends the script as failed, naming what went wrong."""
    print("FAIL: " + message, flush=True)
    sys.exit(1)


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


def start_program(folder, env, **popen):
    """The program in its folder, its output piped and merged unless the
    caller says otherwise."""
    popen.setdefault("stdout", subprocess.PIPE)
    popen.setdefault("stderr", subprocess.STDOUT)
    return subprocess.Popen([os.path.join(folder, PROGRAM_NAME)], cwd=folder, env=env, **popen)
