"""Drives the real programs end to end: a private X server, a sandboxed HOME, VmPlexa started with
the accessibility bus on, and its windows found and pressed through that bus (pyatspi), as a
screen reader or a person would reach them.

A scenario is a small script:

    from vpdrive import Session
    with Session() as s:
        s.write_settings({"RandomFlag": " 1"})
        app = s.start()
        title = app.window("Vuemont PLEXA 5.2")
        app.press("Run Slide Show", within=title)

Every wait has a deadline and fails with a message saying what did not happen.
"""
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

BIN_DIR = os.environ.get("VP_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/bin"))
SETTINGS_SECTION = "Vuemont Plexa"


class Failure(Exception):
    pass


def wait_for(condition, seconds, what, step=0.05):
    """Returns condition()'s first true value; fails saying `what` did not happen in time."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise Failure(f"{what} did not happen within {seconds} s")
        time.sleep(step)


def read_show(path):
    """The slides of a custom-show file as lists of their seven fields (texts unquoted); None while
    the file is missing or not yet whole."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    try:
        count = int(lines[0].rsplit(",", 1)[1])
    except (IndexError, ValueError):
        return None
    if len(lines) < count + 1:
        return None
    return [[p.strip('"') for p in line.split(",")] for line in lines[1:count + 1]]


def step(text):
    print(f"[e2e] {text}", flush=True)


