"""sudo: the password check, the credential, the refusals, and that the password never
ends up anywhere."""
import os
import subprocess
import time

from simcase import ENTER, SimTestCase, main

SPECIAL_PASSWORDS = [
    "dollar $HOME and $(id)",
    'double "quotes" inside',
    "back\\slash\\",
    "back`quote`s",
    "  blanks around  ",
    "all: $ \" \\ ` and  blanks",
    "ünïcødé wörd",
]


class SudoTest(SimTestCase):
    def test_right_password_leaves_a_credential_for_later_commands(self):
        r = self.sim("sudo -S /usr/bin/true", b"velmora\n")
        self.assertEqual(r.returncode, 0, r.stderr)
        # A later command on another shell needs no password and runs with the simulation's rights.
        self.assertEqual(self.sim_ok("sudo sh -c 'echo $VELMORA_SIM_ADMIN'").strip(), "1")

    def test_wrong_and_empty_passwords_are_refused(self):
        for typed in [b"wrong\n", b"velmora \n", b"Velmora\n", b"\n"]:
            with self.subTest(typed=typed):
                r = self.sim("sudo -S /usr/bin/true", typed)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(b"Sorry, try again.", r.stderr)
                self.assertNotIn(b"sudoers", r.stderr)
                self.assertNotEqual(self.sim("sudo /usr/bin/true").returncode, 0, "no credential may be left")

    def test_no_input_at_all_is_refused(self):
        r = self.sim("sudo -S /usr/bin/true", b"")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(b"no password was provided", r.stderr)

    def test_passwords_with_special_characters_pass_byte_for_byte(self):
        for password in SPECIAL_PASSWORDS:
            with self.subTest(password=password):
                self.set_setting("admin_password", password)
                self.sim_ok("sudo -K")
                r = self.sim("sudo -S /usr/bin/true", password.encode() + b"\n")
                self.assertEqual(r.returncode, 0, r.stderr)
                # One character less is wrong.
                self.sim_ok("sudo -K")
                r = self.sim("sudo -S /usr/bin/true", password[:-1].encode() + b"\n")
                self.assertNotEqual(r.returncode, 0)

    def test_minus_K_forgets_the_credential(self):
        self.authenticate()
        self.sim_ok("sudo /usr/bin/true")
        self.sim_ok("sudo -K")
        r = self.sim("sudo /usr/bin/true")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"no tty present", r.stderr)

    def test_without_credential_fails_at_once_even_with_input_left_open(self):
        # The shared shell keeps its standard input open; sudo must not wait on it.
        p = subprocess.Popen([ENTER, "--root", self.root, "sudo", "rm", "-R", "/private/tmp/velmora-sample.txt"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = p.communicate(timeout=15)
        finally:
            p.kill() if p.poll() is None else None
            p.stdin.close()
        self.assertEqual(p.returncode, 1)
        self.assertTrue(os.path.exists(self.host("/private/tmp/velmora-sample.txt")))

    def test_credential_times_out(self):
        self.set_setting("sudo_timeout", "0")
        self.authenticate()
        self.assertNotEqual(self.sim("sudo /usr/bin/true").returncode, 0)

    def test_user_not_in_sudoers_is_refused_with_the_word_sudoers(self):
        self.set_setting("sudoers", "no")
        r = self.sim("sudo -S /usr/bin/true", b"velmora\n")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"alex is not in the sudoers file.  This incident will be reported.", r.stderr)
        self.assertNotEqual(self.sim("sudo /usr/bin/true").returncode, 0)

    def test_user_without_password_runs_anything(self):
        self.set_setting("nopasswd", "yes")
        self.assertEqual(self.sim("sudo -S /usr/bin/true", b"any text\n").returncode, 0)
        self.assertEqual(self.sim_ok("sudo sh -c 'echo $VELMORA_SIM_ADMIN'").strip(), "1")

    def test_sudo_inside_sudo_needs_no_second_password(self):
        self.authenticate()
        self.sim_ok("sudo -K; true")
        # The writer's CUPS line runs "sudo sudo rm": the inner sudo runs as administrator.
        self.authenticate()
        self.sim_ok("sudo sudo rm -R  /private/var/spool/cups/*")
        self.assertEqual(os.listdir(self.host("/private/var/spool/cups")), [])

    def test_bad_calls_are_refused(self):
        for line in ["sudo -x /usr/bin/true", "sudo", "sudo -K /usr/bin/true"]:
            with self.subTest(line=line):
                r = self.sim(line)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(b"usage: sudo", r.stderr)
        self.authenticate()
        r = self.sim("sudo no-such-command")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"sudo: no-such-command: command not found", r.stderr)

    def test_password_is_never_written_anywhere(self):
        secret = "Sekr3t $ \" \\ ` pass"
        self.set_setting("admin_password", secret)
        self.sim("sudo -S /usr/bin/true", secret.encode() + b"\n")
        self.sim("sudo -S /usr/bin/true", b"wrong-" + secret.encode() + b"\n")
        self.sim("sudo -S ls /", secret.encode() + b"\n")
        self.assertIn("sudo -S /usr/bin/true", self.journal())
        for folder, _, files in os.walk(self.root):
            for name in files:
                path = os.path.join(folder, name)
                if name == "settings" or os.path.islink(path) or not os.path.isfile(path):
                    continue
                if os.path.getsize(path) > 4 * 1024 * 1024:
                    continue
                with open(path, "rb") as f:
                    self.assertNotIn(secret.encode(), f.read(), path)

    def test_arguments_reach_the_command_byte_for_byte(self):
        # A name that is not UTF-8 text must reach rm as it stands, never as the look-alike that
        # decoding it as text and encoding it again makes (U+FFFD in place of the bytes).
        tmp = os.fsencode(self.host("/private/tmp"))

        def spelled(path):  # a shell word that stands for exactly these bytes
            return "\"$(printf '" + "".join(f"\\{b:03o}" for b in path) + "')\""

        self.authenticate()
        for name in [b"v\xff", b"caf\xe9.txt", "caf\u00e9 blank.txt".encode()]:
            with self.subTest(name=name):
                look_alike = name.decode("utf-8", "replace").encode()
                for n in {name, look_alike}:
                    self.sim_ok("printf sentinel > " + spelled(b"/private/tmp/" + n))
                self.sim_ok("sudo rm " + spelled(b"/private/tmp/" + name))
                self.assertFalse(os.path.lexists(tmp + b"/" + name))
                if look_alike != name:
                    self.assertTrue(os.path.exists(tmp + b"/" + look_alike))
        # The journal stays one line of text a call, and still tells the bytes apart.
        journal = self.read_state("journal.log").decode("utf-8")
        self.assertIn(" sudo rm '/private/tmp/v'$'\\xff'''\n", journal)
        self.assertIn(" sudo rm '/private/tmp/caf'$'\\xe9''.txt'\n", journal)

    def test_done_when_sudo_rm_empties_the_sandbox_tmp_only(self):
        marker = os.path.join(self.tmp, "outside.txt")
        with open(marker, "w") as f:
            f.write("outside the root")
        before = sorted(os.listdir(self.host("/private/tmp")))
        self.assertTrue(before)
        r = self.sim("sudo rm -R /private/tmp/*")
        self.assertNotEqual(r.returncode, 0)
        self.assertEqual(sorted(os.listdir(self.host("/private/tmp"))), before)
        self.authenticate()
        self.sim_ok("sudo rm -R /private/tmp/*")
        self.assertEqual(os.listdir(self.host("/private/tmp")), [])
        with open(marker) as f:
            self.assertEqual(f.read(), "outside the root")


if __name__ == "__main__":
    main()
