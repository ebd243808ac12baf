#!/usr/bin/env python3
"""A manual check, not run by CTest: the `defaults` and `plutil` stand-ins on a folder of real
property lists that other people wrote.

    sim/tests/check_real_plists.py FOLDER [--bin build/sim/bin]

For every *.plist of FOLDER, once as the file is and once converted to a binary property list
by plistlib, in a throw-away home folder: `plutil -lint` says OK, `defaults read` of the domain
and of every top-level key succeeds, a new key is written and deleted, and one existing key is
deleted; after each change plistlib reads the file back and every other value is unchanged
(reals compared by their exact text, so -0.0, inf and nan count). The files are only read from
FOLDER. Prints one line per file and a summary; exit status 1 when any check fails.
"""
import argparse
import datetime
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import time


def norm(v):
    if isinstance(v, dict):
        return {k: norm(x) for k, x in v.items()}
    if isinstance(v, list):
        return [norm(x) for x in v]
    if isinstance(v, float):
        return ("real", repr(v))
    if isinstance(v, datetime.datetime):
        return ("date", v.replace(microsecond=0).isoformat())
    return (type(v).__name__, v)


def count(v):
    if isinstance(v, dict):
        return 1 + sum(count(x) for x in v.values())
    if isinstance(v, list):
        return 1 + sum(count(x) for x in v)
    return 1


class Checker:
    def __init__(self, bin_dir):
        self.top = tempfile.mkdtemp(prefix="velmora-realplists-")
        self.home = os.path.join(self.top, "home")
        self.prefs = os.path.join(self.home, "Library", "Preferences")
        os.makedirs(self.prefs)
        os.makedirs(os.path.join(self.top, "state"))
        with open(os.path.join(self.top, "state", "settings"), "w") as f:
            f.write("admin_password=unused\n")
        self.env = dict(os.environ, VELMORA_SIM="1", HOME=self.home,
                        VELMORA_SIM_STATE=os.path.join(self.top, "state"),
                        VELMORA_SIM_SYSTEM_ROOT=os.path.join(self.top, "root"),
                        PATH=os.path.abspath(bin_dir) + ":" + os.environ["PATH"])
        self.env.pop("VELMORA_SIM_ADMIN", None)
        self.calls = 0
        self.slowest = 0.0

    def run(self, *args):
        start = time.monotonic()
        r = subprocess.run(list(args), env=self.env, capture_output=True, timeout=60)
        self.slowest = max(self.slowest, time.monotonic() - start)
        self.calls += 1
        return r

    def check(self, source, binary):
        """Returns (values checked, problems)."""
        with open(source, "rb") as f:
            original = plistlib.load(f)
        if not isinstance(original, dict):
            return 0, ["the root is not a dictionary"]
        domain = "org.example.check"
        path = os.path.join(self.prefs, domain + ".plist")
        if binary:
            with open(path, "wb") as f:
                plistlib.dump(original, f, fmt=plistlib.FMT_BINARY)
        else:
            shutil.copyfile(source, path)
        problems = []

        def expect(what, r):
            if r.returncode != 0:
                problems.append(f"{what}: exit {r.returncode}: {r.stderr.decode(errors='replace')[:200]}")

        def now():
            with open(path, "rb") as f:
                data = f.read()
            if binary != data.startswith(b"bplist00"):
                problems.append("the file changed its form")
            return norm(plistlib.loads(data))

        expect("plutil -lint", self.run("plutil", "-lint", path))
        expect("read", self.run("defaults", "read", domain))
        for key in original:
            expect(f"read {key!r}", self.run("defaults", "read", domain, key))
        probe = "velmora-probe-key"
        expect("write", self.run("defaults", "write", domain, probe, "-string", "probe value"))
        want = norm(original)
        want[probe] = ("str", "probe value")
        if now() != want:
            problems.append("a value changed on write")
        expect("delete the new key", self.run("defaults", "delete", domain, probe))
        if now() != norm(original):
            problems.append("a value changed on deleting the new key")
        if original:
            victim = next(iter(original))
            expect(f"delete {victim!r}", self.run("defaults", "delete", domain, victim))
            want = norm(original)
            del want[victim]
            if now() != want:
                problems.append(f"a value changed on deleting {victim!r}")
        os.remove(path)
        return count(original), problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "sim", "bin"))
    args = parser.parse_args()
    checker = Checker(args.bin)
    files = sorted(n for n in os.listdir(args.folder) if n.endswith(".plist"))
    failed = 0
    values = 0
    try:
        for name in files:
            for binary in (False, True):
                try:
                    n, problems = checker.check(os.path.join(args.folder, name), binary)
                except Exception as e:  # a file plistlib itself cannot read, for one
                    n, problems = 0, [f"{type(e).__name__}: {e}"]
                values += n
                form = "binary" if binary else "as is "
                print(f"{'ok  ' if not problems else 'FAIL'} {form} {name} ({n} values)")
                for p in problems:
                    print("       " + p)
                failed += bool(problems)
    finally:
        shutil.rmtree(checker.top, ignore_errors=True)
    print(f"{len(files)} files, each as is and as binary: {2 * len(files) - failed} passed, {failed} failed; "
          f"{values} values checked, {checker.calls} calls, slowest {checker.slowest:.2f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
