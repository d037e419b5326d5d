"""A preset made and changed through the settings form, as a person does it:
fields typed, boxes ticked, tiles and list entries chosen, a slider moved,
the output folder picked in the real folder picker and later typed by hand.
What each save stored is read back from the database file itself."""
import os

from selenium.webdriver.common.by import By

from pages.form_controls import (choose_card, choose_option, inner_text, labelled, set_checked,
                                 slide_to, type_over)
from pages.page_texts import wait_for_notice
from pages.pages import open_address, screen_point, sidebar_entry
from pages.pickers import type_path_into_picker
from harness.x11 import wait_for, xdotool


def mode_line(driver):
    return driver.execute_script(
        "return document.querySelector('[data-testid=editor-mode]')?.innerText")


def save(driver, toast):
    driver.find_element(By.XPATH, '//button[normalize-space()="Save Setting"]').click()
    wait_for_notice(driver, toast)


def stored(folder):
    """The presets as the database has them: {name: detail}."""
    rows = folder.command("get_settings_overview", {})
    return {row["name"]: folder.command("get_setting_detail", {"settingId": row["id"]})
            for row in rows}


def start_new_preset(driver):
    sidebar_entry(driver, "settings").click()
    wait_for(lambda: mode_line(driver) == "Edit: Default", 10, "the newest preset to open")
    driver.find_element(By.CSS_SELECTOR, 'button[aria-label="New Setting"]').click()
    wait_for(lambda: mode_line(driver) == "Create new setting", 5, "a new preset")


def test_a_preset_made_and_changed_through_the_form_is_stored(app, tmp_path):
    driver, folder = app.driver, app.program.folder
    first_output, second_output = tmp_path / "web export", tmp_path / "prints"
    first_output.mkdir()
    second_output.mkdir()

    start_new_preset(driver)

    type_over(labelled(driver, "Name *"), "Web Export")
    # Output card.
    choose_option(driver, "Output Format", "PNG - Portable Network Graphics")
    set_checked(driver, "Remove EXIF Data", True)
    set_checked(driver, "Open output folder after processing", False)
    # Resize card.
    set_checked(driver, "Resize", True)
    type_over(labelled(driver, "Width (px)"), 800)
    type_over(labelled(driver, "Height (px)"), 600)
    choose_card(driver, "Fill")
    choose_option(driver, "Resize Filter", "Mitchell")
    choose_option(driver, "DPI (Dots Per Inch)", "300 DPI")
    # Watermark card.
    set_checked(driver, "Watermark", True)
    type_over(labelled(driver, "Watermark Text"), "© Vexlo 2026")
    type_over(labelled(driver, "Font Size"), 36)
    slide_to(driver, "Opacity", 40)
    choose_option(driver, "Position", "Center")
    # Rename card.
    set_checked(driver, "Rename Files", True)
    type_over(labelled(driver, "Naming Pattern"), "web_{original_name}")
    # The output folder from the real folder picker.
    driver.find_element(By.CSS_SELECTOR, 'button[aria-label="Open Folder Location"]').click()
    type_path_into_picker(app.program.pid, os.fspath(first_output))
    wait_for(lambda: labelled(driver, "Output Folder").get_attribute("value")
             == os.fspath(first_output), 10, "the picked output folder in the form")

    save(driver, "Setting created successfully")
    wait_for(lambda: mode_line(driver) == "Edit: Web Export", 10, "the saved preset to open")
    generated = "Resize 800x600, Watermark (text), Format: PNG, Rename files, Remove EXIF Data"
    assert labelled(driver, "Description").get_attribute("value") == generated

    presets = stored(folder)
    assert sorted(presets) == ["Default", "Web Export"]
    created = presets["Web Export"]
    expected = {
        "description": generated, "resize_enabled": True, "resize_width": 800,
        "resize_height": 600, "resize_mode": "fill", "resize_filter": "Mitchell", "dpi": 300,
        "watermark_enabled": True, "watermark_type": "text", "watermark_text": "© Vexlo 2026",
        "watermark_font_size": 36, "watermark_opacity": 40, "watermark_position": "center",
        "output_format": "png", "output_folder": os.fspath(first_output), "remove_exif": True,
        "rename_enabled": True, "rename_pattern": "web_{original_name}",
        "open_output_folder_after_process": False,
        # Left as a new preset has them.
        "resize_preset": "custom", "watermark_rotation": 0, "output_quality": 85,
        "overwrite_existing": False, "clear_list_after_process": False,
    }
    assert {key: created[key] for key in expected} == expected

    # Changed: the name, the width, the watermark off, a description, and the
    # output folder typed by hand.
    type_over(labelled(driver, "Name *"), "Web Export HD")
    type_over(labelled(driver, "Description"), "Large prints")
    type_over(labelled(driver, "Width (px)"), 1600)
    set_checked(driver, "Watermark", False)
    type_over(labelled(driver, "Output Folder"), os.fspath(second_output))
    save(driver, "Setting updated successfully")
    wait_for(lambda: mode_line(driver) == "Edit: Web Export HD", 10, "the edited name")

    presets = stored(folder)
    assert sorted(presets) == ["Default", "Web Export HD"]
    updated = presets["Web Export HD"]
    assert (updated["id"], updated["created_at"]) == (created["id"], created["created_at"])
    assert updated["updated_at"] > created["updated_at"]
    changed = {"description": "Large prints", "resize_width": 1600, "watermark_enabled": False,
               "output_folder": os.fspath(second_output)}
    assert {key: updated[key] for key in changed} == changed
    assert {key: updated[key] for key in expected if key not in changed} \
        == {key: value for key, value in expected.items() if key not in changed}

    # A fresh load of the page shows what the database holds.
    open_address(driver, f"/settings?id={created['id']}")
    wait_for(lambda: mode_line(driver) == "Edit: Web Export HD", 10, "the stored preset")
    assert labelled(driver, "Width (px)").get_attribute("value") == "1600"
    assert labelled(driver, "Output Folder").get_attribute("value") == os.fspath(second_output)
    assert labelled(driver, "Remove EXIF Data").get_attribute("data-state") == "checked"


