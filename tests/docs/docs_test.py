#!/usr/bin/env python3
"""The README and the manual page against the program's own files.

Each check reads what the documents promise (a menu path, the frame of the
lit cell, what a minimal system lacks, what `make deb` packs, the command
line) and the file that decides it (a form definition, the board painter,
the Makefile, the main block), and fails naming the difference."""

import os
import re
import subprocess
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")


def read(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return f.read()


def form_values(relative):
    """Key=value lines of a form definition (the built-in file or a module)."""
    values = {}
    for line in read(relative).splitlines():
        key, sep, value = line.partition("=")
        if sep and not line.lstrip().startswith(";"):
            values.setdefault(key.strip(), value.strip())
    return values


def caption(values, key):
    """A caption as the menu shows it: without its access-key marks."""
    return values[key].replace("&&", "\0").replace("&", "").replace("\0", "&")


def man_text():
    """The manual page as a reader sees it: troff requests and fonts removed."""
    text = re.sub(r"\\f[BIRP]", "", read("man/mirvala.6"))
    text = re.sub(r"^\.(B|I|BR|RB|IR|RI|BI)\s+", "", text, flags=re.M)
    return text.replace('"', "").replace("\\-", "-")


def checks():
    problems = []
    readme, manual = read("README.md"), man_text()
    czech = form_values("resources/lang/Czech.ini")
    english = form_values("lang/mirvala.ENU")
    german = form_values("lang/mirvala.DEU")

    # German is reached from Czech through the English menu: the path both
    # documents give must be the menus' own captions, and the item must show.
    path = "%s > %s" % (caption(czech, "JazykM.title"), caption(czech, "AnglickyMn.text"))
    then = "%s > %s" % (caption(english, "JazykM.title"), caption(english, "NemeckyMn.text"))
    for name, text in (("README.md", readme), ("the manual page", manual)):
        flat = " ".join(text.split())
        if path not in flat or then not in flat:
            problems.append("%s does not give the way to German as %r, then %r" % (name, path, then))
    if czech.get("NemeckyMn.visible") != "false":
        problems.append("the built-in Czech menu shows the German item")
    for name, module in (("English", english), ("German", german)):
        if module.get("NemeckyMn.visible") != "true":
            problems.append("the %s module hides the German item the documents promise" % name)

    # The lit cell is drawn inside a sunken edge (the board tests check the pixels).
    if re.search(r"raised frame", readme) or not re.search(r"lit cell[^.]*sunken frame", readme):
        problems.append("README.md does not say the lit cell is in a sunken frame")

    # From nothing: the package lists, git and make (a minimal Debian lacks them), the clone of the
    # project's address (the metainfo's), into its folder, then make run.
    homepage = re.search(r'<url type="homepage">([^<]+)</url>',
                         read("desktop/io.github.mirvala_game.mirvala.metainfo.xml")).group(1)
    steps = ["sudo apt update", "sudo apt install git make", "git clone %s.git" % homepage, "cd mirvala", "make run"]
    lines = [line.strip().split("#")[0].strip() for line in readme.splitlines() if line.startswith("    ")]
    found = [lines.index(step) if step in lines else -1 for step in steps]
    if -1 in found or found != sorted(found):
        problems.append("README.md's first steps are not %s in this order: %s" % (steps, found))
    # Every make command it gives is one of the Makefile's.
    targets = set(re.findall(r"^([a-z][a-z-]*):", read("Makefile"), re.M))
    for line in lines:
        for target in re.findall(r"(?:^|&& |sudo )make ([a-z][a-z-]*)", line):
            if target not in targets:
                problems.append("README.md gives `make %s`, which the Makefile has not" % target)

    # `make deb` packs the committed tree, and the README says so.
    recipe = read("Makefile").split("\ndeb:", 1)[1].split("\n\n", 1)[0]
    if "git archive" not in recipe or "HEAD" not in recipe:
        problems.append("make deb no longer packs the committed tree (git archive HEAD)")
    if not re.search(r"`make deb` packages the committed tree", readme):
        problems.append("README.md does not say that make deb packs the committed tree")

    # The start-up language.
    for name, text in (("README.md", readme), ("the manual page", manual)):
        flat = " ".join(text.split())
        if "Czech on a Czech or Slovak desktop and in English" not in flat:
            problems.append("%s does not tell the start-up language" % name)

    # No command line (the window test shows the program ignores one): the
    # manual promises no options.
    synopsis = read("man/mirvala.6").split(".SH SYNOPSIS", 1)[1].split(".SH", 1)[0]
    if synopsis.strip() != ".B mirvala":
        problems.append("the manual's synopsis promises options: %r" % synopsis.strip())
    if "options of its own; it accepts those of every Qt" in manual:
        problems.append("the manual page says Qt's options act")

    # The manual page as groff reads it: no warning at all.
    result = subprocess.run(["groff", "-man", "-ww", "-z", os.path.join(ROOT, "man/mirvala.6")],
                            capture_output=True, text=True)
    if result.returncode != 0 or result.stderr.strip():
        problems.append("groff warns about the manual page: %s" % result.stderr.strip())
    return problems


if __name__ == "__main__":
    found = checks()
    for problem in found:
        print("FAIL: " + problem)
    print("%d problems" % len(found))
    sys.exit(1 if found else 0)
