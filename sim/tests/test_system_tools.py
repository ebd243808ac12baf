"""The maintenance tools: periodic, diskutil, mdutil, plutil and the cache tools, with the
command lines exactly as Velmora runs them."""
import os
import plistlib
import time

from simcase import HOME, USER_FOLDERS, SimTestCase, main

PLUTIL_LINE = ("plutil -lint {s}~//Library/Preferences/*.plist /Library/Preferences/*plist "
               "/System/Library/LaunchDaemons/*plist /System/Library/LaunchAgents/*plist")
LSREGISTER = [
    "/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/Support/lsregister",
    "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/Support/lsregister",
]


class SystemToolsTest(SimTestCase):
    def test_periodic_appends_to_its_log_with_administrator_rights_only(self):
        for period in ["daily", "weekly", "monthly"]:
            with self.subTest(period=period):
                log = self.host(f"/private/var/log/{period}.out")
                size, mtime = os.path.getsize(log), os.path.getmtime(log)
                r = self.sim(f"periodic {period}")
                self.assertEqual(r.returncode, 1)
                self.assertIn(b"Permission denied", r.stderr)
                self.assertEqual(os.path.getsize(log), size)
                self.authenticate()
                self.sim_ok(f"sudo periodic {period}")
                self.assertGreater(os.path.getmtime(log), mtime)
                with open(log) as f:
                    self.assertTrue(f.read().endswith(f"-- End of {period} output --\n"))

    def test_smart_status_follows_the_setting(self):
        self.authenticate()
        self.assertIn("SMART Status:             Verified", self.sim_ok("sudo diskutil info disk0 | grep SMART"))
        self.set_setting("smart", "fail")
        out = self.sim_ok("sudo diskutil info disk0 | grep SMART")
        self.assertIn("Failing", out)
        self.assertNotIn("Verified", out)

    def test_disk_and_permission_checks_report(self):
        self.authenticate()
        for line, last in [("sudo diskutil VerifyDisk /", "Finished partition map verification on disk0"),
                           ("sudo diskutil verifypermissions /", "Finished verify/repair permissions on disk0s2 Macintosh HD"),
                           ("sudo diskutil repairpermissions /", "Finished verify/repair permissions on disk0s2 Macintosh HD")]:
            with self.subTest(line=line):
                out = self.sim_ok(line).splitlines()
                self.assertGreater(len(out), 5)
                self.assertEqual(out[-1], last)
        self.assertIn("Permissions repair complete", self.sim_ok("sudo diskutil repairpermissions /"))

    def test_long_checks_take_their_time(self):
        self.set_setting("pace_ms", "100")
        start = time.monotonic()
        self.sim_ok("diskutil verifypermissions /")
        self.assertGreater(time.monotonic() - start, 0.8)

    def test_spotlight_indexing_state_is_kept(self):
        self.assertIn("Indexing enabled.", self.sim_ok("mdutil -s -a"))
        r = self.sim("mdutil -i off -a")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("enabled", self.sim_ok("mdutil -s -a"))
        self.authenticate()
        self.sim_ok("sudo mdutil -i off -a")
        out = self.sim_ok("mdutil -s -a")
        self.assertIn("Indexing disabled.", out)
        self.assertNotIn("enabled", out)
        self.sim_ok("sudo mdutil -E -a")
        self.assertIn("rebuilds=1", self.read_state("mdutil").decode())
        self.sim_ok("sudo mdutil -i on -a")
        self.assertIn("Indexing enabled.", self.sim_ok("mdutil -s -a"))

    def test_plutil_reports_bad_files(self):
        bad = "/Library/Preferences/com.apple.iokit.AmbientLightSensor.plist"
        self.authenticate()
        r = self.sim("sudo " + PLUTIL_LINE.format(s=""))
        out = r.stdout.decode()
        self.assertEqual(r.returncode, 1)
        self.assertIn(f"{HOME}//Library/Preferences/com.apple.finder.plist: OK", out)
        self.assertIn("/System/Library/LaunchAgents/com.apple.notificationcenterui.plist: OK", out)
        self.assertIn(f"{bad}: Encountered unexpected EOF", out)
        quiet = self.sim("sudo " + PLUTIL_LINE.format(s="-s ")).stdout.decode().splitlines()
        self.assertEqual(quiet, [f"{bad}: Encountered unexpected EOF"])

    def test_plutil_checks_structure_and_missing_files(self):
        binary = plistlib.dumps({"a": [1, 2.5, "caf\u00e9", b"\x00"], "b": {"c": True}}, fmt=plistlib.FMT_BINARY)
        cases = {
            "good.plist": (b"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</integer></dict></plist>", True),
            "keyless.plist": (b"<plist version=\"1.0\"><dict><integer>1</integer></dict></plist>", False),
            "badint.plist": (b"<plist version=\"1.0\"><integer>one</integer></plist>", False),
            "notxml.plist": (b"hello", False),
            "deep.plist": (b"<plist>" + b"<array>" * 100000 + b"</array>" * 100000 + b"</plist>", False),
            "binary.plist": (binary, True),
            "binarycut.plist": (binary[:-1], False),
            "binarybadmarker.plist": (binary[:8] + b"\xff" + binary[9:], False),
            "binaryheader.plist": (b"bplist00\x01\x02", False),
        }
        os.makedirs(self.host("/private/tmp/p"), exist_ok=True)
        for name, (data, _) in cases.items():
            with open(self.host("/private/tmp/p/" + name), "wb") as f:
                f.write(data)
        for name, (_, good) in cases.items():
            with self.subTest(name=name):
                r = self.sim(f"plutil -lint /private/tmp/p/{name}")
                self.assertEqual(r.returncode == 0, good, r.stdout)
                self.assertEqual(r.stdout.decode().endswith(": OK\n"), good)
        r = self.sim("plutil -lint /private/tmp/p/missing.plist")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"file does not exist", r.stdout)

    def test_cache_tools_need_administrator_rights_and_do_their_job(self):
        kernelcache = self.host("/System/Library/Caches/com.apple.kext.caches/Startup/kernelcache")
        os.remove(kernelcache)
        for line in ["kextcache -system-prelinked-kernel", "update_dyld_shared_cache -force -root / -debug"]:
            with self.subTest(line=line):
                self.assertNotEqual(self.sim(line).returncode, 0)
        self.authenticate()
        self.sim_ok("sudo rm -R /system/library/caches/com.apple.kext.caches/*")
        self.sim_ok("sudo kextcache -system-prelinked-kernel && sudo kextcache -system-caches")
        self.assertEqual(os.path.getsize(kernelcache), 15 * 1024 * 1024)
        out = self.sim_ok("sudo update_dyld_shared_cache -force -root / -debug")
        self.assertIn("update_dyld_shared_cache:", out)
        self.assertTrue(os.path.exists(self.host("/private/var/db/dyld/dyld_shared_cache_x86_64")))
        self.sim_ok("sudo atsutil databases -remove && sudo dscacheutil -flushcache")
        self.assertEqual(os.listdir(self.host(USER_FOLDERS + "/C/com.apple.FontRegistry")), [])
        for path in LSREGISTER:
            with self.subTest(path=path):
                self.sim_ok(f"sudo {path} -kill -r  -domain local -domain system -domain user")

    def test_atsutil_removes_its_own_databases_never_what_a_link_leads_to(self):
        c = USER_FOLDERS + "/C"
        registry = c + "/com.apple.FontRegistry"
        sentinels = HOME + "/Documents/sentinels"
        names = ["annex.aux", "annex_aux", "fontTablesAnnex", "keep.txt"]
        self.authenticate()
        # A link planted (by the user, inside) in place of the registry folder, or of the folder
        # above it, leading to a folder of sentinels that look like the databases.
        for planted, leads_to in [(registry, sentinels), (c, sentinels + "/C")]:
            with self.subTest(planted=planted):
                folder = leads_to + registry[len(planted):]
                self.sim_ok(f"mkdir -p {folder} && cd {folder} && touch {' '.join(names)} && "
                            f"mv {planted} {planted}.real && ln -s {leads_to} {planted}")
                self.sim_ok("sudo atsutil databases -remove")
                self.assertEqual(sorted(os.listdir(self.host(folder))), names)
                self.sim_ok(f"rm {planted} && mv {planted}.real {planted} && rm -R {sentinels}")
        # The real folder: its files go, and a link among them goes itself, not what it leads to.
        self.sim_ok(f"mkdir {sentinels} && touch {sentinels}/keep.txt && ln -s {sentinels}/keep.txt {registry}/linked.aux")
        self.assertTrue(os.listdir(self.host(registry)))
        self.sim_ok("sudo atsutil databases -remove")
        self.assertEqual(os.listdir(self.host(registry)), [])
        self.assertEqual(os.listdir(self.host(sentinels)), ["keep.txt"])

    def test_lsof_names_the_font_registry_file_from_column_66_on(self):
        out = self.sim_ok("lsof | grep com.apple.FontRegistry/annex.aux | grep Finder | cut -c 66-")
        self.assertEqual(out.strip(), USER_FOLDERS + "/C/com.apple.FontRegistry/annex.aux")
        self.authenticate()
        # Velmora's own line, exactly as it runs it.
        self.sim_ok("sudo rm -rf `lsof | grep com.apple.FontRegistry/annex.aux \\> | grep Finder | cut -c 66-139`")

    def test_unknown_calls_are_refused(self):
        self.authenticate()
        for line in ["periodic hourly", "periodic", "diskutil list", "diskutil info disk9", "diskutil eraseDisk JHFS+ X disk0",
                     "mdutil -s", "mdutil -i maybe -a", "mdutil -X -a", "plutil -convert xml1 x.plist", "plutil -lint",
                     "sudo update_dyld_shared_cache -universal_boot", "sudo kextcache -clear", "atsutil server -ping",
                     "dscacheutil -q host", "lsof -i", LSREGISTER[0] + " -dump", "sudo " + LSREGISTER[1] + " -domain moon -kill"]:
            with self.subTest(line=line):
                r = self.sim(line)
                self.assertNotEqual(r.returncode, 0)
                self.assertTrue(r.stderr.strip())


if __name__ == "__main__":
    main()
