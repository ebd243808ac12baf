#!/usr/bin/env python3
"""Prints the cost of one `sim/enter /bin/true` against a bare `bwrap --ro-bind / / /bin/true`.

    bench_simstart.py [PAIRS]   (default 30)

The two sides run alternately, pair by pair, so a change of the machine's load touches both
alike; each pair gives a ratio (sandbox start / bare bubblewrap), and the median ratio is printed
with its spread (the quartiles and the extremes), beside the median times of each side. The
sandbox root is built once beforehand in a temporary folder and removed afterwards."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ENTER = os.path.join(HERE, "..", "..", "sim", "enter")


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    pairs = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    if not os.environ.get("VELMORA_SIM_BIN"):
        os.environ["VELMORA_SIM_BIN"] = os.path.join(HERE, "..", "..", "build", "sim", "bin")
    bwrap = shutil.which("bwrap") or sys.exit("bubblewrap (bwrap) is not installed")
    work = tempfile.mkdtemp(prefix="velmora-bench-simstart-")
    try:
        root = os.path.join(work, "root")
        subprocess.run([ENTER, "--root", root, "--prepare"], check=True, capture_output=True)
        sandbox = [ENTER, "--root", root, "/bin/true"]
        bare = [bwrap, "--ro-bind", "/", "/", "/bin/true"]
        timed(sandbox)  # the first start sets up the root's owner and user lists
        times_sandbox, times_bare, ratios = [], [], []
        for _ in range(pairs):
            s = timed(sandbox)
            b = timed(bare)
            times_sandbox.append(s)
            times_bare.append(b)
            ratios.append(s / b)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    q1, median, q3 = statistics.quantiles(ratios, n=4)
    print(f"pairs: {pairs}")
    print(f"sim/enter /bin/true:             median {statistics.median(times_sandbox) * 1000:.1f} ms")
    print(f"bwrap --ro-bind / / /bin/true:   median {statistics.median(times_bare) * 1000:.1f} ms")
    print(f"ratio (sim/enter / bare bwrap):  median {median:.2f}, quartiles {q1:.2f}..{q3:.2f}, "
          f"range {min(ratios):.2f}..{max(ratios):.2f}")


if __name__ == "__main__":
    main()
