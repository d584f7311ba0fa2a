"""A newcomer's VmPlexa on a Wayland desktop, with no X server for it: the title screen opens as
a native Wayland window and is driven through the accessibility bus; the random editor puts the
folder the program started in on the show and saves it; "Run Slide Show" plays it as a
fullscreen window of the output's size, and a key ends it."""
import os

from wldrive import Failure, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
EDITOR = "Random Slide Show Editor"
PLAYER = "vuemont running"
INFO = "Vuemont Plexa 5.2 Information"
OUTPUT = (1024, 768)


def size_of(window):
    _, _, width, height = window.queryComponent().getExtents(0)
    return width, height


def scenario(s):
    pictures = [s.picture("Sunset Beach.bmp", (220, 120, 40)), s.picture("Harbour.bmp", (40, 90, 200))]
    folder = os.path.dirname(pictures[0])
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "Dissolve Type": " 0", "Show Border": " 0"})

    app = s.start(cwd=folder)
    title = app.window(TITLE)
    app.press("Ok", within=app.window(INFO))
    app.window_gone(INFO)
    step("the title screen opened on the Wayland compositor")

    app.press("Edit Slide Show", within=title)
    editor = app.window(EDITOR)
    app.press("Add", within=app.find("Picture paths", within=editor).parent)
    paths = app.find("Picture paths", within=editor)
    wait_for(lambda: paths.childCount >= 2, 5, "the folder added to the picture paths")
    paths.queryTable().addRowSelection(0)  # the first-start default, a folder without pictures
    app.press("Delete", within=editor)
    wait_for(lambda: paths.childCount == 1, 5, "the default picture path deleted")
    app.press("Ok", within=editor)
    title = app.window(TITLE)
    step("the random show of the folder is saved")

    app.press("Run Slide Show", within=title)
    player = app.window(PLAYER)
    wait_for(lambda: any("Showing file " + p in s.trace() for p in pictures), 20, "a picture of the folder shown")
    wait_for(lambda: size_of(player) == OUTPUT, 10, f"the show as large as the output {OUTPUT}")
    step("the show plays full screen")

    wait_for(lambda: (s.key("space") or True) and "vmplay52 done" in s.trace(), 15, "the end of the show on a key",
             step=0.5)
    app.window_gone(PLAYER)
    app.press("Exit", within=app.window(TITLE))
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")


run(scenario, keys=True, width=OUTPUT[0], height=OUTPUT[1])
