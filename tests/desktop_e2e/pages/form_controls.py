"""The web application's form controls, used through WebDriver as a person
uses them: fields found by their visible label, text typed over what is
there, checkboxes, cards and selects clicked, sliders moved with the keys."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness.x11 import wait_for


def _quoted(value):
    """`value` as an XPath string literal (it may hold either quote)."""
    if '"' not in value:
        return f'"{value}"'
    if "'" not in value:
        return f"'{value}'"
    return "concat(" + ", '\"', ".join(f'"{part}"' for part in value.split('"')) + ")"


def inner_text(element):
    """What the element shows. WebDriver's own element text comes back empty
    for text cut with an ellipsis (overflow hidden), so the page is asked."""
    return element.parent.execute_script("return arguments[0].innerText", element)


def labelled(driver, label):
    """The control that the label reading exactly `label` names."""
    found = driver.find_element(By.XPATH, f"//label[normalize-space()={_quoted(label)}]")
    return driver.find_element(By.ID, found.get_attribute("for"))


def type_over(element, value):
    """Replaces the field's text by `value` as typed over the selected text:
    the first key replaces it (the field is never empty on the way, which
    some fields would read as their default)."""
    element.click()
    element.send_keys(Keys.CONTROL, "a")
    element.send_keys(str(value))


def set_checked(driver, label, checked):
    box = labelled(driver, label)
    if (box.get_attribute("data-state") == "checked") != checked:
        box.click()
    wait_for(lambda: (box.get_attribute("data-state") == "checked") == checked, 5,
             f'"{label}" to be {"checked" if checked else "clear"}')


def choose_card(driver, title):
    """A selection tile (resize mode, watermark type) by its title."""
    card = driver.find_element(
        By.XPATH, f"//button[@aria-pressed][.//span[normalize-space()={_quoted(title)}]]")
    card.click()
    wait_for(lambda: card.get_attribute("aria-pressed") == "true", 5, f'the tile "{title}"')


def choose_option(driver, label, option):
    """Opens the select that `label` names and picks the entry shown as `option`."""
    trigger = labelled(driver, label)
    trigger.click()
    xpath = f'//*[@role="option"][.//span[normalize-space()={_quoted(option)}]]'
    wait_for(lambda: driver.find_elements(By.XPATH, xpath), 5, f'the entry "{option}"')
    pick_entry(driver, driver.find_element(By.XPATH, xpath))
    wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, '[role="listbox"]')
             and option in inner_text(trigger), 5, f'"{label}" to show "{option}"')


def pick_entry(driver, entry):
    """Clicks an entry of an open select's list, moving the pointer onto it
    before it presses, as a hand does: the list takes a release that comes
    with no movement since the press that opened it for the end of that
    press, and on a busy machine the list can open after that press has
    already ended."""
    # A pointer action does not scroll by itself: a long list shows the entry first.
    driver.execute_script("arguments[0].scrollIntoView({block: 'nearest'})", entry)
    ActionChains(driver).move_to_element(entry).click().perform()


def slide_to(driver, label, value):
    """Moves the slider that `label` names to `value` with the keyboard (its
    step is 1): to its lowest end, then up key by key."""
    slider = labelled(driver, label)
    low = int(slider.get_attribute("min"))
    slider.send_keys(Keys.HOME)
    slider.send_keys(*[Keys.ARROW_RIGHT] * (value - low))
    wait_for(lambda: slider.get_attribute("value") == str(value), 5,
             f'"{label}" at {value}')
