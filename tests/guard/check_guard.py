#!/usr/bin/python3
"""Checks the guard that every test program runs beside its tests, with the probe program whose
tests misbehave on purpose.

usage: check_guard.py PATH/TO/zentrova_guard_probe

Each case runs one misbehaving test, then (in the same program) a test that looks for anything it
left behind, under a hang limit of a few seconds:
- a test stuck in nested modal shows fails, naming both loops, and the program goes on; so does
  one that left a step queued or a window open, and the next test then finds no stale step run, no
  window on screen and a modal show that waits again;
- a test that never ends, whether it lets events run or not, ends the program with its name;
- a test that lets events run, outside any event loop, for longer than a modal show may last
  passes.
A probe that hangs past this script's own limit fails the case and is killed.
"""
import os
import signal
import subprocess
import sys
import time

HANG_LIMIT_S = 3
# Several times what a case takes on two busy cores under the sanitizers (up to 5 s): only a probe
# that the guard failed to end gets here.
KILL_AFTER_S = 20
NEXT = "Behaves.findsNothingLeftBehind"

FAILS = "fails"  # the test fails, and the one after it passes
ENDS = "ends"    # the program ends at the hang limit, naming the test
PASSES = "passes"

CASES = [
    ("Misbehaves.nestedModalShowsThatNothingCloses", FAILS, "still inside 2 event loop(s)"),
    ("Misbehaves.leavesAStepQueued", FAILS, "1 step(s) queued for the event loop never ran"),
    ("Misbehaves.leavesAWindowOpen", FAILS, 'left "outer" open'),
    ("Misbehaves.spinsWithoutLettingEventsRun", ENDS, None),
    ("Misbehaves.waitsForSomethingThatNeverComes", ENDS, None),
    ("Behaves.waitsOutsideAnyLoopLongerThanAModalShowMay", PASSES, None),
]


def run(probe, test):
    env = dict(os.environ, ZENTROVA_TEST_HANG_SECONDS=str(HANG_LIMIT_S))
    started = time.monotonic()
    proc = subprocess.Popen([probe, "--gtest_filter=%s:%s" % (test, NEXT)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        output, _ = proc.communicate(timeout=KILL_AFTER_S)
    except subprocess.TimeoutExpired:
        proc.kill()
        output, _ = proc.communicate()
        return None, output, time.monotonic() - started
    return proc.returncode, output, time.monotonic() - started


def problems(test, outcome, message, status, output):
    found = []

    def want(condition, text):
        if not condition:
            found.append(text)

    if status is None:
        return ["still running after %d s: killed" % KILL_AFTER_S]
    if outcome == FAILS:
        want(status == 1, "exit status %d, not 1 (tests failed)" % status)
        want("[  FAILED  ] %s (" % test in output, "the test did not fail")
        want(message in output, "no %r in the output" % message)
        want("[       OK ] %s (" % NEXT in output, "the next test did not pass")
    elif outcome == ENDS:
        want(status == -signal.SIGABRT, "exit status %d, not an abort" % status)
        want("[  HANGS   ] %s has run for %d s" % (test, HANG_LIMIT_S) in output,
             "the test's name and the limit are not in the output")
        want("[ RUN      ] %s" % NEXT not in output, "the program went on after the hang")
    else:
        want(status == 0, "exit status %d, not 0" % status)
        want("[  PASSED  ] 2 tests." in output, "not both tests passed")
    return found


def main():
    probe = sys.argv[1]
    failed = False
    for test, outcome, message in CASES:
        status, output, seconds = run(probe, test)
        found = problems(test, outcome, message, status, output)
        print("%s: %s in %.1f s%s" % (test, outcome if not found else "WRONG", seconds,
                                       "" if not found else ": " + "; ".join(found)))
        if found:
            failed = True
            sys.stdout.write(output)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
