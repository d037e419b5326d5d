"""Started by WebKitWebDriver in the program's place (the session's browser
binary). Runs the program with the driver's arguments and environment and
notes for the test, in RECORD_DIR: the start time ("started", the system's
monotonic clock, comparable with time.monotonic() in the test), the
program's process id ("pid") and, once it has ended, its exit code ("exit").

    launcher.py PROGRAM RECORD_DIR [ARGS...]
"""
import os
import signal
import subprocess
import sys
import time


def write(folder, name, text):
    # Written whole under a temporary name, so a reader never sees half a value.
    path = os.path.join(folder, name)
    with open(path + ".part", "w") as out:
        out.write(text)
    os.replace(path + ".part", path)


def main():
    program, record, *args = sys.argv[1:]
    started = time.monotonic()
    with open(os.path.join(record, "program.log"), "ab") as log:
        process = subprocess.Popen([program, *args], stdout=log, stderr=log)
    write(record, "started", repr(started))
    write(record, "pid", str(process.pid))
    # The driver stops its browser with a signal: pass it on.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda received, _frame: process.send_signal(received))
    code = process.wait()
    write(record, "exit", str(code))
    return 0 if code >= 0 else 1


if __name__ == "__main__":
    sys.exit(main())
