#!/usr/bin/env python3
"""debian/copyright against the tables the embedded pictures and sounds come
from: it is what scripts/write-copyright writes from them, every picture and
sound in resources/ has a paragraph of its own, and each picture's author and
licence there are those its row in CREDITS.md gives.

usage: copyright_test.py SOURCE_DIR"""

import fnmatch
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, finish  # noqa: E402
from control_fields import paragraphs  # noqa: E402


def governing(files_paragraphs, path):
    """The paragraph that applies to path: the last one whose patterns match it."""
    found = None
    for fields in files_paragraphs:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in fields["Files"].split()):
            found = fields
    return found


def credited_pictures(source):
    """Author and licence of each picture as CREDITS.md's table gives them."""
    rows = {}
    with open(os.path.join(source, "CREDITS.md"), encoding="utf-8") as f:
        for line in f:
            if re.match(r"^\| ZVRK\d{4} \|", line):
                cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
                rows[cells[0]] = (cells[4], cells[5])
    return rows


def main():
    source = sys.argv[1]
    result = subprocess.run([sys.executable, os.path.join(source, "scripts", "write-copyright"), "--check"],
                            capture_output=True, text=True)
    check(result.returncode == 0, "scripts/write-copyright --check: %s" % result.stderr.strip())
    print("debian/copyright is what scripts/write-copyright writes from the tables", flush=True)

    all_paragraphs = paragraphs(os.path.join(source, "debian", "copyright"))
    check("Format" in all_paragraphs[0], "the first paragraph has no Format field")
    files_paragraphs = [fields for fields in all_paragraphs if "Files" in fields]
    credits = credited_pictures(source)
    pictures = sorted(os.listdir(os.path.join(source, "resources", "pictures")))
    sounds = sorted(os.listdir(os.path.join(source, "resources", "sounds")))
    check(len(pictures) == 60 and len(credits) == 60,
          "%d pictures in resources/, %d rows in CREDITS.md" % (len(pictures), len(credits)))
    for folder, names in (("pictures", pictures), ("sounds", sounds)):
        for name in names:
            path = "resources/%s/%s" % (folder, name)
            fields = governing(files_paragraphs, path)
            check(fields is not None and fields["Files"] == path, "%s has no paragraph of its own" % path)
            if fields is None or folder != "pictures":
                continue
            author, licence = credits.get(name, (None, None))
            check(fields["Copyright"] == author,
                  "%s: Copyright %r, CREDITS.md %r" % (name, fields["Copyright"], author))
            licence = (licence or "").split(" (")[0]
            check(fields["License"] == licence.replace("public domain", "public-domain"),
                  "%s: License %r, CREDITS.md %r" % (name, fields["License"], licence))
    print("%d pictures and %d sounds each with a paragraph; the pictures' authors and licences are "
          "CREDITS.md's" % (len(pictures), len(sounds)), flush=True)

    standalone = {fields["License"].split("\n")[0] for fields in all_paragraphs if set(fields) == {"License"}}
    used = {fields["License"].split("\n")[0] for fields in files_paragraphs}
    check(used <= standalone, "licences without a paragraph of their own: %s" % sorted(used - standalone))

    finish()


if __name__ == "__main__":
    main()
