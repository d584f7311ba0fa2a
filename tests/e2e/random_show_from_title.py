"""A random show built from the title screen with the mouse alone: "Edit Slide Show" opens the
random editor, whose picture browser starts in the folder VmPlexa was started in; "Add" puts that
folder on the show and "Delete" takes the first-start default off; "Test Slide Show" plays it
in the player and comes back to the editor with the saved show untouched (there is none yet);
"Ok" saves it and brings the title screen back, whose "Run Slide Show" plays the saved show."""
import os

from vpdrive import Failure, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
EDITOR = "Random Slide Show Editor"
PLAYER = "vuemont running"
SHOW_FILE = "vuemonts.rss"


def play_until_shown(s, app, pictures, run_number):
    """Waits until the player has shown a picture of the folder, then ends it with a key."""
    app.window(PLAYER)
    wait_for(lambda: sum(s.trace().count("Showing file " + p) for p in pictures) >= run_number, 20,
             f"a picture of the folder on the screen in run {run_number}", step=0.1)
    wait_for(lambda: (s.x.key("space") or True) and s.trace().count("vmplay52 done") >= run_number, 10,
             f"the end of run {run_number} on a key", step=0.5)
    app.window_gone(PLAYER)


def program_files(s):
    return sorted(os.listdir(s.program_folder))


def scenario(s):
    pictures = [s.picture("Sunset Beach.bmp", (220, 120, 40)), s.picture("Harbour.bmp", (40, 90, 200))]
    folder = os.path.dirname(pictures[0])
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "RandomFlag": " 1", "Dissolve Type": " 0",
                      "Show Border": " 0", "Info Box": " 0"})

    app = s.start(cwd=folder)
    title = app.window(TITLE)
    info = app.window("Vuemont Plexa 5.2 Information")
    app.press("Ok", within=info)
    app.window_gone("Vuemont Plexa 5.2 Information")
    step("title screen shown")

    app.press("Edit Slide Show", within=title)
    editor = app.window(EDITOR)
    app.window_gone(TITLE)
    step("the random editor replaced the title screen")

    # The browser lists the pictures of the folder the program was started in.
    for p in pictures:
        app.find(os.path.basename(p), within=editor)
    app.press("Add", within=app.find("Picture paths", within=editor).parent)
    paths = app.find("Picture paths", within=editor)
    wait_for(lambda: paths.childCount >= 2, 5, "the folder added to the picture paths")
    if paths.getChildAtIndex(paths.childCount - 1).name != folder:
        raise Failure(f"Add put {paths.getChildAtIndex(paths.childCount - 1).name!r} on the list, not {folder!r}")
    paths.queryTable().addRowSelection(0)  # the first-start default, a folder without pictures
    app.press("Delete", within=editor)
    wait_for(lambda: paths.childCount == 1, 5, "the default picture path deleted")
    step("the folder is the show's only picture path")

    app.press("Test Slide Show", within=editor)
    play_until_shown(s, app, pictures, 1)
    app.window(EDITOR)
    if program_files(s):
        raise Failure(f"after the test the program folder holds {program_files(s)}, not nothing")
    step("the test played the folder and left no file behind")

    app.press("Ok", within=editor)
    app.window_gone(EDITOR)
    title = app.window(TITLE)
    if program_files(s) != [SHOW_FILE]:
        raise Failure(f"after Ok the program folder holds {program_files(s)}")
    with open(os.path.join(s.program_folder, SHOW_FILE), encoding="utf-8", newline="") as f:
        saved = f.read()
    if saved != f'"Vuemont Plexa",0,1,0,15,0,0,1,1\r\n"{folder}"\r\n"{s.config}"\r\n':
        raise Failure(f"Ok saved {saved!r}")
    step("Ok saved the show and the title screen is back")

    app.press("Run Slide Show", within=title)
    play_until_shown(s, app, pictures, 2)
    app.find("Run Slide Show", within=app.window(TITLE))
    step("Run played the saved show")

    app.press("Exit", within=app.window(TITLE))
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")


run(scenario)
