#!/usr/bin/env python3
# Plays a looped MIDI in Vmsound, then sends END: time to exit, peak memory.
#   sound_end_after_looped_empty_midi.py BIN/Vmsound [FILE.mid]   (without a file: one that lasts no time)
import os, socket, subprocess, sys, time, tempfile
vmsound = sys.argv[1]
rt = tempfile.mkdtemp(prefix="vmsrt"); os.chmod(rt, 0o700)
path = os.path.join(rt, "m.link")
srv = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM); srv.bind(path); srv.listen(1)
mid = sys.argv[2] if len(sys.argv) > 2 else os.path.join(rt, "empty.mid")
if len(sys.argv) <= 2:
    open(mid, "wb").write(bytes.fromhex("4d546864000000060000000100604d54726b0000000400ff2f00"))
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
p = subprocess.Popen([vmsound, "--link", "m.link", "--runtime-folder", rt, "--verbose"], env=env)
c, _ = srv.accept()
c.sendall(b"HELLO VmPlexa VmPlexa\n")
time.sleep(0.5)
def val(item, v): c.sendall(("VALUE %s %s\n" % (item, v)).encode())
val("sound_command_dde", "CLI4"); val("sound_command_dde", "CLP1"); val("sound_filename_dde", mid)
time.sleep(2)
def hwm():
    for l in open("/proc/%d/status" % p.pid):
        if l.startswith("VmHWM"): return l.split()[1]
cpu0 = os.times()
t0 = time.time(); val("sound_command_dde", ""); val("sound_command_dde", "END")
peak = hwm()
try:
    p.wait(10); print("ended %.2f s after END, exit %d, peak %s kB" % (time.time() - t0, p.returncode, peak))
except subprocess.TimeoutExpired:
    st = open("/proc/%d/stat" % p.pid).read().split()
    print("still running 10 s after END, peak %s kB, cpu ticks user+sys %s" % (hwm(), int(st[13]) + int(st[14])))
    p.kill(); p.wait()
