"""The phone upload service listens on the fixed port 9188, on every IPv4
interface. One scenario at a time on this machine may use it: a lock file
orders the runs of several checkouts, and a port held by anything else is
waited for a while, then reported."""
import contextlib
import errno
import fcntl
import os
import socket
import subprocess
import tempfile
import time

import pytest

UPLOAD_PORT = 9188
LOCK_PATH = os.path.join(tempfile.gettempdir(), f"vexlo-e2e-port-{UPLOAD_PORT}.lock")


def port_free(port=UPLOAD_PORT):
    """Whether a listener could bind the port as the upload server does."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("0.0.0.0", port))
        except OSError as error:
            if error.errno == errno.EADDRINUSE:
                return False
            raise
    return True


def listeners(port=UPLOAD_PORT):
    """The sockets listening on the port, as ss shows them (with their owner)."""
    shown = subprocess.run(["ss", "-ltnpH", f"sport = :{port}"], capture_output=True, text=True,
                           timeout=10).stdout
    return [line.split() for line in shown.splitlines() if line.strip()]


@contextlib.contextmanager
def upload_port(timeout=60):
    """Holds the port for one scenario. Skips when another run keeps it, or
    something else listens on it, for `timeout` seconds: the port is fixed,
    so the scenario cannot run beside them."""
    deadline = time.monotonic() + timeout
    with open(LOCK_PATH, "a") as lock:
        while True:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() >= deadline:
                    pytest.skip(f"port {UPLOAD_PORT}: another run holds {LOCK_PATH}")
                time.sleep(0.2)
        try:
            while not port_free():
                if time.monotonic() >= deadline:
                    pytest.skip(f"port {UPLOAD_PORT} is in use on this machine: "
                                f"{listeners() or 'by an unknown owner'}")
                time.sleep(0.2)
            yield UPLOAD_PORT
        finally:
            fcntl.flock(lock, fcntl.LOCK_UN)
