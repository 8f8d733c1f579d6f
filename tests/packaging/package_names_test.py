#!/usr/bin/env python3
"""Every package the lists of scripts/packages/ name for this release is a real
package of it, one with a version of its own: a name that is only virtual here
(another package provides it) is never reported installed, and the set-up
script would install it anew at every command. Reads the lists as the set-up
script does (install-deps --list) and apt's package lists of this machine.

usage: package_names_test.py SOURCE_DIR"""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, finish  # noqa: E402

SKIPPED = 77


def listed(source, group):
    out = subprocess.run([os.path.join(source, "scripts", "install-deps"), "--list", group],
                         check=True, capture_output=True, text=True).stdout
    return out.split()


def versions(names):
    """Package name -> the candidate's version, for those apt knows as real packages."""
    out = subprocess.run(["apt-cache", "show", "--no-all-versions", *names],
                         capture_output=True, text=True).stdout
    found = {}
    for record in out.split("\n\n"):
        fields = dict(line.split(": ", 1) for line in record.splitlines() if ": " in line and line[0] != " ")
        if "Package" in fields and "Version" in fields:
            found[fields["Package"]] = fields["Version"]
    return found


def main():
    source = sys.argv[1]
    if not glob.glob("/var/lib/apt/lists/*_Packages*"):
        print("SKIP: apt has no package lists here (apt-get update makes them)")
        sys.exit(SKIPPED)
    groups = sorted(os.path.basename(p)[:-4] for p in glob.glob(os.path.join(source, "scripts", "packages", "*.txt")))
    release = subprocess.run(["sh", "-c", ". /etc/os-release && echo $VERSION_CODENAME"],
                             check=True, capture_output=True, text=True).stdout.strip()
    total = 0
    for group in groups:
        names = listed(source, group)
        check(names, "%s.txt lists no package for %s" % (group, release))
        found = versions(names)
        for name in names:
            check(name in found, "%s.txt: %s is no real package of %s (virtual or unknown)" % (group, name, release))
        total += len(names)
    print("%d names in %d lists asked of apt on %s" % (total, len(groups), release), flush=True)
    finish()


if __name__ == "__main__":
    main()
