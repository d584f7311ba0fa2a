"""A screen-saver run on HiDPI Wayland outputs: at the compositor's scale 2 and at a fractional
scale of 1.25 (the toolkit's own scale factor: Qt 6.4 takes no fractional scale from the
compositor) the show's frames hold the output's device pixels, not a frame of its logical size
blown up. The run ends on the idle daemon's resume command (vuemont-plexa --end-show)."""
import sys

from wldrive import Failure, WaylandSession, png_pixels, step, wait_for
from weston import Unavailable

# The compositor's output (logical size and integer scale), the toolkit's scale factor, and the
# frame the show draws in device pixels.
CASES = [
    ((640, 400), 2, None, (1280, 800)),
    ((1280, 800), 1, "1.25", (1280, 800)),
]


def play(s, frame):
    app, dumps = s.dumped_run("Harbour.bmp", (40, 90, 200))
    dump = wait_for(lambda: s.first_dump(dumps), 30, "the first frame dump")
    size, rows = png_pixels(dump)
    if size != frame:
        raise Failure(f"the frame is {size}, not the output's {frame} device pixels")
    if rows[size[1] // 2][size[0] // 2] != (40, 90, 200):
        raise Failure(f"the middle of the frame is {rows[size[1] // 2][size[0] // 2]}, not the picture")
    status, errors = s.run_program("vuemont-plexa", "--end-show")
    if status != 0:
        raise Failure(f"vuemont-plexa --end-show ended with status {status}: {errors}")
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status} on the resume command")
    if "vmplay52 done" not in s.trace():
        raise Failure("the show did not end in order on the resume command")


def main():
    for (width, height), scale, factor, frame in CASES:
        try:
            with WaylandSession(width=width, height=height, scale=scale, scale_factor=factor) as s:
                play(s, frame)
        except Unavailable as why:
            print(f"[e2e] skipped, no Wayland compositor here: {why}", flush=True)
            return 77
        except Failure:
            return 1
        step(f"at scale {factor or scale} the show draws {frame[0]}x{frame[1]} device pixels")
    print("[e2e] passed", flush=True)
    return 0


sys.exit(main())
