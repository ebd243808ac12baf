#!/usr/bin/env python3
"""Prints the cost of one `sim/enter /bin/true` against a bare `bwrap --ro-bind / / /bin/true`.

    bench_simstart.py [PAIRS]   (default 30)

The two sides run alternately, pair by pair, the sandbox first in even pairs and bubblewrap first
in odd ones, so a change of the machine's load touches both alike and neither always runs second;
each pair gives a ratio (sandbox start / bare bubblewrap), and the median ratio is printed with its
spread (the quartiles and the range), beside the median times of each side, in the same form as
the compiled benchmarks (bench/common/alternatedpairs.h). The sandbox root is built once
beforehand in a temporary folder and removed afterwards."""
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
        for i in range(pairs):
            if i % 2 == 0:
                s = timed(sandbox)
                b = timed(bare)
            else:
                b = timed(bare)
                s = timed(sandbox)
            times_sandbox.append(s)
            times_bare.append(b)
            ratios.append(s / b)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    q1, median, q3 = statistics.quantiles(ratios, n=4, method="inclusive")
    print(f"sim/enter /bin/true / bwrap --ro-bind / / /bin/true: ratio {median:.3f} (median of {pairs} pairs; "
          f"quartiles {q1:.3f} .. {q3:.3f}; range {min(ratios):.3f} .. {max(ratios):.3f}), "
          f"medians {statistics.median(times_sandbox) * 1000:.1f} ms and {statistics.median(times_bare) * 1000:.1f} ms")

if __name__ == "__main__":
    main()
