"""A screen-saver run on a Wayland desktop of two outputs: the show fills the first output as a
fullscreen window, and the second output is covered in black for as long as the run lasts."""
from wldrive import Failure, png_pixels, run, step, wait_for

OUTPUT = (800, 600)
PICTURE = (40, 90, 200)


def colours(rows, left, right):
    """The colours seen on a grid of points within columns left..right of the screenshot."""
    height = len(rows)
    return {rows[y][x] for x in range(left + 2, right - 2, 37) for y in range(2, height - 2, 31)}


def scenario(s):
    app, _ = s.dumped_run("Harbour.bmp", PICTURE)
    s.wait_trace("Showing file ")

    def shows_the_run():
        size, rows = png_pixels(s.compositor.screenshot(f"{s.home}/shots"))
        if size != (2 * OUTPUT[0], OUTPUT[1]):
            raise Failure(f"the screenshot of both outputs is {size}")
        sides = [colours(rows, 0, OUTPUT[0]), colours(rows, OUTPUT[0], 2 * OUTPUT[0])]
        shown = [i for i in (0, 1) if PICTURE in sides[i] and sides[1 - i] == {(0, 0, 0)}]
        return shown and 1 - shown[0] + 1  # the covered output, 1 or 2

    covered = wait_for(shows_the_run, 20, "the show on one output and black over the other", step=0.5) - 1
    step("the show fills one output and the other is black")

    wait_for(lambda: (s.key("space") or True) and "vmplay52 done" in s.trace(), 15, "the end of the show on a key",
             step=0.5)
    if app.wait_exit() != 0:
        raise Failure("VmPlexa did not end with status 0")

    def uncovered():
        rows = png_pixels(s.compositor.screenshot(f"{s.home}/shots"))[1]
        return colours(rows, covered * OUTPUT[0], (covered + 1) * OUTPUT[0]) != {(0, 0, 0)}

    wait_for(uncovered, 10, "the desktop back on the covered output after the run", step=0.5)
    step("the cover went with the run")


run(scenario, keys=True, width=OUTPUT[0], height=OUTPUT[1], outputs=2)
