#!/usr/bin/python3
"""Start-up time of the game against a bare Qt window of the same size, under a virtual X display.

usage: startup.py [--runs N] [BIN_FOLDER]

BIN_FOLDER holds zentrova and zentrova_bare_window (default: build/bin of this checkout). Each
program is started N times (default 5), the two taking turns, after one start of each that is not
counted (it fills the disk cache). A start is timed from just before the program is launched to
its first drawn frame: the moment its first window has been exposed and its first paint flushed
to the display, which both programs write to the file named by ZENTROVA_FIRST_FRAME_FILE, on the
same monotonic clock as this script's (src/common/first_frame.h). Prints every start, the median
of each program, their difference and their ratio.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def start_display():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
    return proc, ":" + number.decode().strip()


def time_to_first_frame(program, env, moment_file, timeout=15.0):
    """Seconds from the launch of the program to its first drawn frame."""
    if os.path.exists(moment_file):
        os.remove(moment_file)
    env = dict(env, ZENTROVA_FIRST_FRAME_FILE=moment_file)
    launched = time.monotonic()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = launched + timeout
        while time.monotonic() < deadline:
            try:
                with open(moment_file) as f:
                    text = f.read()
                if text.endswith("\n"):
                    return float(text) - launched
            except FileNotFoundError:
                pass
            if proc.poll() is not None:
                raise RuntimeError("%s ended with status %d before its first frame" % (program, proc.returncode))
            time.sleep(0.002)
        raise RuntimeError("%s drew no frame within %.0f s" % (program, timeout))
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("bin", nargs="?", default=os.path.join(here, "..", "build", "bin"))
    args = parser.parse_args()

    programs = {"game": os.path.join(args.bin, "zentrova"),
                "bare window": os.path.join(args.bin, "zentrova_bare_window")}
    for path in programs.values():
        if not os.access(path, os.X_OK):
            sys.exit("missing %s; build first" % path)

    xvfb, display_name = start_display()
    try:
        with tempfile.TemporaryDirectory(prefix="zentrova-startup-") as scratch:
            env = dict(os.environ)
            env.pop("QT_QPA_PLATFORM", None)
            env.pop("ZENTROVA_FIRST_FRAME_FILE", None)
            env.update(DISPLAY=display_name, HOME=scratch, XDG_RUNTIME_DIR=scratch)
            moment_file = os.path.join(scratch, "first-frame")

            for path in programs.values():
                time_to_first_frame(path, env, moment_file)  # not counted

            times = {name: [] for name in programs}
            for run in range(1, args.runs + 1):
                for name, path in programs.items():
                    seconds = time_to_first_frame(path, env, moment_file)
                    times[name].append(seconds)
                    print("run %d  %-11s %7.1f ms" % (run, name, seconds * 1000))
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)

    game = statistics.median(times["game"])
    bare = statistics.median(times["bare window"])
    print("median      game        %7.1f ms" % (game * 1000))
    print("median      bare window %7.1f ms" % (bare * 1000))
    print("difference              %7.1f ms" % ((game - bare) * 1000))
    print("ratio                   %7.2f" % (game / bare))


if __name__ == "__main__":
    main()
