"""The packaging tests' verdicts: every failed check is printed and the test
goes on, so one run shows all that is wrong; finish() ends it."""
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def finish():
    if failures:
        sys.exit(1)
    print("1 passed, 0 failed")
