#!/usr/bin/env python3
"""scripts/install-deps against stand-ins for apt-get, dpkg-query and sudo, so
that nothing is installed: what it tells a user who cannot become root, how it
runs apt-get through sudo, and the sound servers' user units, which their
packages enable for every user and which the script disables again where its
install enabled them, leaving each unit link as it found it. The unit cases
run in a private mount namespace over folders of their own (root only).

usage: install_deps_test.py SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
from checks import check, finish  # noqa: E402

NOBODY = 65534
NEEDS_ROOT = "needs root: run the command as root, or install sudo and give yourself its rights"

# Nothing is installed; every call is logged with the DEBIAN_FRONTEND it saw.
FAKE_DPKG_QUERY = "#!/bin/sh\nexit 1\n"
FAKE_APT_GET = """#!/bin/sh
echo "frontend=${DEBIAN_FRONTEND:-unset} $*" >> "$FAKE_LOG"
case " $* " in
  *" install "*)
    # What the sound servers' packages do: enable their user units for everyone.
    for unit in $FAKE_ENABLES; do
      case $unit in
        *.socket) target=sockets.target ;;
        wireplumber.service) target=pipewire.service ;;
        *) target=default.target ;;
      esac
      mkdir -p "/etc/systemd/user/$target.wants"
      ln -sf "/usr/lib/systemd/user/$unit" "/etc/systemd/user/$target.wants/$unit"
    done ;;
esac
"""
# sudo as a user with its rights sees it: a clean environment, then the command.
FAKE_SUDO_ALLOWS = """#!/bin/sh
echo "sudo $*" >> "$FAKE_LOG"
[ "$1" = -v ] && exit 0
exec env -i PATH="$PATH" FAKE_LOG="$FAKE_LOG" FAKE_ENABLES="$FAKE_ENABLES" "$@"
"""
FAKE_SUDO_REFUSES = """#!/bin/sh
echo "sudo $*" >> "$FAKE_LOG"
echo "Sorry, user nobody may not run sudo on this host." >&2
exit 1
"""
SOUND_UNITS = ["pulseaudio.service", "pulseaudio.socket", "pipewire-pulse.service", "pipewire-pulse.socket",
               "pipewire.service", "pipewire.socket", "wireplumber.service", "filter-chain.service"]


def write_tool(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, 0o755)


def tool_folder(work, sudo, systemctl=True):
    """A PATH of the fakes and the few real tools the script uses, sudo only if given."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    for tool in ["bash", "sh", "env", "sed", "sort", "grep", "find", "id", "dirname", "cat", "mkdir", "ln"] + (
            ["systemctl"] if systemctl else []):
        real = shutil.which(tool)
        if real:
            os.symlink(real, os.path.join(folder, tool))
    write_tool(folder, "dpkg-query", FAKE_DPKG_QUERY)
    write_tool(folder, "apt-get", FAKE_APT_GET)
    if sudo:
        write_tool(folder, "sudo", sudo)
    return folder


def run_script(source, work, path, as_nobody, enables="", namespace=None):
    log = os.path.join(work, "log")
    env = {"PATH": path, "FAKE_LOG": log, "FAKE_ENABLES": enables, "LANG": "C.UTF-8"}
    # A copy with its lists, which another user can read wherever the source lies.
    copy = os.path.join(work, "scripts")
    os.makedirs(copy)
    shutil.copy(os.path.join(source, "scripts", "install-deps"), copy)
    shutil.copytree(os.path.join(source, "scripts", "packages"), os.path.join(copy, "packages"))
    command = [os.path.join(copy, "install-deps"), "test"]
    if namespace:
        command = namespace + command
    if as_nobody and os.geteuid() == 0:
        command = [shutil.which("setpriv"), "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + command
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    calls = open(log, encoding="utf-8").read().splitlines() if os.path.exists(log) else []
    return result, calls


def user_without_root(source):
    """No sudo, or a sudo that refuses: one sentence, and apt-get is never run."""
    for name, sudo in [("no sudo", None), ("sudo refuses", FAKE_SUDO_REFUSES)]:
        with tempfile.TemporaryDirectory() as work:
            os.chmod(work, 0o777)
            result, calls = run_script(source, work, tool_folder(work, sudo), as_nobody=True)
            check(result.returncode == 1, "%s: status %d, not 1" % (name, result.returncode))
            check(NEEDS_ROOT in result.stderr, "%s: said %r" % (name, result.stderr))
            check("command not found" not in result.stderr, "%s: said %r" % (name, result.stderr))
            check(not any("apt-get" in c or "frontend=" in c for c in calls), "%s: ran %s" % (name, calls))


def through_sudo(source):
    """sudo clears the environment: apt-get still runs without questions."""
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o777)
        result, calls = run_script(source, work, tool_folder(work, FAKE_SUDO_ALLOWS), as_nobody=True)
        check(result.returncode == 0, "through sudo: status %d: %s" % (result.returncode, result.stderr))
        apt_calls = [c for c in calls if c.startswith("frontend=")]
        check(len(apt_calls) == 2, "through sudo: apt-get ran %s" % apt_calls)
        check(all(c.startswith("frontend=noninteractive ") for c in apt_calls),
              "through sudo: apt-get ran with %s" % apt_calls)
        check(calls and calls[0] == "sudo -v", "through sudo: the first call was %s" % calls[:1])


