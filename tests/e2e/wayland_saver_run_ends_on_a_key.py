"""A screen-saver run on a Wayland desktop: the first picture fills the output (read back from the
player's own frame dump and from the compositor's screenshot), the desktop's idle inhibit is taken for the run and given back after
it, the trace says once that input is not grabbed, a second start while the show runs starts
nothing (the idle daemon's command run again), and a key in the show's window ends it; then the
idle daemon's start and resume commands start and end a run."""
import os

from wldrive import Failure, ScreenSaverService, png_pixels, run, skipped, step, wait_for

OUTPUT = (1024, 768)
NOT_GRABBED = "Input is not grabbed"


def scenario(s):
    desktop = ScreenSaverService()
    app, dumps = s.dumped_run("Sunset Beach.bmp", (220, 120, 40))
    picture = os.path.join(s.home, "pictures", "Sunset Beach.bmp")
    s.wait_trace("Showing file " + picture)
    dump = wait_for(lambda: s.first_dump(dumps), 20, "the first frame dump")
    if png_pixels(dump)[0] != OUTPUT:
        raise Failure(f"the frame dump is {png_pixels(dump)[0]}, not as large as the output {OUTPUT}")
    # What the compositor shows: the show's black corners, not its desktop around a window.
    size, rows = png_pixels(s.compositor.screenshot(os.path.join(s.home, "shots")))
    width, height = size
    seen = {where: rows[y][x] for where, (x, y) in {
        "top left": (1, 1), "top right": (width - 2, 1), "bottom left": (1, height - 2),
        "bottom right": (width - 2, height - 2), "middle": (width // 2, height // 2)}.items()}
    wanted = {where: (220, 120, 40) if where == "middle" else (0, 0, 0) for where in seen}
    if size != OUTPUT or seen != wanted:
        raise Failure(f"the compositor shows {size} with {seen}, not the show over the whole output")
    step("the first picture fills the output")

    wait_for(lambda: ("Inhibit", 4711) in desktop.recorded(), 10, "the desktop's idle inhibit taken")
    trace = s.trace()
    if trace.count(NOT_GRABBED) != 1:
        raise Failure(f'the trace says "{NOT_GRABBED}" {trace.count(NOT_GRABBED)} times, not once')
    if "Idle inhibit held on the show's surface" in trace:
        surface = True
    elif "The compositor offers no idle inhibit" in trace:
        surface = False
        skipped("the idle inhibit on the show's surface", "this compositor does not offer the idle-inhibit protocol")
    else:
        raise Failure("the trace says nothing of the idle inhibit on the show's surface")
    step("the idle inhibits are taken and input is said not to be grabbed")

    for program in ("vuemont-plexa", "VmPlexa"):
        status, errors = s.run_program(program, "/S")
        if status != 0:
            raise Failure(f"a second {program} /S ended with status {status}: {errors}")
    if s.trace().count("Running vmplay52") != 1:
        raise Failure("a second start while the show runs played a second show")
    step("a second start while the show runs started nothing")

    wait_for(lambda: (s.key("space") or True) and "vmplay52 done" in s.trace(), 15, "the end of the show on a key",
             step=0.5)
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")
    wait_for(lambda: ("UnInhibit", 4711) in desktop.recorded(), 10, "the desktop's idle inhibit given back")
    if surface and "Idle inhibit on the show's surface released" not in s.trace():
        raise Failure("the idle inhibit on the show's surface was not released")
    step("a key ended the show and the inhibits are given back")

    # An idle daemon's recipe: its timeout command starts the saver, its resume command ends it.
    # (swayidle and hypridle themselves need an idle-notify protocol that Weston does not offer.)
    status, errors = s.run_program("vuemont-plexa", "/S")
    if status != 0:
        raise Failure(f"vuemont-plexa /S ended with status {status}: {errors}")
    s.wait_trace("Running vmplay52", times=2)
    s.wait_trace("Showing file " + picture, times=2)
    status, errors = s.run_program("vuemont-plexa", "--end-show")
    if status != 0:
        raise Failure(f"vuemont-plexa --end-show ended with status {status}: {errors}")
    s.wait_trace("vmplay52 done", times=2)
    inhibits = wait_for(lambda: [c for m, c in desktop.recorded() if m == "Inhibit"][1:], 10,
                        "the second run's idle inhibit taken")
    wait_for(lambda: ("UnInhibit", inhibits[0]) in desktop.recorded(), 10, "the second run's idle inhibit given back")
    desktop.close()
    step("the idle daemon's commands started and ended the saver")


run(scenario, keys=True, width=OUTPUT[0], height=OUTPUT[1])
