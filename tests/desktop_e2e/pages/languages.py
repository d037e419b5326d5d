"""The interface languages: the web application's own dictionaries, read from
its sources (so a scenario expects exactly the texts the program ships), and
the sidebar's language popover, used as a person would."""
import functools
import os
import re

from selenium.webdriver.common.by import By

from harness.x11 import wait_for

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
DICTIONARIES = os.path.join(ROOT, "web", "src", "i18n", "dictionaries")
CODES = ("en", "zh-cn", "ja")

# The dictionaries are plain object literals: a namespace per two-space line,
# a key per four-space line, its text on the same line or, when long, on the
# next one. Texts are single-quoted and hold no single quote.
_NAMESPACE = re.compile(r"^  (\w+): \{$")
_ENTRY = re.compile(r"^    (\w+):(?: '([^']*)',)?$")
_CONTINUED = re.compile(r"^      '([^']*)',$")
_NAMESPACE_END = re.compile(r"^  \},$")


@functools.lru_cache(maxsize=None)
def dictionary(code):
    """{"namespace.key": text} of one language."""
    texts = {}
    namespace = pending = None
    with open(os.path.join(DICTIONARIES, f"{code}.ts"), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if pending is not None:
                continued = _CONTINUED.match(line)
                if not continued:
                    raise ValueError(f"{code}.ts:{number}: no text for {pending}")
                texts[pending] = continued.group(1)
                pending = None
            elif namespace is None:
                opened = _NAMESPACE.match(line)
                namespace = opened.group(1) if opened else None
            elif _NAMESPACE_END.match(line):
                namespace = None
            else:
                entry = _ENTRY.match(line)
                if not entry:
                    raise ValueError(f"{code}.ts:{number}: not a dictionary entry: {line!r}")
                key = f"{namespace}.{entry.group(1)}"
                if entry.group(2) is None:
                    pending = key
                else:
                    texts[key] = entry.group(2)
    if not texts:
        raise ValueError(f"{code}.ts holds no texts")
    return texts


def text(code, key):
    return dictionary(code)[key]


def _language_button(driver):
    titles = {text(code, "common.language") for code in CODES}
    selector = ", ".join(f'nav button[aria-label="{title}"]' for title in sorted(titles))
    return driver.find_element(By.CSS_SELECTOR, selector)


def shown_language(driver):
    """The code whose short name the sidebar's language button shows."""
    label = _language_button(driver).text.strip()
    codes = [code for code in CODES if text(code, "common.shortName") == label]
    return codes[0] if codes else None


# The state of the language menu: null when it is not in the page, else its
# panel's transition marks (none once it has fully come in).
_MENU_STATE = """
const panel = document.querySelector('[data-language]')?.closest('[id^=headlessui-popover-panel]');
const marks = ['data-closed', 'data-enter', 'data-leave', 'data-transition'];
return panel ? marks.filter((mark) => panel.hasAttribute(mark)) : null;
"""


def choose_language(driver, code, timeout=10):
    """Opens the language popover, waits until it has come in (as a person
    sees it before choosing), picks `code`; answers once the popover has
    gone and the sidebar shows the language."""
    _language_button(driver).click()
    wait_for(lambda: driver.execute_script(_MENU_STATE) == [], timeout, "the language menu")
    driver.find_element(By.CSS_SELECTOR, f'[data-language="{code}"]').click()
    try:
        wait_for(lambda: driver.execute_script(_MENU_STATE) is None
                 and shown_language(driver) == code, timeout, f"the language {code}")
    except AssertionError as error:
        raise AssertionError(f"{error}: the sidebar shows {shown_language(driver)}, the menu "
                             f"{driver.execute_script(_MENU_STATE)}") from None


def sidebar_entry(driver, code, key):
    """A sidebar entry by its tooltip in the language `code` (`layout.imageLibrary`,
    `common.settings`, `layout.processingLogs`)."""
    return driver.find_element(By.CSS_SELECTOR, f'nav button[aria-label="{text(code, key)}"]')


def stored_preferences(driver):
    """The interface preferences the page keeps in the web view's storage."""
    return driver.execute_script(
        "const text = localStorage.getItem('tolvane-settings');"
        "return text === null ? null : JSON.parse(text);")