def unit_links(folder):
    links = set()
    for wants in os.listdir(folder):
        if not os.path.isdir(os.path.join(folder, wants)):
            continue
        for name in os.listdir(os.path.join(folder, wants)):
            links.add("%s/%s -> %s" % (wants, name, os.readlink(os.path.join(folder, wants, name))))
    return links


def wanted_by(unit):
    if unit.endswith(".socket"):
        return "sockets.target"
    return "pipewire.service" if unit == "wireplumber.service" else "default.target"


def enable(folder, unit):
    target = wanted_by(unit) + ".wants"
    os.makedirs(os.path.join(folder, target), exist_ok=True)
    os.symlink("/usr/lib/systemd/user/" + unit, os.path.join(folder, target, unit))


def sound_units_as_found(source):
    """Each case: the units enabled before (beside an unrelated one); the
    install enables all four sound units; afterwards the links are as before."""
    if os.geteuid() != 0:
        print("the unit cases need root (a mount namespace): left out", flush=True)
        return
    if subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True).returncode:
        # In a chroot, whose / is no mount point, there is no private namespace to be had.
        print("no private mount namespace here (a chroot?): the unit cases are left out", flush=True)
        return
    cases = [
        ("no sound unit enabled", []),
        ("a PipeWire desktop", ["pipewire-pulse.service", "pipewire-pulse.socket", "pipewire.service",
                                "pipewire.socket", "wireplumber.service"]),
        ("every unit enabled already", SOUND_UNITS),
        ("a PulseAudio desktop", ["pulseaudio.service", "pulseaudio.socket"]),
    ]
    cases = [(name + with_, before, systemctl) for name, before in cases
             for with_, systemctl in ((", systemctl", True), (", no systemctl", False))]
    for name, before, systemctl in cases:
        if systemctl and not shutil.which("systemctl"):
            continue
        with tempfile.TemporaryDirectory() as work:
            etc, lib = os.path.join(work, "etc-user"), os.path.join(work, "lib-user")
            os.makedirs(etc)
            os.makedirs(lib)
            for unit in SOUND_UNITS + ["gpg-agent.socket"]:
                with open(os.path.join(lib, unit), "w", encoding="utf-8") as f:
                    f.write("[Unit]\nDescription=%s\n[Service]\nExecStart=/bin/true\n[Install]\nWantedBy=%s\n"
                            % (unit, wanted_by(unit)))
            for unit in before + ["gpg-agent.socket"]:
                enable(etc, unit)
            links_before = unit_links(etc)
            namespace = [shutil.which("unshare"), "--mount", "--propagation", "private", "/bin/sh", "-c",
                         '/bin/mount --bind "$1" /etc/systemd/user && /bin/mount --bind "$2" /usr/lib/systemd/user'
                         ' && shift 2 && exec "$@"', "sh", etc, lib]
            result, calls = run_script(source, work, tool_folder(work, None, systemctl), as_nobody=False,
                                       enables=" ".join(SOUND_UNITS), namespace=namespace)
            check(result.returncode == 0, "%s: status %d: %s" % (name, result.returncode, result.stderr))
            check(any(" install " in c for c in calls), "%s: nothing was installed: %s" % (name, calls))
            links_after = unit_links(etc)
            check(links_after == links_before, "%s: unit links before %s, after %s"
                  % (name, sorted(links_before), sorted(links_after)))
            said = [line for line in result.stdout.splitlines() if "disabled again" in line]
            disabled = set(SOUND_UNITS) - set(before)
            check(len(said) == (1 if disabled else 0)
                  and (not disabled or set(said[0].split()) & set(SOUND_UNITS) == disabled),
                  "%s: did not say it disabled %s: %r" % (name, sorted(disabled), result.stdout))


def main():
    source = os.path.abspath(sys.argv[1])
    user_without_root(source)
    through_sudo(source)
    if not (os.path.isdir("/etc/systemd/user") and os.path.isdir("/usr/lib/systemd/user")):
        print("no /etc/systemd/user or /usr/lib/systemd/user here: the unit cases are left out", flush=True)
    else:
        sound_units_as_found(source)
    finish()


if __name__ == "__main__":
    main()
