"""The interface languages: the web application's own dictionaries, read from
its sources (so a scenario expects exactly the texts the program ships), and
the sidebar's language popover, used as a person would."""
import functools
import os
import re

from selenium.webdriver.common.by import By

from x11 import wait_for

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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
    selector = ", ".join(f'nav button[title="{title}"]' for title in sorted(titles))
    return driver.find_element(By.CSS_SELECTOR, selector)


def shown_language(driver):
    """The code whose short name the sidebar's language button shows."""
    label = _language_button(driver).text.strip()
    codes = [code for code in CODES if text(code, "common.shortName") == label]
    return codes[0] if codes else None


def choose_language(driver, code, timeout=10):
    """Opens the language popover and picks `code`; answers once the popover
    has closed and the sidebar shows the language."""
    _language_button(driver).click()
    wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, f'[data-language="{code}"]'), timeout,
             "the language popover")
    driver.find_element(By.CSS_SELECTOR, f'[data-language="{code}"]').click()
    wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, "[data-language]")
             and shown_language(driver) == code, timeout, f"the language {code}")


def sidebar_entry(driver, code, key):
    """A sidebar entry by its tooltip in the language `code` (`layout.imageLibrary`,
    `common.settings`, `layout.processingLogs`)."""
    return driver.find_element(By.CSS_SELECTOR, f'nav button[title="{text(code, key)}"]')


def stored_preferences(driver):
    """The interface preferences the page keeps in the web view's storage."""
    return driver.execute_script(
        "const text = localStorage.getItem('tolvane-settings');"
        "return text === null ? null : JSON.parse(text);")
