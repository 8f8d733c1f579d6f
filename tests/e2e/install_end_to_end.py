#!/usr/bin/env python3
"""The installed program: `cmake --install` into a temporary prefix, laid out as
the build was configured (bin/ and share/mirvala/, or games/ and
share/games/mirvala/ as Debian's package has it), started with temporary HOME,
XDG_CONFIG_HOME and XDG_DATA_HOME, finds its help in the prefix's data folder,
ends through Game > Exit > Yes (English, from the prefix's module, on a locale
every system has), writes ZVRK.ini into the configuration folder and nothing
into the prefix; then the same install run by an account with no home at all
(its modules and help still come from the prefix); then scripts/uninstall
(make uninstall) removes every file and the program's own folders from it,
naming the shared ones it leaves. The build's own install manifest (of a
`make install`) is kept as it was.

usage: install_end_to_end.py CMAKE BUILD_DIR"""

import json
import os
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, run_scenario  # noqa: E402
from xvfb import XError, XServer, stop_and_report  # noqa: E402

APP_ID = "io.github.mirvala_game.mirvala"


def listing(root):
    """Every entry under root with its kind, size and modification time."""
    entries = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            entries[os.path.relpath(path, root)] = (st.st_mode, st.st_size, st.st_mtime_ns)
    return entries


def configured_folders(build):
    """The install's folders relative to the prefix, as the build was configured
    (tests/e2e/CMakeLists.txt writes them down)."""
    with open(os.path.join(build, "tests", "e2e", "install_layout.json"), encoding="utf-8") as f:
        return json.load(f)


