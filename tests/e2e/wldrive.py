"""The end-to-end sessions of vpdrive on a private Wayland compositor: the programs are started
with no X display at all, so that every window they open is a native Wayland window.

    from wldrive import WaylandSession, run
    with WaylandSession(keys=True) as s:
        app = s.start()

`keys=True` nests the compositor in the session's private X server, whose keyboard reaches the
focused Wayland client (Weston's headless backend has no input devices); otherwise the
compositor is headless, at the given size and integer scale. Nested, it can have several
outputs side by side (`outputs=2`).
"""
import os
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

from gi.repository import Gio, GLib

import vpdrive
from vpdrive import Failure, step, wait_for
from weston import Compositor, Unavailable


class ScreenSaverService:
    """A stand-in for the desktop's org.freedesktop.ScreenSaver on the session bus, recording the
    Inhibit and UnInhibit calls it gets."""

    XML = """<node><interface name="org.freedesktop.ScreenSaver">
      <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="u" direction="out"/></method>
      <method name="UnInhibit"><arg type="u" direction="in"/></method>
    </interface></node>"""

    def __init__(self):
        self.calls = []  # ("Inhibit", cookie) and ("UnInhibit", cookie)
        self._lock = threading.Lock()
        self._owned = threading.Event()
        self._context = GLib.MainContext()
        self._loop = GLib.MainLoop(self._context)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        if not self._owned.wait(10):
            raise Failure("the stand-in screen-saver service did not take its bus name")

    def _serve(self):
        self._context.push_thread_default()
        info = Gio.DBusNodeInfo.new_for_xml(self.XML).interfaces[0]

        def on_call(connection, sender, path, interface, method, parameters, invocation):
            with self._lock:
                if method == "Inhibit":
                    cookie = 4711 + len(self.calls)
                    self.calls.append(("Inhibit", cookie))
                    invocation.return_value(GLib.Variant("(u)", (cookie,)))
                else:
                    self.calls.append(("UnInhibit", parameters.unpack()[0]))
                    invocation.return_value(None)

        def on_bus(connection, name):
            connection.register_object("/org/freedesktop/ScreenSaver", info, on_call, None, None)

        Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.ScreenSaver", Gio.BusNameOwnerFlags.NONE,
                         on_bus, lambda *a: self._owned.set(), None)
        self._loop.run()

    def recorded(self):
        with self._lock:
            return list(self.calls)

    def close(self):
        self._context.invoke_full(GLib.PRIORITY_DEFAULT, self._loop.quit)


class WaylandSession(vpdrive.Session):
    def __init__(self, keys=False, width=1280, height=800, scale=1, scale_factor=None, outputs=1):
        super().__init__()
        self.scale_factor = scale_factor  # the toolkit's own (QT_SCALE_FACTOR), for fractional scales
        try:
            self.compositor = Compositor(width, height, scale, x_display=self.x.display if keys else None,
                                         outputs=outputs)
        except Unavailable:
            self.x.close()
            raise

    def __exit__(self, kind, value, tb):
        try:
            return super().__exit__(kind, value, tb)
        finally:
            if kind is not None:
                print("[e2e] weston's log:\n" + self.compositor.log(), file=sys.stderr, flush=True)
            self.compositor.close()

    def env(self):
        """No X display, no platform asked for: the programs choose Wayland themselves."""
        env = super().env()
        for v in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(v, None)
        env.update(self.compositor.env())
        if self.scale_factor:
            env["QT_SCALE_FACTOR"] = self.scale_factor
        return env

    def key(self, name):
        self.compositor.key(name)

    def dumped_run(self, picture, rgb):
        """Saves a random show of one picture (made as `picture` in `rgb`) and starts its
        screen-saver run with the player's frame dump on; the run and the dump's folder."""
        path = self.picture(picture, rgb)
        folder = os.path.dirname(path)
        self.write_settings({"ErrorTrace": "ON", "Path": self.program_folder, "RandomFlag": " 1",
                             "Dissolve Type": " 0", "Info Box": " 0"})
        with open(os.path.join(self.program_folder, "vuemonts.rss"), "w", newline="") as f:
            f.write(f'"Vuemont Plexa",0,1,0,15,0,0,1,1\r\n"{folder}"\r\n"{self.config}"\r\n')
        # The dump folder is given relative to the pictures' folder: a "/t" anywhere on the
        # command line (as in "/tmp") would make the run a windowed test run.
        return self.start("/S", "--snapshot-dir=dump", cwd=folder), os.path.join(folder, "dump")

    @staticmethod
    def first_dump(folder):
        """The first frame the player dumped there, once written; None before."""
        names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        first = os.path.join(folder, names[0]) if names else None
        return first if first and os.path.getsize(first) else None

    def run_program(self, program, *arguments, seconds=30):
        """Runs a program to its end; its status and what it wrote on standard error. The output
        goes through a file: a pipe would stay open in a program it starts (the player)."""
        with tempfile.TemporaryFile(mode="w+") as errors:
            done = subprocess.run([os.path.join(vpdrive.BIN_DIR, program), *arguments], env=self.env(),
                                  stdout=subprocess.DEVNULL, stderr=errors, timeout=seconds)
            errors.seek(0)
            return done.returncode, errors.read()


def png_pixels(path):
    """The size and the (r, g, b) rows of an 8-bit RGB or RGBA PNG file, as screenshots are."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is no PNG file")
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour not in (2, 6):
        raise Failure(f"{path}: a PNG of depth {depth} and colour type {colour} is not read here")
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = previous[x], previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        previous = line
    return (width, height), rows


def skipped(what, why):
    """Says that one part of a scenario could not run here, and why."""
    step(f"SKIPPED {what}: {why}")


def run(scenario, **session_options):
    """As vpdrive.run, on a Wayland session; a machine without Weston skips the scenario (77)."""
    try:
        with WaylandSession(**session_options) as session:
            scenario(session)
    except Unavailable as why:
        print(f"[e2e] skipped, no Wayland compositor here: {why}", flush=True)
        sys.exit(77)
    except Failure:
        sys.exit(1)
    print("[e2e] passed", flush=True)


__all__ = ["Failure", "ScreenSaverService", "WaylandSession", "png_pixels", "run", "skipped", "step", "wait_for"]
