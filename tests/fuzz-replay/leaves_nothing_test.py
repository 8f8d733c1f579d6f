#!/usr/bin/env python3
"""A replay leaves the temporary folder as it found it: the scratch files the
fuzz entries write through real paths go when it ends.

usage: leaves_nothing_test.py REPLAY INPUT..."""

import os
import subprocess
import sys
import tempfile


def main():
    with tempfile.TemporaryDirectory(prefix="mirvala-replay-test-") as temporary:
        env = dict(os.environ, TMPDIR=temporary, QT_QPA_PLATFORM="offscreen")
        result = subprocess.run(sys.argv[1:], env=env, capture_output=True, text=True)
        left = sorted(os.listdir(temporary))
    if result.returncode != 0:
        print("FAIL: the replay ended with status %d:\n%s" % (result.returncode, result.stdout + result.stderr))
        sys.exit(1)
    if left:
        print("FAIL: the replay left %s in the temporary folder" % left)
        sys.exit(1)
    print("the temporary folder is as it was after %d inputs" % (len(sys.argv) - 2))
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
