#!/usr/bin/env python3
"""Checks that scripts/replace-marked-part rewrites only the marked part of a file."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPT = os.path.join(REPO, "scripts", "replace-marked-part")
BEGIN = "<!-- pictures: begin (written by scripts/prepare-pictures) -->"
END = "<!-- pictures: end -->"


class ReplaceMarkedPartTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def run_script(self, target, part_text):
        part = self.write("part", part_text)
        return subprocess.run([SCRIPT, target, BEGIN, END, part], capture_output=True)

    def test_only_the_marked_part_changes(self):
        b, e = BEGIN.encode(), END.encode()
        cases = [
            ("sections before and after",
             b"# Credits\n\n" + b + b"\nold\nlines\n" + e + b"\n\n## Sounds\n\nkept\n",
             b"# Credits\n\n" + b + b"\nnew\n" + e + b"\n\n## Sounds\n\nkept\n"),
            ("CR LF lines and no final newline",
             b"a\r\n" + b + b"\nold\n" + e + b"\r\nb\r\nno end",
             b"a\r\n" + b + b"\nnew\n" + e + b"\r\nb\r\nno end"),
            ("empty part between markers",
             b + b"\n" + e + b"\ntail\n",
             b + b"\nnew\n" + e + b"\ntail\n"),
        ]
        for name, before, expected in cases:
            with self.subTest(name):
                target = self.write("target", before)
                result = self.run_script(target, b"new\n")
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), expected)

    def test_a_file_without_a_clear_marked_part_is_left_alone(self):
        b, e = BEGIN.encode(), END.encode()
        cases = [
            ("no markers", b"# Credits\n\n## Sounds\n"),
            ("no end marker", b + b"\nold\n## Sounds\n"),
            ("begin marker twice", b + b"\n" + b + b"\n" + e + b"\n"),
            ("end before begin", e + b"\nold\n" + b + b"\n"),
            ("marker inside a longer line", b"x " + b + b"\nold\n" + e + b"\n"),
        ]
        for name, before in cases:
            with self.subTest(name):
                target = self.write("target", before)
                result = self.run_script(target, b"new\n")
                self.assertNotEqual(result.returncode, 0)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), before)

    def test_the_file_keeps_its_mode(self):
        target = self.write("target", (BEGIN + "\nold\n" + END + "\n").encode())
        os.chmod(target, 0o644)
        self.assertEqual(self.run_script(target, b"new\n").returncode, 0)
        self.assertEqual(os.stat(target).st_mode & 0o777, 0o644)

    def test_the_credits_keep_every_other_section_byte_for_byte(self):
        with open(os.path.join(REPO, "CREDITS.md"), "rb") as f:
            credits = f.read()
        head, _, rest = credits.partition(BEGIN.encode())
        _, _, tail = rest.partition(END.encode())
        self.assertIn(b"## Sounds", tail)
        self.assertIn(b"## Program", tail)
        target = self.write("CREDITS.md", credits)
        self.assertEqual(self.run_script(target, b"## Pictures\n\nrewritten\n").returncode, 0)
        with open(target, "rb") as f:
            self.assertEqual(f.read(), head + BEGIN.encode() + b"\n## Pictures\n\nrewritten\n"
                             + END.encode() + tail)


if __name__ == "__main__":
    unittest.main()
