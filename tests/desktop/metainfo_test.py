#!/usr/bin/env python3
"""What a software centre reads from the metainfo beyond what the validator
checks: the developer under both tags, the controls, the branding colours of
both schemes, a summary short enough to show whole, and screenshots with
captions whose images are files of this tree (under the project page's
address, where they are published).

usage: metainfo_test.py METAINFO.xml"""

import os
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
PUBLISHED = "https://raw.githubusercontent.com/mirvala-game/mirvala/main/"


def problems(path):
    root = ET.parse(path).getroot()
    found = []

    def untranslated(parent, tag):
        return [e for e in parent.findall(tag) if LANG not in e.attrib]

    summaries = untranslated(root, "summary")
    if len(summaries) != 1 or len(summaries[0].text.strip()) > 35:
        found.append("one English summary of at most 35 characters is wanted, found %r"
                     % [s.text for s in summaries])
    developer = root.find("developer")
    if developer is None or not developer.get("id") or not (developer.findtext("name") or "").strip():
        found.append("<developer id=...> with a <name> is missing")
    elif (root.findtext("developer_name") or "").strip() != developer.findtext("name").strip():
        found.append("<developer_name> for older software centres is missing or differs from <developer>")
    controls = {c.text for c in root.findall("supports/control")}
    if not {"pointing", "keyboard"} <= controls:
        found.append("<supports> names the controls %s, not pointing and keyboard" % sorted(controls))
    schemes = {c.get("scheme_preference") for c in root.findall("branding/color") if c.get("type") == "primary"}
    if schemes != {"light", "dark"}:
        found.append("primary branding colours for light and dark are wanted, found %s" % sorted(map(str, schemes)))
    shots = root.findall("screenshots/screenshot")
    if len(shots) < 3:
        found.append("%d screenshots, at least 3 are wanted" % len(shots))
    tree = os.path.dirname(os.path.dirname(os.path.abspath(path)))
    for number, shot in enumerate(shots, 1):
        if not untranslated(shot, "caption"):
            found.append("screenshot %d has no English caption" % number)
        address = shot.findtext("image") or ""
        if not address.startswith(PUBLISHED):
            found.append("screenshot %d is not published under %s: %s" % (number, PUBLISHED, address))
            continue
        image = os.path.join(tree, address[len(PUBLISHED):])
        if not os.path.isfile(image):
            found.append("screenshot %d names %s, which is not in the tree" % (number, address[len(PUBLISHED):]))
        else:
            with open(image, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    found.append("screenshot %d is not a PNG file" % number)
    if [s.get("type") for s in shots].count("default") != 1:
        found.append("exactly one screenshot must be the default")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = problems(sys.argv[1])
    for problem in found:
        print("FAIL: " + problem)
    print("%d passed, %d failed" % (0 if found else 1, 1 if found else 0))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
