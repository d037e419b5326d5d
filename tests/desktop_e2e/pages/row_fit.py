"""Whether the pieces of every shown list row and information box stand
apart: measured from the boxes of their glyphs, two pieces on one line keep
a visible gap, each stays inside its own box and its row, and a cut text
ends with an ellipsis (the browser tests load the same script)."""

import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "row_fit.js")) as source:
    _PROBLEMS = source.read()


def row_fit_problems(driver):
    """One line per fault: which row, which texts, by how much."""
    return driver.execute_script(_PROBLEMS)
