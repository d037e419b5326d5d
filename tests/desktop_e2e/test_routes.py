"""Routes: the sidebar changes the address without reloading the page, and a
reload on a deep address comes back to the same page."""
import pytest

from pages.pages import active_sections, address, open_address, rendered, sidebar_entry
from harness.x11 import wait_for


def test_the_sidebar_changes_the_address_without_a_reload(app):
    driver = app.driver
    driver.execute_script("window.__sameDocument = true;")
    for section in ("settings", "logs", "library"):
        sidebar_entry(driver, section).click()
        # The address changes at the click; the page and its sidebar mark are
        # drawn after it, later on a busy machine.
        wait_for(lambda: address(driver) == f"/{section}"
                 and active_sections(driver) == [section], 15,
                 f"the address /{section} with its sidebar entry marked")
    assert driver.execute_script("return window.__sameDocument === true"), "the page reloaded"


@pytest.mark.parametrize("path, section", [
    ("/settings?id=3", "settings"),
    ("/logs", "logs"),
    ("/library", "library"),
    ("/no-such-page", "library"),
])
def test_a_deep_address_loads_and_survives_a_reload(app, path, section):
    driver = app.driver
    open_address(driver, path)
    assert (address(driver), active_sections(driver)) == (path, [section])
    driver.execute_script("window.__beforeReload = true;")
    driver.refresh()
    wait_for(lambda: rendered(driver), 15, "the web application after the reload")
    assert driver.execute_script("return window.__beforeReload === undefined"), "no reload"
    assert (address(driver), active_sections(driver)) == (path, [section])
