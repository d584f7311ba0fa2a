"""The custom editor from the title screen: "Edit New Slide Show" opens it empty, "Load" brings in
a saved show, "Test" plays it full screen and comes back to the editor, "Save" keeps it under a
new name, "Save & Exit" returns to the title screen, whose "Run Slide Show" then plays the copy.
No temporary show file is left, and the settings name the copy at Exit."""
import os

from vpdrive import Failure, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
EDITOR = "Custom Slide Show Editor"
PLAYER = "vuemont running"


def end_show_with_a_key(s, app, seen_before):
    wait_for(lambda: (s.x.key("space") or True) and s.trace().count("vmplay52 done") > seen_before, 10,
             "the end of the show on a key", step=0.5)
    app.window_gone(PLAYER)


def name_the_show(app, caption, name):
    """Types a show name into the load or save dialog and confirms it."""
    dialog = app.window(caption)
    app.set_text("Show name", name, within=dialog)
    app.press("Ok", within=dialog)
    app.window_gone(caption)


def scenario(s):
    pictures = [s.picture("green.bmp", (30, 170, 60)), s.picture("orange.bmp", (230, 140, 20))]
    s.write_custom_show("E2E.css", [(p, "", 1, 0, 0) for p in pictures])
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "RandomFlag": " 0", "ActiveCSS": "E2E.CSS",
                      "Dissolve Type": " 0", "Show Border": " 0", "Info Box": " 0"})

    app = s.start()
    title = app.window(TITLE, seconds=15)
    info = app.window("Vuemont Plexa 5.2 Information")  # shown at the first start
    app.press("Ok", within=info)
    app.window_gone("Vuemont Plexa 5.2 Information")
    app.press("Edit New Slide Show", within=title)
    editor = app.window(EDITOR)
    app.window_gone(TITLE)
    app.find("File=", within=editor)
    step("Edit New opened the editor empty; the title screen is hidden")

    app.press("Load", within=editor)
    name_the_show(app, "Load Vuemont", "E2E")
    app.find("File=E2E.CSS", within=editor)
    app.find("Pictures in slide show = 2", within=editor)
    app.find("..ictures/orange.bmp", within=editor)  # the path cell shows its last 18 characters
    step("the saved show is loaded into the grid")

    app.press("Test", within=editor)
    app.window(PLAYER)
    for path in pictures:
        s.wait_trace("Showing file " + path)
    step("Test plays the show")
    end_show_with_a_key(s, app, 0)
    editor = app.window(EDITOR)
    leftovers = [n for n in os.listdir(s.program_folder) if n.lower() in ("tdz.css", "zxz.css", "zxz2.css")]
    if leftovers:
        raise Failure(f"the test run left {leftovers} in the program folder")
    app.find("File=E2E.CSS", within=editor)
    step("back in the editor, nothing left over, the show name as before")

    app.press("Save", within=editor)
    name_the_show(app, "Save Vuemont", "Copy")
    app.find("File=COPY.CSS", within=editor)
    if not os.path.exists(os.path.join(s.program_folder, "Copy.css")):
        raise Failure("Save did not write Copy.css")
    step("saved as Copy.css")

    app.press("Save & Exit", within=editor)
    app.window_gone(EDITOR)
    title = app.window(TITLE)
    step("Save & Exit is back on the title screen")

    runs_before = s.trace().count("vmplay52 done")
    shown_before = s.trace().count("Showing file " + pictures[0])
    app.press("Run Slide Show", within=title)
    s.wait_trace("Showing file " + pictures[0], times=shown_before + 1)
    s.wait_trace("Showing file " + pictures[1], times=shown_before + 1)
    step("Run plays the copy")
    end_show_with_a_key(s, app, runs_before)

    app.press("Exit", within=app.window(TITLE))
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")
    active = s.settings().get("ActiveCSS", "")
    if active.lower() != "copy.css":
        raise Failure(f"after Exit the settings name the show {active!r}, not Copy.css")
    step("Exit saved the copy as the active show")


run(scenario)
