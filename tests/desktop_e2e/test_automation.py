"""WebDriver reaches the program only when it is started with --automation,
and ending the session ends the program."""
import pytest
from selenium.common.exceptions import SessionNotCreatedException

from harness.program import DrivenProgram
from harness.x11 import program_window


def test_without_the_switch_no_session_can_drive_the_program(folder):
    program = DrivenProgram(folder, args=[])
    try:
        with pytest.raises(SessionNotCreatedException):
            program.start_session()
        # The program itself runs on as usual.
        program_window("main", timeout=30)
        assert program.running()
    finally:
        program.stop()


def test_ending_the_session_ends_the_program(app):
    app.program.end_session()
    assert app.program.wait_exit(15) == 0
