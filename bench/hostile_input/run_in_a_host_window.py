#!/usr/bin/env python3
# Runs a program inside a host window of the given size: peak memory, end time
# after the host is destroyed.   run_in_a_host_window.py W H SECONDS program args... ({} = window id)
import ctypes, os, subprocess, sys, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong; x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
for f in ("XMapWindow", "XDestroyWindow"): getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
w, h, secs = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
d = x.XOpenDisplay(None)
win = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, w, h, 0, 0, 0)
x.XMapWindow(d, win); x.XSync(d, 0)
args = [a.replace("{}", str(win)) for a in sys.argv[4:]]
p = subprocess.Popen(args, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
peak = "?"
t_end = time.time() + secs
while time.time() < t_end and p.poll() is None:
    try:
        for l in open("/proc/%d/status" % p.pid):
            if l.startswith("VmHWM"): peak = l.split()[1]
    except OSError: pass
    time.sleep(0.2)
t0 = time.time(); x.XDestroyWindow(d, win); x.XSync(d, 0)
try:
    p.wait(20); print("%dx%d: peak %s kB, ended %.2f s after the host went" % (w, h, peak, time.time() - t0))
except subprocess.TimeoutExpired:
    print("%dx%d: peak %s kB, still running 20 s after the host went" % (w, h, peak)); p.kill(); p.wait()
