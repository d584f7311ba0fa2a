"""A custom show made from the title screen to a saved file with the keyboard alone, every key sent
through the accessibility bus and never a mouse: Tab to "Custom" and the arrow key to choose it, Tab
and Space to "Edit New Slide Show"; in the editor "Add", "Edit descriptions" and "Add All", the three
captions typed with Enter after each; in the grid the arrow keys make slide 2 current and move to its
delay, Enter opens the delay dialog and the new delay is typed; "Save & Exit" asks for the name, which
is typed at once; back on the title screen "Exit" stores the new show as the chosen one."""
import os

import pyatspi

from vpdrive import Failure, read_show, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
EDITOR = "Custom Slide Show Editor"
ADD = "Add pictures to slide show"
DESCRIBE = "Enter descriptions for selected pictures"
DELAY = "Number of seconds to display picture"
SAVE = "Save Vuemont"


def press(app, name, role=pyatspi.ROLE_PUSH_BUTTON):
    """Tab to a button and press it with Space (Enter on a button is not relied on here)."""
    app.tab_to(name, role)
    app.key("space")


def scenario(s):
    names = ["a-beach.bmp", "b-harbour.bmp", "c-lighthouse.bmp"]
    pictures = [s.picture(n, rgb) for n, rgb in zip(names, [(240, 200, 90), (40, 90, 200), (200, 40, 40)])]
    folder = os.path.dirname(pictures[0])
    s.write_settings({"Path": s.program_folder, "RandomFlag": " 1", "ActiveCSS": "EMPTY", "Info Box": " 1",
                      "Dissolve Type": " 0", "Show Border": " 0"})
    app = s.start(cwd=folder)  # the picture dialogs open in the folder the program started in
    title = app.window(TITLE, seconds=20)
    app.wait_focus(lambda f: True, "a control of the title screen")
    custom = app.find("Custom", pyatspi.ROLE_RADIO_BUTTON, within=title)
    edit_new = app.find("Edit New Slide Show", within=title)

    # "Random" is chosen; the arrow key moves the choice to "Custom", which enables "Edit New".
    app.tab_to("Random", pyatspi.ROLE_RADIO_BUTTON)
    app.press_key_and_wait("Right", lambda: custom.getState().contains(pyatspi.STATE_CHECKED),
                           '"Custom" chosen by the arrow key')
    wait_for(lambda: edit_new.getState().contains(pyatspi.STATE_ENABLED), 10, '"Edit New Slide Show" enabled')
    press(app, "Edit New Slide Show")
    editor = app.window(EDITOR)
    step("the editor is open on a new show")

    press(app, "Add")
    add = app.window(ADD)
    app.find(names[2], within=add)  # listed
    describe_box = app.tab_to("Edit descriptions", pyatspi.ROLE_CHECK_BOX)
    app.press_key_and_wait("space", lambda: describe_box.getState().contains(pyatspi.STATE_CHECKED),
                           '"Edit descriptions" ticked')
    press(app, "Add All")
    describe = app.window(DESCRIBE)
    box = app.find("Description", pyatspi.ROLE_TEXT, within=describe)
    for position, caption in enumerate(["Beach", "Harbour", "Lighthouse"], 1):
        app.find(f"Editing  {position} /  3", within=describe)
        app.wait_focus(lambda f: f.name == "Description", "the description box")
        app.type_text(caption)
        wait_for(lambda: box.queryText().getText(0, -1) == caption, 10, f'"{caption}" typed')
        app.key("Return")  # Enter in the box is the step button
    app.window_gone(DESCRIBE)
    app.find("Pictures in slide show = 3", within=editor)
    step("three slides added with their captions typed")

    # The grid: Tab reaches the current slide's picture cell; Down makes slide 2 current, Right
    # twice moves to its delay, Enter opens the delay dialog as a double click would.
    app.tab_to(lambda f: f.getRole() == pyatspi.ROLE_LABEL and f.name.endswith(names[0]))
    app.press_key_and_wait("Down", lambda: (lambda f: f is not None and f.name.endswith(names[1]))(
        app.focused()), "the focus on slide 2's picture")
    for _ in range(2):
        app.key("Right")
    app.wait_focus(lambda f: f.name == " 15", "slide 2's delay")
    app.key("Return")
    delays = app.window(DELAY)
    delay_box = app.find("Delay in seconds", pyatspi.ROLE_TEXT, within=delays)
    app.wait_focus(lambda f: f.name == "Delay in seconds", "the delay box")
    # Tab away and back: the box is then all selected and the typed delay replaces it.
    app.key("Tab")
    wait_for(lambda: (lambda f: f is not None and f.name != "Delay in seconds")(app.focused()), 10,
             "the focus off the delay box")
    app.tab_to("Delay in seconds", pyatspi.ROLE_TEXT)
    app.type_text("6")
    wait_for(lambda: delay_box.queryText().getText(0, -1) == "6", 10, "the delay 6 typed")
    press(app, "Ok")
    app.window_gone(DELAY)
    app.find(" 6", within=editor)
    step("slide 2 got its delay through the grid's keys")

    press(app, "Save & Exit")
    app.window(SAVE)
    name_box = app.wait_focus(lambda f: f.name == "Show name", "the name box")
    app.type_text("Coast")
    wait_for(lambda: name_box.queryText().getText(0, -1) == "Coast", 10, "the name typed")
    press(app, "Ok")
    app.window_gone(EDITOR)
    app.window(TITLE)
    saved = os.path.join(s.program_folder, "Coast.css")
    slides = wait_for(lambda: read_show(saved), 10, "the saving of Coast.css")
    expected = [[pictures[0], "Beach", "15"], [pictures[1], "Harbour", "6"], [pictures[2], "Lighthouse", "15"]]
    got = [slide[:3] for slide in slides]
    if got != expected:
        raise Failure(f"the saved show holds {got}, not {expected}")
    step("Coast.css holds the pictures, the typed captions and the typed delay")

    press(app, "Exit")
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")
    settings = s.settings()
    if settings.get("ActiveCSS") != "Coast.css" or settings.get("RandomFlag") != " 0":
        raise Failure(f"the title stored ActiveCSS={settings.get('ActiveCSS')!r} "
                      f"RandomFlag={settings.get('RandomFlag')!r}, not the new custom show")


run(scenario)
