"""The logs page as the scenarios read and use it: the list of runs, and the
opened run's figures, settings and files."""
from selenium.webdriver.common.by import By

from harness.x11 import wait_for


def log_rows(driver):
    """The listed runs' texts, newest first."""
    return driver.execute_script(
        "return [...document.querySelectorAll('[data-testid=log-row]')]"
        ".map((row) => row.innerText.trim());")


def open_log(driver, index):
    """Opens the run listed at `index` and waits for its files."""
    rows = driver.find_elements(By.CSS_SELECTOR, "[data-testid=log-row] button")
    rows[2 * index].click()  # each row: the opening area, then its delete button
    wait_for(lambda: item_names(driver), 15, "the run's files")


def figures(driver):
    """The opened run's cards by their dictionary key: {"logs.totalFiles": "24", ...}."""
    return driver.execute_script(
        "return Object.fromEntries([...document.querySelectorAll('[data-figure]')]"
        ".map((card) => [card.dataset.figure, card.lastElementChild.innerText.trim()]));")


def settings_summary(driver):
    return driver.execute_script(
        "return document.querySelector('[data-testid=log-settings]').innerText.trim();")


def item_range(driver):
    return driver.execute_script(
        "return document.querySelector('[data-testid=item-range]').innerText.trim();")


def item_names(driver):
    """The file names of the shown page of the opened run, in order."""
    return driver.execute_script(
        "return [...document.querySelectorAll('[data-testid=log-item] [data-testid=file-name]')]"
        ".map((name) => name.textContent);")
