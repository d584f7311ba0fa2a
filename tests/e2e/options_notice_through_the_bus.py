"""A screen reader chooses "Super fine" in the global options through the accessibility bus: the
call comes back at once, with the choice's notice open afterwards (its modal run must not hold
the caller), and the notice is then read and closed through the bus too."""
import pyatspi

from vpdrive import Failure, run, step, wait_for

TITLE = "Vuemont PLEXA 5.2"
OPTIONS = "Global Options"
NOTICE = "Super Fine Mode"


def scenario(s):
    s.write_settings({"Path": s.program_folder, "RandomFlag": " 1", "Info Box": " 1", "mgrain_mode": " 0"})
    app = s.start()
    title = app.window(TITLE)
    app.press("Options", within=title)
    options = app.window(OPTIONS)
    fine = app.find("Super fine", within=options)
    wait_for(lambda: fine.getState().contains(pyatspi.STATE_ENABLED), 10, '"Super fine" enabled')
    # Nobody closes the notice while the call runs: a call that waited for it would end in the
    # bus's own deadline, with an error, instead of coming back.
    try:
        fine.queryAction().doAction(0)
    except Exception as e:
        raise Failure(f'choosing "Super fine" through the bus did not come back: {e}')
    step("the choice came back")
    notice = app.window(NOTICE, seconds=10)
    step("the notice opened after the call")
    app.press("OK", within=notice)
    app.window_gone(NOTICE)
    app.press("Ok", within=options)
    app.window_gone(OPTIONS)
    app.press("Exit", within=title)
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")
    if s.settings().get("mgrain_mode") != " 1":
        raise Failure(f"the choice was not saved: mgrain_mode={s.settings().get('mgrain_mode')!r}")


run(scenario)
