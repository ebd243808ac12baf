"""ps -x, killall and the close-all-applications script over the running applications."""
from simcase import SimTestCase, main

CLOSE_ALL = "\r".join([
    'set white_list to {"Finder","Velmora"}', "try", ' tell application "Finder"',
    "  set process_list to the name of every process whose visible is true", " end tell",
    " repeat with i from 1 to (number of items in process_list)", "   set this_process to item i of the process_list",
    "   if this_process is not in white_list then", '       tell application this_process', "      quit",
    "   end tell", "   end if", "end repeat", "on error", "end try"])


class ProcessesTest(SimTestCase):
    def commands(self):
        return [line[24:].strip() for line in self.sim_ok("ps -x").splitlines()[1:]]

    def pid_of(self, executable_path_end):
        for line in self.sim_ok("ps -x").splitlines()[1:]:
            if line.rstrip().endswith(executable_path_end):
                return int(line.split()[0])
        return None

    def test_ps_lists_the_applications_in_the_target_format(self):
        out = self.sim_ok("ps -x").splitlines()
        self.assertEqual(out[0], "  PID TTY           TIME CMD")
        for line in out[1:]:
            self.assertRegex(line, r"^ *\d+ \?\? +\d+:\d\d\.\d\d .+")
        text = "\n".join(out)
        self.assertIn("/Applications/Safari.app/Contents/MacOS/Safari -psn_0_86037", text)
        self.assertIn("/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder", text)
        # The iTunes check looks for the name followed by a blank.
        self.assertIn("MacOS/iTunes ", text)
        # Real processes of the namespace are listed too, among them ps itself.
        self.assertIn("ps -x", text)

    def test_killall_ends_applications_and_launchd_restarts_its_own(self):
        dock_before = self.pid_of("/MacOS/Dock")
        self.sim_ok("killall Safari")
        self.assertFalse(any(c.startswith("/Applications/Safari.app/") for c in self.commands()))
        self.sim_ok("killall Dock")
        dock_after = self.pid_of("/MacOS/Dock")
        self.assertIsNotNone(dock_after)
        self.assertNotEqual(dock_before, dock_after)
        self.assertIn("killall Dock", self.journal())

    def test_killall_ends_real_processes_of_the_namespace(self):
        out = self.sim_ok("sleep 30 & sleep 0.2; killall sleep; wait $!; echo status=$?")
        self.assertIn("status=143", out)

    def test_killall_without_match_fails_with_the_real_message(self):
        for line in ["killall Safari; killall Safari", "killall NoSuchApp"]:
            with self.subTest(line=line):
                r = self.sim(line)
                self.assertEqual(r.returncode, 1)
                self.assertIn(b"No matching processes belonging to you were found", r.stderr)

    def test_close_all_script_quits_visible_applications_but_the_white_list(self):
        for how in ["osascript -e \"$(cat /sim/state/script)\"", "osascript < /sim/state/script",
                    "cp /sim/state/script /private/tmp/close.applescript; osascript /private/tmp/close.applescript"]:
            with self.subTest(how=how):
                self.setUp()
                with open(self.state_file("script"), "w") as f:
                    f.write(CLOSE_ALL)
                self.sim_ok(how)
                names = " ".join(self.commands())
                for gone in ["MacOS/Safari", "MacOS/Mail", "MacOS/iTunes ", "MacOS/Terminal", "MacOS/TextEdit"]:
                    self.assertNotIn(gone, names)
                for kept in ["MacOS/Finder", "MacOS/Dock", "MacOS/SystemUIServer", "MacOS/iTunesHelper"]:
                    self.assertIn(kept, names)

    def test_bad_calls_are_refused(self):
        for line in ["ps -o pid", "ps aux", "killall -NOSIGNAL Dock", "killall",
                     "osascript -e 'display dialog \"hello\"'", "osascript /no/such.scpt"]:
            with self.subTest(line=line):
                r = self.sim(line)
                self.assertNotEqual(r.returncode, 0)
                self.assertTrue(r.stderr.strip())


if __name__ == "__main__":
    main()
