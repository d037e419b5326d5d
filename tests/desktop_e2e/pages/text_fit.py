"""Whether every text of the shown page fits its box: a label or a figure
(a short text) stands on one line, a longer text breaks only between words
(between the characters of Chinese or Japanese, never inside a Latin word)
and stays inside its box, and a text cut with an ellipsis is cut only when
its row has no room left for it."""

import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "text_fit.js")) as source:
    _PROBLEMS = source.read()


def text_fit_problems(driver):
    """Every text of the page that wraps inside a word or is cut with room to spare."""
    return driver.execute_script(_PROBLEMS)