def test_keys_typed_at_a_typists_pace_stay_in_the_field_they_were_typed_in(app, tmp_path):
    """30 keys at 30 ms each into the name, then at once a click on the
    description and more keys there, with the real keyboard and pointer:
    each field ends up holding exactly what was typed into it."""
    driver, folder = app.driver, app.program.folder
    name_text, description_text = "Web 1920 Mark for print run 07", "Marked copies for the web shop"
    assert len(name_text) == 30
    start_new_preset(driver)
    name, description = labelled(driver, "Name *"), labelled(driver, "Description")
    window = app.main_window()

    xdotool("mousemove", *screen_point(driver, window, name))
    xdotool("click", 1)
    wait_for(lambda: driver.switch_to.active_element == name, 5, "the name to take the keys")
    # The pointer waits over the description, as a hand already on its way.
    xdotool("mousemove", *screen_point(driver, window, description))
    xdotool("type", "--delay", "30", name_text)
    xdotool("click", 1)
    xdotool("type", "--delay", "30", description_text)

    wait_for(lambda: description.get_attribute("value").endswith(description_text), 10,
             "the description's keys")
    assert (name.get_attribute("value"), description.get_attribute("value")) \
        == (name_text, description_text)

    # A new preset's output folder is not there; Save wants one that is.
    type_over(labelled(driver, "Output Folder"), os.fspath(tmp_path))
    save(driver, "Setting created successfully")
    created = stored(folder)[name_text]
    assert created["description"] == description_text


def test_letters_typed_on_the_closed_font_select_choose_the_font_they_begin(app):
    """The font list is drawn only once its select takes the focus: Tab onto
    it from the field before, then letters at a typist's pace choose the font
    they begin, with the list still closed."""
    driver = app.driver
    sidebar_entry(driver, "settings").click()
    wait_for(lambda: mode_line(driver) == "Edit: Default", 10, "the newest preset to open")
    text, fonts = labelled(driver, "Watermark Text"), labelled(driver, "Font Family")
    wait_for(lambda: fonts.is_enabled(), 10, "the fonts to load")
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", text)

    xdotool("mousemove", *screen_point(driver, app.main_window(), text))
    xdotool("click", 1)
    wait_for(lambda: driver.switch_to.active_element == text, 5, "the watermark text's focus")
    xdotool("key", "Tab")
    wait_for(lambda: driver.switch_to.active_element == fonts, 5, "the font select's focus")
    xdotool("type", "--delay", "30", "DejaVu-Serif")

    wait_for(lambda: inner_text(fonts).strip() == "DejaVu-Serif", 5, "the font typed")
    assert driver.find_elements(By.CSS_SELECTOR, '[role="listbox"]') == []
