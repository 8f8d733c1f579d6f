#!/usr/bin/env python3
"""debian/control's dependencies against the lists scripts/install-deps installs
(scripts/packages/): Build-Depends are exactly build.txt (less build-essential,
which Debian's policy implies) and test.txt marked <!nocheck>; Recommends hold
run.txt and a sound server; the binary depends on what its files link.

usage: dependencies_test.py SOURCE_DIR"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, finish  # noqa: E402
from control_fields import paragraphs, relations  # noqa: E402


def package_list(source, group):
    """The names of a group's list, for every release: debian/control names a
    package of one release alone too (another provides it)."""
    with open(os.path.join(source, "scripts", "packages", group + ".txt"), encoding="utf-8") as f:
        return {words[0] for words in (line.split("#")[0].split() for line in f) if words}


def main():
    source = sys.argv[1]
    source_fields, binary = paragraphs(os.path.join(source, "debian", "control"))
    build_depends = relations(source_fields["Build-Depends"])

    build = package_list(source, "build") - {"build-essential"}
    test = package_list(source, "test")
    declared = {}
    for names, profile in build_depends:
        check(names not in declared, "%s is named twice in Build-Depends" % names)
        declared[names] = profile
    declared_build = {name for name, profile in declared.items() if not profile}
    declared_test = {name for name, profile in declared.items() if profile == "<!nocheck>"}
    check(declared_build - {"debhelper-compat"} == build,
          "Build-Depends without a profile %s, build.txt %s" % (sorted(declared_build), sorted(build)))
    check(declared_test == test - build,
          "Build-Depends <!nocheck> %s, test.txt %s" % (sorted(declared_test), sorted(test - build)))
    check(set(declared) == declared_build | declared_test,
          "Build-Depends with other profiles: %s" % sorted(set(declared) - declared_build - declared_test))
    check("debhelper-compat" in declared_build, "Build-Depends have no debhelper-compat")
    print("Build-Depends: %d to build, %d for the tests, as the lists say" % (len(build), len(test - build)), flush=True)

    recommends = {names for names, _ in relations(binary["Recommends"])}
    check(package_list(source, "run") <= recommends,
          "Recommends %s lack some of run.txt %s" % (sorted(recommends), sorted(package_list(source, "run"))))
    check(any("pulseaudio" in names.split(" | ") and "pipewire-pulse" in names.split(" | ") for names in recommends),
          "Recommends name no sound server (pulseaudio | pipewire-pulse): %s" % sorted(recommends))
    depends = {names for names, _ in relations(binary["Depends"])}
    check(depends == {"${shlibs:Depends}", "${misc:Depends}"}, "Depends are %s" % sorted(depends))
    print("Recommends hold run.txt and a sound server; Depends come from the binaries", flush=True)

    finish()


if __name__ == "__main__":
    main()
