"""A private Weston compositor for the Wayland scenarios, in a runtime folder of its own.

Weston's headless backend has no input devices: where a scenario needs keys, the compositor runs
nested in a private X server through its X11 backend instead, and the keys are typed into its
window there (the clients still speak Wayland alone).

As a command, runs one program under a headless compositor and ends with its status:

    weston.py [--scale=N] [--size=WIDTHxHEIGHT] [--nested] [--black-desktop] -- PROGRAM ARGUMENT...

(--nested: in a window of the X server of $DISPLAY instead, which the program keeps too;
--black-desktop: a plain black desktop without a panel or animations)
(the size of the output in the compositor's own units: at scale 2 it has twice as many pixels)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOCKET = "vp-wayland"


class Unavailable(Exception):
    """Weston is not installed or does not start here."""


def _wait(condition, seconds, what):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() >= end:
            raise Unavailable(f"{what} did not happen within {seconds} s")
        time.sleep(0.05)


class Compositor:
    """Weston on a headless output of width x height device pixels at an integer `scale`, or,
    given `x_display`, in a window of that private X server (keys reach it through xdotool)."""

    def __init__(self, width=1280, height=800, scale=1, x_display=None, outputs=1, black_desktop=False):
        if shutil.which("weston") is None:
            raise Unavailable("weston is not installed (scripts/install-deps.sh installs it)")
        self.runtime = tempfile.mkdtemp(prefix="vp-wl-")
        os.chmod(self.runtime, 0o700)
        self.width, self.height, self.scale = width, height, scale
        self.x_display = x_display
        backend = "x11-backend.so" if x_display else "headless-backend.so"
        command = ["weston", f"--backend={backend}", f"--socket={SOCKET}", f"--width={width}",
                   f"--height={height}", f"--scale={scale}", "--idle-time=0",
                   "--debug"]  # lets weston-screenshooter read the output back
        if black_desktop:
            # A desktop of plain black without a panel: a look at the screen sees only clients.
            config = os.path.join(self.runtime, "weston.ini")
            with open(config, "w") as f:
                # Nor animations: a window shows at once and goes at once, as on a bare X server.
                f.write("[shell]\nbackground-image=\nbackground-color=0xff000000\npanel-position=none\n"
                        "animation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n")
            command.append(f"--config={config}")
        else:
            command.append("--no-config")
        if x_display:
            command += ["--use-pixman", f"--output-count={outputs}"]  # each output a window of its own
        elif outputs != 1:
            raise Unavailable("weston's headless backend has one output")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("WAYLAND_DISPLAY", None)
        if x_display:
            env["DISPLAY"] = x_display
        self.log_path = os.path.join(self.runtime, "weston.log")
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen(command, env=env, stdout=self._log, stderr=subprocess.STDOUT)
        socket = os.path.join(self.runtime, SOCKET)
        try:
            _wait(lambda: os.path.exists(socket) or self.process.poll() is not None, 20, "the start of weston")
            if self.process.poll() is not None:
                raise Unavailable("weston ended at once:\n" + self.log())
            if x_display:
                self.window = None
                _wait(self._find_window, 20, "weston's window on the X server")
        except Unavailable as why:
            log = self.log()
            self.close()
            raise Unavailable(f"{why}; weston's log:\n{log}")

    def _find_window(self):
        """Weston names the X window of its output in its log ("x11 output WxH, window id N")."""
        found = re.search(r"x11 output \S+, window id (\d+)", self.log())
        self.window = found.group(1) if found else None
        return self.window

    def env(self):
        """What a client needs to find the compositor: the socket's whole path, which holds also
        where a program moves its runtime folder (the test sandbox does)."""
        return {"WAYLAND_DISPLAY": os.path.join(self.runtime, SOCKET), "XDG_RUNTIME_DIR": self.runtime}

    def key(self, name):
        """Types a key into the focused client (nested compositor only)."""
        if not self.x_display:
            raise Unavailable("the headless compositor has no keyboard")
        subprocess.run(["xdotool", "key", "--window", self.window, name], check=True,
                       env=dict(os.environ, DISPLAY=self.x_display), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def screenshot(self, folder):
        """The whole output as weston draws it, in a PNG file in `folder` (its path)."""
        os.makedirs(folder, exist_ok=True)
        before = set(os.listdir(folder))
        subprocess.run(["weston-screenshooter"], cwd=folder, env=dict(os.environ, **self.env()), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        made = sorted(set(os.listdir(folder)) - before)
        if not made:
            raise Unavailable("weston-screenshooter made no file")
        return os.path.join(folder, made[0])

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def main(argv):
    scale, size, nested, black = 1, (1280, 800), False, False
    while argv and argv[0] != "--":
        option = argv.pop(0)
        if option.startswith("--scale="):
            scale = int(option.split("=", 1)[1])
        elif option == "--nested":
            nested = True
        elif option == "--black-desktop":
            black = True
        elif option.startswith("--size="):
            size = tuple(int(n) for n in option.split("=", 1)[1].split("x"))
        else:
            print(f"weston.py: unknown option {option}", file=sys.stderr)
            return 2
    command = argv[1:]
    if not command:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        compositor = Compositor(width=size[0], height=size[1], scale=scale,
                                x_display=os.environ.get("DISPLAY") if nested else None, black_desktop=black)
    except Unavailable as why:
        print(f"weston.py: no Wayland compositor here, skipped: {why}")
        return 77  # CTest's SKIP_RETURN_CODE
    try:
        env = dict(os.environ, **compositor.env(), QT_QPA_PLATFORM="wayland")
        if not nested:
            env.pop("DISPLAY", None)
        return subprocess.run(command, env=env).returncode
    finally:
        compositor.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
