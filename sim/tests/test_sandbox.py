"""The sandbox itself: what the namespace shows, that nothing outside the root can be written,
that the stand-ins refuse to work outside the simulation, --fresh, and the journal."""
import os
import plistlib
import re
import subprocess

from simcase import ENTER, HOME, SimTestCase, main

BIN = os.environ.get("VELMORA_SIM_BIN", "")


class SandboxTest(SimTestCase):
    def test_the_namespace_looks_like_the_target(self):
        with open(self.host("/System/Library/CoreServices/SystemVersion.plist"), "rb") as f:
            self.assertEqual(plistlib.load(f)["ProductVersion"], "10.9.5")
        out = self.sim_ok("id -un; id -u; id -gn; echo $HOME; echo $USER; pwd; readlink /var; readlink /tmp; "
                          "command -v sudo; echo $TMPDIR").split()
        self.assertEqual(out, ["alex", "501", "staff", HOME, "alex", HOME, "private/var", "private/tmp",
                               "/sim/bin/sudo", "/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn/T/"])
        self.assertFalse(os.path.lexists(self.host("/Users/alex/Library/Preferences/com.kavel.velmora.plist")))

    def test_files_stay_writable_both_ways(self):
        self.sim_ok("echo inside > ~/Documents/new.txt && rm ~/Documents/Letters/to-the-bank.rtf")
        with open(self.host(HOME + "/Documents/new.txt")) as f:
            self.assertEqual(f.read(), "inside\n")
        self.assertFalse(os.path.exists(self.host(HOME + "/Documents/Letters/to-the-bank.rtf")))

    def test_a_command_cannot_write_outside_the_root(self):
        outside = os.path.join(self.tmp, "outside.txt")
        with open(outside, "w") as f:
            f.write("host")
        for line in ["echo x > /usr/velmora-test", "echo x > /etc/velmora-test", "echo x > /sim/bin/velmora-test",
                     "rm -f /usr/bin/true"]:
            with self.subTest(line=line):
                self.assertNotEqual(self.sim(line).returncode, 0)
        self.assertFalse(os.path.exists("/usr/velmora-test") or os.path.exists("/etc/velmora-test"))
        self.assertTrue(os.path.exists("/usr/bin/true"))
        # The host's folders are not there at all; what a command writes in their place lands in the root.
        self.assertNotEqual(self.sim(f"test -e {outside}").returncode, 0)
        self.sim_ok(f"mkdir -p {self.tmp} && echo sandbox > {outside} && echo top > /velmora-top")
        with open(outside) as f:
            self.assertEqual(f.read(), "host")
        self.assertTrue(os.path.exists(self.host("/private" + outside)))
        self.assertTrue(os.path.exists(self.host("/velmora-top")))
        for folder in ["/work", "/root", "/home", "/srv", "/opt"]:
            with self.subTest(folder=folder):
                self.assertNotEqual(self.sim(f"test -e {folder}").returncode, 0)

    def test_finding_over_the_whole_disk_stays_in_the_root(self):
        self.authenticate()
        self.assertTrue(os.path.exists(self.host(HOME + "/Documents/Letters/.DS_Store")))
        self.sim('sudo find / -name ".DS_Store" -depth -exec rm {} \\;', timeout=120)
        # Only files go: a folder of that name stays.
        self.assertEqual(self.sim_ok("find / -name .DS_Store -type f 2>/dev/null; true"), "")
        self.assertTrue(os.path.exists(self.host(HOME + "/Documents/Letters/to-the-bank.rtf")))

    def test_stand_ins_refuse_to_work_outside_the_simulation(self):
        target = os.path.join(self.tmp, "victim")
        os.mkdir(target)
        env = {k: v for k, v in os.environ.items() if not k.startswith("VELMORA_SIM")}
        for tool, args in [("sudo", ["-K"]), ("chflags", ["hidden", target]), ("killall", ["bash"]),
                           ("ls", ["-lo", target]), ("periodic", ["daily"])]:
            for extra in [{}, {"VELMORA_SIM": "1", "VELMORA_SIM_STATE": os.path.join(self.tmp, "none")}]:
                with self.subTest(tool=tool, env=extra):
                    r = subprocess.run([os.path.join(BIN, tool)] + args, env={**env, **extra}, capture_output=True)
                    self.assertEqual(r.returncode, 70)
                    self.assertIn(b"works only inside", r.stderr)
        self.assertTrue(os.path.isdir(target))

    def test_fresh_rebuilds_the_root_and_refuses_other_folders(self):
        self.authenticate()
        self.sim_ok("sudo rm -R /private/tmp/* && killall Safari")
        subprocess.run([ENTER, "--root", self.root, "--fresh", "--prepare"], check=True, capture_output=True)
        self.assertTrue(os.listdir(self.host("/private/tmp")))
        self.assertIn("MacOS/Safari", self.sim_ok("ps -x"))
        self.assertEqual(self.journal().count("killall"), 0)
        other = os.path.join(self.tmp, "precious")
        os.mkdir(other)
        open(os.path.join(other, "keep.txt"), "w").close()
        r = subprocess.run([ENTER, "--root", other, "--fresh", "true"], capture_output=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertTrue(os.path.exists(os.path.join(other, "keep.txt")))

    def test_a_new_root_named_relatively_lies_in_the_starting_folder(self):
        # Also after other relative paths (a shared folder, the script's own) were worked out.
        os.mkdir(os.path.join(self.tmp, "shared"))
        r = subprocess.run([ENTER, "--share", "shared", "--root", "new-root", "--prepare"], cwd=self.tmp,
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.isfile(os.path.join(self.tmp, "new-root", ".velmora-sim-root")))

    def test_journal_records_each_call_with_its_rights_and_quoting(self):
        self.authenticate()
        self.sim_ok("sudo mdutil -s -a; chflags nohidden ~/Library/; open 'x y.txt' 2>/dev/null; true")
        lines = self.journal().splitlines()
        stamp = r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} "
        self.assertRegex(lines[-4], stamp + r"sudo mdutil -s -a$")
        self.assertRegex(lines[-3], stamp + r"mdutil \[admin\] -s -a$")
        self.assertRegex(lines[-2], stamp + re.escape(f"chflags nohidden {HOME}/Library/") + "$")
        self.assertRegex(lines[-1], stamp + re.escape("open 'x y.txt'") + "$")


if __name__ == "__main__":
    main()