def write_wav(path, seconds=0.5, rate=8000):
    """A quiet 8-bit mono PCM WAV."""
    samples = bytes([128 + (8 if (i // 10) % 2 else -8) for i in range(int(seconds * rate))])
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, rate, rate, 1, 8)
    data = struct.pack("<4sI", b"data", len(samples)) + samples
    with open(path, "wb") as f:
        f.write(struct.pack("<4sI4s", b"RIFF", 4 + len(fmt) + len(data), b"WAVE") + fmt + data)


def write_bmp(path, width, height, rgb):
    """A plain 24-bit BMP of one colour."""
    row = bytes(rgb[::-1]) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


class _ScreenSaverInfo(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong), ("eventMask", ctypes.c_ulong)]


class XServer:
    """A private Xvfb, so that grabs and full-screen windows of parallel tests never meet."""

    SAVER_OFF, SAVER_ON = 0, 1

    def __init__(self, width=1280, height=1024):
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.process.stdout.readline().decode().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self._xlib = ctypes.CDLL("libX11.so.6")
        self._xss = ctypes.CDLL("libXss.so.1")
        self._xlib.XOpenDisplay.restype = ctypes.c_void_p
        self._xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self._xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._xss.XScreenSaverAllocInfo.restype = ctypes.POINTER(_ScreenSaverInfo)
        self._xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_ScreenSaverInfo)]
        self._conn = self._xlib.XOpenDisplay(self.display.encode())
        if not self._conn:
            raise Failure(f"cannot open the X display {self.display}")
        self._xlib.XStringToKeysym.restype = ctypes.c_ulong
        self._xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        # The accessibility registry, started on demand by the session bus, sends the keys that
        # scenarios type through it to this display.
        subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + self.display], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keysym(self, name):
        value = self._xlib.XStringToKeysym(name.encode())
        if not value:
            raise Failure(f"no key named {name}")
        return value

    def run(self, *command):
        subprocess.run(list(command), env=dict(os.environ, DISPLAY=self.display), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def key(self, name):
        self.run("xdotool", "key", name)

    def saver_state(self):
        """The server's own screen saver: SAVER_ON while it blanks the screen."""
        info = self._xss.XScreenSaverAllocInfo()
        self._xss.XScreenSaverQueryInfo(self._conn, self._xlib.XDefaultRootWindow(self._conn), info)
        return info.contents.state

    def close(self):
        self.process.kill()
        self.process.wait()


class App:
    """A running VmPlexa and its windows on the accessibility bus."""

    def __init__(self, process, session):
        self.process = process
        self.session = session

    def _application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def _windows(self):
        app = self._application()
        if app is None:
            return []
        windows = []
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
                windows.append(w)
        return windows

    def has_window(self, name):
        return any(w.name == name for w in self._windows())

    def window(self, name, seconds=30):
        """Waits for a shown window with that title."""
        self._check_running()
        return wait_for(lambda: next((w for w in self._windows() if w.name == name), None), seconds,
                        f'the window "{name}"')

    def window_gone(self, name, seconds=30):
        wait_for(lambda: not self.has_window(name), seconds, f'the closing of the window "{name}"')

    def find(self, name, role=None, within=None, seconds=30):
        """Waits for a showing control named `name` (its text without '&'), of `role` if given."""

        def look():
            roots = [within] if within is not None else self._windows()
            for root in roots:
                found = pyatspi.findDescendant(
                    root, lambda a: a.name == name and (role is None or a.getRole() == role)
                    and a.getState().contains(pyatspi.STATE_SHOWING))
                if found is not None:
                    return found
            return None

        return wait_for(look, seconds, f'the control "{name}"')

    def press(self, name, role=pyatspi.ROLE_PUSH_BUTTON, within=None, seconds=30):
        """Presses a button once it is enabled (the press lands a moment later)."""
        control = self.find(name, role, within, seconds)
        wait_for(lambda: control.getState().contains(pyatspi.STATE_ENABLED), seconds, f'"{name}" enabled')
        control.queryAction().doAction(0)
        return control

    def choose(self, name, within=None, seconds=30):
        """Chooses an option button (or ticks a check box) and waits until it shows as chosen:
        a press through the bus is animated and lands a moment later."""
        control = self.press(name, role=None, within=within, seconds=seconds)
        wait_for(lambda: control.getState().contains(pyatspi.STATE_CHECKED), seconds, f'"{name}" chosen')
        return control

    def set_text(self, name, text, within=None):
        control = self.find(name, pyatspi.ROLE_TEXT, within)
        control.queryEditableText().setTextContents(text)

    def click(self, name, role=None, within=None, seconds=30):
        """Clicks the middle of a control with the mouse, as a person would (grid cells and list
        entries have no action of their own)."""
        control = self.find(name, role, within, seconds)
        x, y, w, h = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.session.x.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        return control

    # The keyboard, through the accessibility bus as an on-screen keyboard or a screen reader
    # sends it: keys by their X names ("Tab", "space", "Down"), text as typed.
    def key(self, name):
        pyatspi.Registry.generateKeyboardEvent(self.session.x.keysym(name), None, pyatspi.KEY_SYM)

    def type_text(self, text):
        for c in text:
            pyatspi.Registry.generateKeyboardEvent(self.session.x.keysym(c), None, pyatspi.KEY_SYM)

    LISTS = (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE)

    def focused(self):
        """The control that has the keyboard focus, or None. A list's current entry says it is
        focused whether or not its list is, so the entries of a list are looked at only while the
        list itself has the focus (and the list, not its entry, is the answer)."""
        def search(a):
            state = a.getState()
            if state.contains(pyatspi.STATE_FOCUSED):
                return a
            if a.getRole() in self.LISTS or not state.contains(pyatspi.STATE_SHOWING):
                return None
            for i in range(a.childCount):
                child = a.getChildAtIndex(i)
                found = child is not None and search(child)
                if found:
                    return found
            return None
        windows = self._windows()
        # The active window holds the focus; the others only when none says it is active.
        active = [w for w in windows if w.getState().contains(pyatspi.STATE_ACTIVE)]
        for w in active or windows:
            found = search(w)
            if found is not None:
                return found
        return None

    def wait_focus(self, matches, what, seconds=10):
        return wait_for(lambda: (lambda f: f if f is not None and matches(f) else None)(self.focused()), seconds,
                        f"the focus on {what}")

    @staticmethod
    def identity(control):
        """What tells one control from another across separate looks at the bus."""
        if control is None:
            return None
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return control.name, control.getRole(), box.x, box.y, box.width, box.height

    def tab_to(self, target, role=None, limit=60):
        """Presses Tab until the control named `target` (of `role`, if given) has the focus, or the
        control for which `target(control)` holds; fails when Tab never reaches it."""
        def hit(a):
            if callable(target):
                return target(a)
            return a.name == target and (role is None or a.getRole() == role)
        for _ in range(limit):
            current = self.focused()
            if current is not None and hit(current):
                return current
            before = self.identity(current)
            self.key("Tab")
            wait_for(lambda: self.identity(self.focused()) != before, 10,
                     f'the focus to leave "{current and current.name}"')
        raise Failure(f'Tab never reaches "{target}"')

    def press_key_and_wait(self, key, condition, what, seconds=10):
        self.key(key)
        return wait_for(condition, seconds, what)

    def wait_exit(self, seconds=30):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"VmPlexa did not end within {seconds} s")

    def _check_running(self):
        if self.process.poll() is not None:
            raise Failure(f"VmPlexa ended early with status {self.process.returncode}")


