"""The program's web processes (WebKitWebProcess, started by the web view
under the program) and the processor time they have used, from /proc."""
import os

_CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def _stat_fields(pid):
    """/proc/<pid>/stat's fields after the command name (which may hold spaces)."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def _children(pid):
    found = []
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                if int(_stat_fields(name)[1]) == pid:
                    found.append(int(name))
            except (OSError, IndexError):
                pass  # gone meanwhile
    return found


def web_processes(pid):
    """The WebKitWebProcess descendants of `pid`."""
    found, waiting = [], [pid]
    while waiting:
        for child in _children(waiting.pop()):
            waiting.append(child)
            try:
                with open(f"/proc/{child}/comm") as comm:
                    if comm.read().strip() == "WebKitWebProces":  # comm holds 15 characters
                        found.append(child)
            except OSError:
                pass
    return found


def cpu_seconds(pid):
    """User and system time of `pid` so far, in seconds."""
    fields = _stat_fields(pid)
    # utime and stime are the 14th and 15th fields; the list starts at the 3rd.
    return (int(fields[11]) + int(fields[12])) / _CLOCK_TICKS
