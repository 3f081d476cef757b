#!/usr/bin/env python3
"""Start-to-first-frame of the window: spawns the game N times (fresh data folder each) and times
from the spawn to its "Window: first frame shown" log line. Needs a display (run under xvfb-run).
    bench/window-first-frame.py [BINARY] [RUNS] [extra game arguments...]"""
import statistics, subprocess, sys, tempfile, time

binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/tenfold"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
times = []
for _ in range(runs):
    with tempfile.TemporaryDirectory() as data:
        start = time.monotonic()
        game = subprocess.Popen([binary, "--data-dir", data] + sys.argv[3:], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        for line in game.stderr:
            if "first frame shown" in line:
                times.append((time.monotonic() - start) * 1000)
                break
        game.terminate()
        game.wait()
if not times:
    sys.exit("no run showed a frame")
print("first frame: median %.0f ms, min %.0f, max %.0f, %d runs" %
      (statistics.median(times), min(times), max(times), len(times)))