class Session:
    """One end-to-end run: X server, D-Bus session (the caller runs under dbus-run-session), a
    sandboxed HOME with its program folder, and the programs started in it."""

    def __init__(self):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            raise Failure("run scenarios under dbus-run-session (CTest does)")
        self.home = tempfile.mkdtemp(prefix="vp-e2e-")
        self.config = os.path.join(self.home, ".config")
        self.program_folder = os.path.join(self.home, ".local/share/Vuemont Plexa") + "/"
        self.trace_path = os.path.join(self.home, ".local/state/vmplay52.log")
        os.makedirs(self.config)
        os.makedirs(self.program_folder)
        self.settings_path = os.path.join(self.config, "Vuemont Plexa.ini")
        self.x = XServer()
        self.apps = []

    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        for app in self.apps:
            if app.process.poll() is None:
                app.process.kill()
                app.process.wait()
        self.x.close()
        if kind is None:
            shutil.rmtree(self.home, ignore_errors=True)
        else:
            print(f"[e2e] FAILED: {value}\n[e2e] sandbox kept at {self.home}", file=sys.stderr, flush=True)
            if os.path.exists(self.trace_path):
                print("[e2e] trace log:\n" + self.trace(), file=sys.stderr, flush=True)
        return False

    def env(self):
        env = dict(os.environ, HOME=self.home, DISPLAY=self.x.display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
        for v in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "QT_SCALE_FACTOR"):
            env.pop(v, None)
        return env

    def start(self, *arguments, program="VmPlexa", cwd=None):
        """Starts a program; `cwd` is the folder it starts in (where its file dialogs open)."""
        process = subprocess.Popen([os.path.join(BIN_DIR, program), *arguments], env=self.env(), cwd=cwd)
        app = App(process, self)
        self.apps.append(app)
        return app

    # The settings file, read and written as the programs do (one section, CRLF lines).
    def settings(self):
        values = {}
        if os.path.exists(self.settings_path):
            with open(self.settings_path, encoding="latin-1") as f:
                for line in f.read().splitlines():
                    if "=" in line and not line.startswith("["):
                        key, value = line.split("=", 1)
                        values[key.strip()] = value
        return values

    def write_settings(self, values):
        merged = self.settings()
        merged.update(values)
        text = f"[{SETTINGS_SECTION}]\r\n" + "".join(f"{k}={v}\r\n" for k, v in merged.items())
        with open(self.settings_path, "w", encoding="latin-1", newline="") as f:
            f.write(text)
        os.chmod(self.settings_path, 0o600)

    def write_custom_show(self, name, slides):
        """slides: (picture path, description, delay seconds, effect, speed) tuples."""
        lines = [f'"Vuemont Plexa",,,,,,,{len(slides)}']
        for path, description, delay, effect, speed in slides:
            lines.append(f'"{path}","{description}",{delay},{effect},{speed},"",0')
        with open(os.path.join(self.program_folder, name), "w", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")

    def picture(self, name, rgb, size=(320, 240)):
        folder = os.path.join(self.home, "pictures")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        write_bmp(path, size[0], size[1], rgb)
        return path

    def trace(self):
        if not os.path.exists(self.trace_path):
            return ""
        with open(self.trace_path, encoding="latin-1") as f:
            return f.read()

    def wait_trace(self, text, times=1, seconds=20):
        wait_for(lambda: self.trace().count(text) >= times, seconds,
                 f'the trace line "{text}" (x{times})', step=0.1)


def run(scenario):
    """Runs a scenario function with a fresh session; exit status 0 on success, 1 on failure."""
    try:
        with Session() as session:
            scenario(session)
    except Failure:
        sys.exit(1)
    print("[e2e] passed", flush=True)
