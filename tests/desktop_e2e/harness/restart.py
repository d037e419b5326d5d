"""A second start of the program on the same run folder: the same database,
thumbs and uploads beside the executable, and the same XDG folders, so the
web view's storage is the one the first start left."""
import os

# What the launcher noted about the first start; the second writes its own.
_RECORD = ("started", "pid", "exit")


def restart(program, timeout=15):
    """Ends the session (the program closes and exits), then starts a new
    session, and with it the program, on the same folder."""
    program.end_session()
    code = program.wait_exit(timeout)
    if code != 0:
        raise AssertionError(f"the program ended with {code} before the restart")
    for name in _RECORD:
        try:
            os.remove(os.path.join(program.folder.record, name))
        except FileNotFoundError:
            pass
    return program.start_session()
