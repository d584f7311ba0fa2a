"""VmPlexa without arguments: the splash, then the title screen (with the information box of the
first start); "Run Slide Show" plays the custom show full screen in the same process and comes
back to the title, twice; the choice made is saved at Exit, and the display's own screen saver,
kept off while the title screen is open, works again afterwards."""
from vpdrive import Failure, XServer, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
PLAYER = "vuemont running"


def play_once(s, app, title, pictures, run_number):
    app.press("Run Slide Show", within=title)
    for path in pictures:
        s.wait_trace("Showing file " + path, times=run_number)
    step(f"run {run_number}: both slides shown; a key ends the show")
    wait_for(lambda: (s.x.key("space") or True) and s.trace().count("vmplay52 done") >= run_number, 10,
             f"the end of show run {run_number} on a key", step=0.5)
    app.window_gone(PLAYER)
    app.find("Run Slide Show", within=app.window(TITLE))


def scenario(s):
    pictures = [s.picture("red.bmp", (200, 30, 30)), s.picture("blue.bmp", (30, 60, 200))]
    s.write_custom_show("E2E.css", [(p, "", 1, 0, 0) for p in pictures])
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "RandomFlag": " 0", "ActiveCSS": "E2E.CSS",
                      "Dissolve Type": " 0", "Show Border": " 0", "Info Box": " 0", "My Own Key": "untouched"})
    s.x.run("xset", "s", "2", "2")  # the display's own saver would blank after 2 idle seconds

    app = s.start()
    app.window("Vuemont Plexa", seconds=30)
    step("splash shown")
    title = app.window(TITLE)
    app.window_gone("Vuemont Plexa")
    step("title screen shown, splash gone")
    info = app.window("Vuemont Plexa 5.2 Information")
    app.press("Ok", within=info)
    app.window_gone("Vuemont Plexa 5.2 Information")

    # Idle for longer than the display's saver timeout: it stays off while the title is open.
    idle_until = s.x.saver_state
    try:
        wait_for(lambda: idle_until() == XServer.SAVER_ON, 3.5, "the display's saver")
        raise Failure("the display's own screen saver started while the title screen was open")
    except Failure as e:
        if "started while" in str(e):
            raise
    step("the display's saver stays off under the title screen")

    for run_number in (1, 2):
        play_once(s, app, title, pictures, run_number)
        step(f"back on the title screen after run {run_number}")

    app.choose("Random", within=title)
    app.press("Exit", within=title)
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")
    saved = s.settings()
    for key, want in (("RandomFlag", " 1"), ("ActiveCSS", "E2E.css"), ("My Own Key", "untouched"),
                      ("Info Box", " 0"), ("Dissolve Type", " 0")):
        if saved.get(key) != want:
            raise Failure(f"after Exit the settings hold {key}={saved.get(key)!r}, not {want!r}")
    step("Exit saved the settings")
    wait_for(lambda: s.x.saver_state() == XServer.SAVER_ON, 8, "the display's own saver after Exit")
    step("the display's saver works again")


run(scenario)
