"""The first start's information box is still open (and no window manager runs) when the user
starts the show from the title screen: the show takes the keyboard as it shows, so a key ends it;
the box is still there afterwards and closes with its Ok."""
from vpdrive import Failure, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
INFO = "Vuemont Plexa 5.2 Information"
PLAYER = "vuemont running"


def scenario(s):
    picture = s.picture("green.bmp", (30, 160, 60))
    s.write_custom_show("E2E.css", [(picture, "", 1, 0, 0)])
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "RandomFlag": " 0", "ActiveCSS": "E2E.CSS",
                      "Dissolve Type": " 0", "Show Border": " 0", "Info Box": " 0"})
    app = s.start()
    title = app.window(TITLE)
    info = app.window(INFO)
    step("the information box is open; the show is started beside it")
    app.press("Run Slide Show", within=title)
    s.wait_trace("Showing file " + picture)
    app.window(PLAYER)
    step("the show plays; a key ends it")
    wait_for(lambda: (s.x.key("space") or True) and "vmplay52 done" in s.trace(), 10,
             "the end of the show on a key", step=0.5)
    app.window_gone(PLAYER)
    app.press("Ok", within=app.window(INFO))
    app.window_gone(INFO)
    app.press("Exit", within=title)
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")


run(scenario)
