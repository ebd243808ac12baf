"""The file-level stand-ins (chflags, ls, launchctl, open, osascript's bundle scripts) and the
other spellings of names that the target's case-insensitive disk accepts."""
import os
import plistlib

from simcase import HOME, USER_FOLDERS, SimTestCase, main

L = HOME + "/Library"
OVERRIDES = "/private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist"
AGENT = "/System/Library/LaunchAgents/com.apple.notificationcenterui.plist"

# Every other spelling that Velmora's command lines use, with the item it must reach.
ALIASES = [
    ("/system/library/caches/com.apple.bootefisignature", "/System/Library/Caches/com.apple.bootefisignature"),
    ("/system/library/DirectoryServices", "/System/Library/DirectoryServices"),
    ("/library/logs/DiagnosticReports", "/Library/Logs/DiagnosticReports"),
    ("/library/caches/com.apple.QuickTime.StreamingBandwidth", "/Library/Caches/com.apple.QuickTime.StreamingBandwidth"),
    ("/system/library/coreservices/Archive Utility.app/contents/resources/Archives.prefPane",
     "/System/Library/CoreServices/Archive Utility.app/Contents/Resources/Archives.prefPane"),
    (L + "/caches/com.apple.preferencepanes.cache", L + "/Caches/com.apple.preferencepanes.cache"),
    (L + "/caches/java", L + "/Caches/Java"),
    (L + "/caches/Quicktime", L + "/Caches/QuickTime"),
    (L + "/caches/com.apple.safari", L + "/Caches/com.apple.Safari"),
    (L + "/caches/metadata/safari/history", L + "/Caches/Metadata/Safari/History"),
    (L + "/caches/metadata/safari/bookmarks", L + "/Caches/Metadata/Safari/Bookmarks"),
    (L + "/caches/camino/Iconcache", L + "/Caches/Camino/IconCache"),
    (L + "/safari/TopSites.plist", L + "/Safari/TopSites.plist"),
    (L + "/safari/form values", L + "/Safari/Form Values"),
    (L + "/cookies", L + "/Cookies"),
    (L + "/preferences/com.apple.dock.plist", L + "/Preferences/com.apple.dock.plist"),
    (L + "/logs/CrashReporter", L + "/Logs/CrashReporter"),
    (L + "/application support/firefox/profiles", L + "/Application Support/Firefox/Profiles"),
    (L + "/Mail/V2/Maildata/envelope index", L + "/Mail/V2/MailData/Envelope Index"),
    (USER_FOLDERS + "/C/com.apple.safari", USER_FOLDERS + "/C/com.apple.Safari"),
    ("/var/log/daily.out", "/private/var/log/daily.out"),
    ("/tmp", "/private/tmp"),
]

# Cleaning lines that remove an item itself through another spelling, and what must be gone.
REMOVALS = [
    ("sudo rm -R " + L + "/caches/metadata/safari/history/", L + "/Caches/Metadata/Safari/History"),
    ('sudo rm ' + L + '/Mail/V2/Maildata/"envelope index"', L + "/Mail/V2/MailData/Envelope Index"),
    ("sudo rm -R /private/var/folders/*/*/C/com.apple.Safari/", USER_FOLDERS + "/C/com.apple.safari"),
    ('sudo rm ' + L + '/safari/"Form Values"', L + "/safari/form values"),
    ("sudo rm -R " + L + "/caches/Camino", L + "/caches/camino/Iconcache"),
    ("sudo rm -R /library/logs/CrashReporter/", "/Library/Logs/CrashReporter"),
]


