"""Shared frame of the simulation's tests: every test gets a fresh sandbox root of its own in a
temporary folder, built by sim/enter, and runs its commands inside the simulation."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ENTER = os.environ.get("VELMORA_SIM_ENTER", os.path.join(HERE, "..", "enter"))
HOME = "/Users/alex"
USER_FOLDERS = "/private/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn"


class SimTestCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="velmora-sim-test-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.root = os.path.join(self.tmp, "root")
        subprocess.run([ENTER, "--root", self.root, "--prepare"], check=True, capture_output=True)
        self.set_setting("pace_ms", "0")

    # --- running inside the simulation ---
    def sim(self, script, stdin=b"", timeout=60):
        """Runs a shell command line inside the simulation; stdin is bytes (closed after)."""
        return subprocess.run([ENTER, "--root", self.root, "sh", "-c", script], input=stdin,
                              capture_output=True, timeout=timeout)

    def sim_ok(self, script, stdin=b""):
        r = self.sim(script, stdin)
        self.assertEqual(r.returncode, 0, f"{script!r} failed: {r.stderr.decode(errors='replace')}")
        return r.stdout.decode()

    def authenticate(self, password="velmora"):
        r = self.sim("sudo -S /usr/bin/true", password.encode() + b"\n")
        self.assertEqual(r.returncode, 0, r.stderr)

    # --- looking at the root from outside ---
    def host(self, path):
        return self.root + "/fs" + path

    def state_file(self, name):
        return os.path.join(self.root, "state", name)

    def read_state(self, name):
        with open(self.state_file(name), "rb") as f:
            return f.read()

    def journal(self):
        return self.read_state("journal.log").decode()

    def set_setting(self, key, value):
        """Rewrites one key of the settings. The state folder is writable from inside, so a link
        found there is not followed (OSError): the new file replaces the old one by renaming."""
        state = os.open(os.path.join(self.root, "state"), os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW)
        try:
            old = os.open("settings", os.O_RDONLY | os.O_NOFOLLOW, dir_fd=state)
            with os.fdopen(old, encoding="utf-8") as f:
                owner = os.fstat(f.fileno())
                lines = [l for l in f.read().splitlines() if not l.startswith(key + "=")]
            lines.append(f"{key}={value}")
            new = os.open(".settings.new", os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o644,
                          dir_fd=state)
            with os.fdopen(new, "w", encoding="utf-8") as f:
                os.fchown(f.fileno(), owner.st_uid, owner.st_gid)
                f.write("\n".join(lines) + "\n")
            os.rename(".settings.new", "settings", src_dir_fd=state, dst_dir_fd=state)
        finally:
            os.close(state)


def main():
    """Runs the module's tests; VELMORA_SIM_SHARD=I/N runs only every Nth of them from the Ith on
    (counted from 0), so CTest can run one long module as several programs."""
    shard = os.environ.get("VELMORA_SIM_SHARD")
    if not shard:
        unittest.main(verbosity=2)
        return
    index, count = (int(v) for v in shard.split("/"))

    def flat(suite):
        for test in suite:
            yield from flat(test) if isinstance(test, unittest.TestSuite) else [test]

    tests = sorted(flat(unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])), key=lambda t: t.id())
    chosen = unittest.TestSuite(t for k, t in enumerate(tests) if k % count == index)
    result = unittest.TextTestRunner(verbosity=2).run(chosen)
    sys.exit(0 if result.wasSuccessful() else 1)
