"""What the window-manager and Wayland tests share: their failures, the commands they run,
waiting for what the desktop does, and running the cases their command line names, each with a
program of its own."""

import shutil
import subprocess
import sys
import time

# CTest's SKIP_RETURN_CODE for these tests.
SKIP = 77


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(*args, check_status=True):
    result = subprocess.run(args, capture_output=True, text=True)
    if check_status and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def eventually(probe, timeout=10.0, interval=0.1):
    """The probe's last value once it holds or the time is up (the desktop may be slow):
    (holds, value...)."""
    end = time.monotonic() + timeout
    value = probe()
    while not value[0] and time.monotonic() < end:
        time.sleep(interval)
        value = probe()
    return value


def run_case(cases, case, start_program, desktop):
    started = time.monotonic()
    program = None
    try:
        program = start_program(case)
        cases[case](program)
    except Failure as failure:
        print(f"FAIL {case} under {desktop}: {failure}")
        return False
    finally:
        if program:
            program.close()
    print(f"PASS {case} under {desktop} ({time.monotonic() - started:.1f} s)")
    return True


def main(cases, tools, start_program, desktop):
    """`start_program(path, case)` starts the program at `path` for `case`; the exit status
    says whether every named case passed, or SKIP when a tool is missing."""
    if len(sys.argv) < 3 or any(case not in cases for case in sys.argv[2:]):
        print(f"usage: {sys.argv[0]} PROGRAM CASE [CASE...], CASE one of {', '.join(cases)}")
        return 2
    for tool in tools:
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/deps.sh installs it)")
            return SKIP
    path = sys.argv[1]
    failed = [case for case in sys.argv[2:]
              if not run_case(cases, case, lambda name: start_program(path, name), desktop)]
    return 1 if failed else 0