class FilesTest(SimTestCase):
    def library_line(self):
        return [l for l in self.sim_ok("ls -lo ~/").splitlines() if l.endswith(" Library")][0]

    def test_chflags_sets_the_hidden_flag_that_ls_lo_shows(self):
        self.assertRegex(self.library_line(), r"^drwx------@ +\d+ alex  staff  hidden +\d+ \w{3} [ \d]\d .{5} Library$")
        self.sim_ok("chflags nohidden ~/Library/")
        line = self.library_line()
        self.assertRegex(line, r"^drwx------@ +\d+ alex  staff  - +\d+ ")
        self.sim_ok("chflags hidden ~/Library/")
        self.assertIn(" hidden ", self.library_line())

    def test_ls_lo_lists_the_home_folder_like_the_target(self):
        out = self.sim_ok("ls -lo ~/").splitlines()
        self.assertEqual(out[0], "total 0")
        names = [l.split()[-1] for l in out[1:]]
        self.assertEqual(names, sorted(names))
        self.assertIn("Desktop", names)
        self.assertNotIn(".Trash", names)
        self.assertEqual(self.sim_ok("ls -ol ~/"), self.sim_ok("ls -l -o /Users/alex/"))

    def test_other_ls_calls_go_to_the_real_ls(self):
        self.assertEqual(self.sim_ok("ls -1 /Applications"), self.sim_ok("/usr/bin/ls -1 /Applications"))
        self.assertEqual(self.sim_ok("ls -la ~/Desktop"), self.sim_ok("/usr/bin/ls -la ~/Desktop"))

    def test_chflags_refuses_what_it_does_not_know(self):
        for line, message in [("chflags uchg ~/Library", b"invalid flag"), ("chflags hidden /no/such", b"No such file"),
                              ("chflags hidden", b"usage"), ("chflags -x hidden ~/Library", b"does not know")]:
            with self.subTest(line=line):
                r = self.sim(line)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(message, r.stderr)

    def overrides(self):
        with open(self.host(OVERRIDES), "rb") as f:
            return plistlib.load(f)

    def test_launchctl_w_keeps_the_disabled_state_in_the_overrides(self):
        self.sim_ok(f"launchctl unload -w {AGENT}")
        self.assertIs(self.overrides()["com.apple.notificationcenterui.agent"]["Disabled"], True)
        self.assertIn("com.apple.AirPortBaseStationAgent", self.overrides())
        self.sim_ok(f"launchctl load -w {AGENT}")
        self.assertIs(self.overrides()["com.apple.notificationcenterui.agent"]["Disabled"], False)
        self.assertNotIn("com.apple.notificationcenterui.agent", self.read_state("launchd-jobs").decode().replace(
            "com.apple.notificationcenterui.agent\n", "", 1))
        self.sim_ok(f"plutil -lint {OVERRIDES}")

    def test_launchctl_refusals(self):
        for line in ["launchctl list", "launchctl load -w /no/such.plist", "launchctl unload -x " + AGENT,
                     "launchctl load -w /System/Library/LaunchDaemons/com.apple.WindowServer.plist"]:
            with self.subTest(line=line):
                self.assertNotEqual(self.sim(line).returncode, 0)

    def test_open_records_and_opens_nothing(self):
        self.sim_ok("open '/system/library/coreservices/Archive Utility.app/contents/resources/Archives.prefPane'")
        self.sim_ok('open "/Applications/Utilities/Network Link Conditioner/Network Link Conditioner.prefPane"')
        self.sim_ok("open -n /Applications/Safari.app && open http://www.apple.com/")
        self.assertIn("open -n /Applications/Safari.app", self.journal())
        for line in ["open /no/such/thing.prefPane", "open", "open -z x"]:
            with self.subTest(line=line):
                self.assertNotEqual(self.sim(line).returncode, 0)

    def make_bundle(self, path):
        os.makedirs(self.host(path + "/Contents/MacOS"), exist_ok=True)
        with open(self.host(path + "/Contents/Info.plist"), "w") as f:
            f.write(path)

    def test_bundle_scripts(self):
        res = "/Applications/Velmora.app/Contents/Resources"
        os.makedirs(self.host(res))
        for name in ["getusername.scpt", "Reboot.scpt", "Shutdown.scpt", "VidodOzozHelper.scpt", "Other.scpt"]:
            open(self.host(f"{res}/{name}"), "w").close()
        self.assertEqual(self.sim_ok(f"osascript {res}/getusername.scpt"), "alex\n")
        for name in ["Reboot.scpt", "Shutdown.scpt"]:
            self.assertEqual(self.sim_ok(f"osascript {res}/{name}"), "")
            self.assertIn(f"osascript {res}/{name}", self.journal())
        r = self.sim(f"osascript {res}/Other.scpt")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"cannot run this script", r.stderr)

    def test_update_script_puts_the_new_bundle_in_place(self):
        self.make_bundle("/Applications/Velmora.app")
        os.makedirs(self.host("/private/tmp/h"))
        open(self.host("/private/tmp/h/VidodOzozHelper.scpt"), "w").close()
        new = USER_FOLDERS + "/T/TemporaryItems/Velmora.app"
        self.make_bundle(new)
        # The paths arrive as shell words, quoted or escaped as the application's shell paths are.
        # The script runs from outside the bundles, which move.
        script = (f"osascript /private/tmp/h/VidodOzozHelper.scpt \"'/Applications/Velmora.app'\" "
                  f"'{HOME}/.Trash/Velmora\\ \\(2.1.0\\).app' {new}")
        self.set_setting("update_auth", "denied")
        self.assertEqual(self.sim_ok(script), "UNAUTHORIZED\n")
        self.set_setting("update_auth", "granted")
        self.assertEqual(self.sim_ok(script), "OK\n")
        with open(self.host("/Applications/Velmora.app/Contents/Info.plist")) as f:
            self.assertEqual(f.read(), new)
        self.assertTrue(os.path.isdir(self.host(f"{HOME}/.Trash/Velmora (2.1.0).app")))
        self.assertFalse(os.path.exists(self.host(new)))
        # The same again: the new bundle is gone and the trash place taken.
        self.assertEqual(self.sim_ok(script), "ERROR\n")
        self.assertEqual(self.sim_ok("osascript /private/tmp/h/VidodOzozHelper.scpt /etc /private/tmp/x /Applications/Safari.app"), "ERROR\n")

    def test_every_spelling_reaches_the_same_item(self):
        for alias, real in ALIASES:
            with self.subTest(alias=alias):
                self.assertTrue(os.path.lexists(self.host(real)), real)
                out = self.sim_ok(f'readlink -f "{alias}"; readlink -f "{real}"').splitlines()
                self.assertEqual(out[0], out[1])
                self.assertEqual(self.sim(f'test -e "{alias}"').returncode, 0)

    def test_cleaning_through_other_spellings_removes_the_item(self):
        self.authenticate()
        for line, gone in REMOVALS:
            with self.subTest(line=line):
                self.assertEqual(self.sim(f'test -e "{gone}"').returncode, 0)
                self.sim_ok(line)
                self.assertNotEqual(self.sim(f'test -e "{gone}"').returncode, 0)


if __name__ == "__main__":
    main()