def exec_line(prefix, share):
    """The command of the installed desktop entry's Exec key."""
    with open(os.path.join(prefix, share, "applications", APP_ID + ".desktop"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("Exec="):
                return shlex.split(line[len("Exec="):].strip())
    fail("the desktop entry has no Exec line")


def main():
    cmake, build = sys.argv[1], os.path.abspath(sys.argv[2])
    root = tempfile.mkdtemp(prefix="mirvala-e2e-install-")
    # cmake --install writes its manifest into the build folder: the one of a
    # player's install (`sudo cmake --install build`, and so root's), which
    # `make uninstall` reads, is moved aside meanwhile and back afterwards.
    manifest = os.path.join(build, "install_manifest.txt")
    kept = manifest + ".kept-by-test"
    if os.path.exists(kept):  # a run that was killed before it put it back
        os.replace(kept, manifest)
    if os.path.exists(manifest):
        os.replace(manifest, kept)
    def scenario():
        prefix = os.path.join(root, "prefix")
        folders = configured_folders(build)
        program_dir, data_dir = folders["program"], folders["data"]
        sound_dir, share = folders["sound_module"], folders["share"]
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        for expected in [program_dir + "/mirvala", data_dir + "/mirvala.ENU", data_dir + "/mirvala.DEU",
                         data_dir + "/Help/ZVRKCSY.hlp", share + "/applications/%s.desktop" % APP_ID,
                         share + "/metainfo/%s.metainfo.xml" % APP_ID,
                         share + "/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
                         share + "/icons/hicolor/48x48/apps/%s.png" % APP_ID,
                         folders["manual"] + "/man6/mirvala.6",
                         share + "/doc/mirvala/LICENSE", share + "/doc/mirvala/CREDITS.md"]:
            if not os.path.isfile(os.path.join(prefix, expected)):
                fail("the install has no " + expected)
        sound_path = os.path.join(prefix, sound_dir)
        modules = [name for name in os.listdir(sound_path)
                   if name.endswith(".so")] if os.path.isdir(sound_path) else []
        if not modules:
            fail("the install has no sound module in %s/" % sound_dir)
        print("installed as %s, %s, %s: program, modules, help, desktop entry, icons, metainfo, manual, notices"
              % (program_dir, data_dir, sound_dir), flush=True)

        home = os.path.join(root, "home")
        config = os.path.join(root, "config")
        data = os.path.join(root, "data")
        os.makedirs(home)
        before = listing(prefix)
        with XServer() as x:
            # The locale every system has (C.UTF-8): a first start without
            # settings therefore shows the English module, read from the prefix.
            env = dict(x.env, HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data, LANG="C.UTF-8")
            env.pop("LC_ALL", None)
            # Started as the desktop starts it: the installed entry's Exec line,
            # its program found on PATH.
            env["PATH"] = os.path.join(prefix, program_dir) + os.pathsep + env.get("PATH", "")
            app = subprocess.Popen(exec_line(prefix, share), cwd=home, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            try:
                window = x.wait_for_window("^Mirvala - ")
                icon = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], env=x.env, check=True,
                                      capture_output=True, text=True).stdout
                for size in (16, 32, 48, 64):
                    if "Icon (%d x %d)" % (size, size) not in icon:
                        fail("the window has no %d-pixel icon: %r" % (size, icon[:200]))
                # Larger sizes come from the installed theme, never through the X server at start.
                for size in (128, 256):
                    if "Icon (%d x %d)" % (size, size) in icon:
                        fail("the window carries a %d-pixel icon" % size)
                print("the window carries the program's icon", flush=True)
                x.focus(window)
                x.xdotool("key", "F1")
                help_window = x.wait_for_window("^Mirvala.*[Hh]elp")
                print("F1: the English help page from %s/Help is open" % data_dir, flush=True)
                x.xdotool("windowclose", help_window)
                x.wait_for_no_window("^Mirvala.*[Hh]elp")
                # Game > Exit > Yes, the English menu's way out.
                x.open_menu(window, "g")
                x.xdotool("key", "x")
                question = x.wait_for_window("^Warning$")
                x.focus(question)
                x.xdotool("key", "Return")
                try:
                    status = app.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    fail("Game > Exit > Yes did not end the program")
                if status != 0:
                    fail("the program ended with status %d" % status)
                print("Game > Exit > Yes ended the installed program", flush=True)
            finally:
                stop_and_report(app)

        settings = os.path.join(config, "mirvala", "ZVRK.ini")
        if not os.path.isfile(settings):
            fail("no ZVRK.ini in the configuration folder; found %s" % sorted(listing(root)))
        with open(settings) as f:
            written = f.read()
        if "[Options]" not in written or "Language=1" not in written:
            fail("ZVRK.ini in the configuration folder is %r" % written)
        print("ZVRK.ini written to $XDG_CONFIG_HOME/mirvala/", flush=True)

        after = listing(prefix)
        if after != before:
            changed = sorted(set(after.items()) ^ set(before.items()))
            fail("the program changed the prefix: %s" % changed)
        print("nothing written into the prefix", flush=True)
        no_home(prefix, program_dir, data_dir)

        uninstall = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "uninstall")
        result = subprocess.run([uninstall, os.path.join(build, "install_manifest.txt")],
                                capture_output=True, text=True)
        if result.returncode != 0:
            fail("uninstall ended with status %d: %s" % (result.returncode, result.stderr))
        left = listing(prefix)
        files = sorted(p for p, (mode, _, _) in left.items() if not stat.S_ISDIR(mode))
        own = sorted(p for p in left if "mirvala" in p.split(os.sep))
        if files or own:
            fail("uninstall left the files %s and the program's folders %s" % (files, own))
        if os.path.join(prefix, share, "applications") not in result.stdout:
            fail("uninstall did not name the shared folders it left: %r" % result.stdout)
        print("uninstall removed every file and the program's folders", flush=True)

    def no_home(prefix, program_dir, data_dir):
        """An account with no home: HOME unset, no XDG folders and no entry in
        the password database (a uid nobody has). Only the player's files fall
        back beside the program; the English module and the help still come
        from the data folder, and the exit says why it could not write."""
        if os.getuid() != 0:
            print("no-home account skipped: needs the superuser to run as a uid without an account", flush=True)
            return
        uid = 54321
        try:
            import pwd
            pwd.getpwuid(uid)
            print("no-home account skipped: uid %d has an account here" % uid, flush=True)
            return
        except KeyError:
            pass
        os.chmod(root, 0o755)
        before = listing(prefix)
        with XServer() as x:
            env = {key: value for key, value in x.env.items() if key not in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR")}
            env["LANG"] = "C.UTF-8"
            env.pop("LC_ALL", None)
            program = os.path.join(prefix, program_dir, "mirvala")
            app = subprocess.Popen(["setpriv", "--reuid=%d" % uid, "--regid=%d" % uid, "--clear-groups", program],
                                   cwd="/", env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            try:
                window = x.wait_for_window("^Mirvala - ")
                x.focus(window)
                x.xdotool("key", "F1")
                help_window = x.wait_for_window("^Mirvala.*[Hh]elp")
                print("no home: the English help from %s/Help is open" % data_dir, flush=True)
                x.xdotool("windowclose", help_window)
                x.wait_for_no_window("^Mirvala.*[Hh]elp")
                x.open_menu(window, "g")
                x.xdotool("key", "x")
                question = x.wait_for_window("^Warning$")
                print("no home: the English module from %s is in use" % data_dir, flush=True)
                x.focus(question)
                x.xdotool("key", "Return")
                # The program's folder is not the player's: the exit says so.
                box = x.wait_for_window("^Mirvala$")
                x.focus(box)
                x.xdotool("key", "Return")
                try:
                    status = app.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    fail("the program without a home did not end after its error box")
                if status != 0:
                    fail("the program without a home ended with status %d" % status)
                print("no home: the exit showed why it could not write beside the program", flush=True)
            finally:
                stop_and_report(app)
        if listing(prefix) != before:
            fail("the program without a home changed the prefix")

    try:
        run_scenario(scenario)
    finally:
        shutil.rmtree(root, ignore_errors=True)
        if os.path.exists(kept):
            os.replace(kept, manifest)
        elif os.path.exists(manifest):
            os.remove(manifest)


if __name__ == "__main__":
    main()
