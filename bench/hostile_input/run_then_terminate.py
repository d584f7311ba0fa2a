#!/usr/bin/env python3
# run_then_terminate.py SECONDS program args...: peak memory over the run, then SIGTERM and the time to end.
import os, signal, subprocess, sys, time
secs = float(sys.argv[1])
p = subprocess.Popen(sys.argv[2:], env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
peak = "?"; t_end = time.time() + secs
while time.time() < t_end and p.poll() is None:
    try:
        for l in open("/proc/%d/status" % p.pid):
            if l.startswith("VmHWM"): peak = l.split()[1]
    except OSError: pass
    time.sleep(0.2)
if p.poll() is not None: print("ended by itself (exit %d), peak %s kB" % (p.returncode, peak)); sys.exit()
t0 = time.time(); p.send_signal(signal.SIGTERM)
try: p.wait(20); print("peak %s kB, ended %.2f s after SIGTERM" % (peak, time.time() - t0))
except subprocess.TimeoutExpired: print("peak %s kB, still running 20 s after SIGTERM" % peak); p.kill(); p.wait()
