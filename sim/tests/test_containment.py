"""Ways out of the sandbox, each tried and each refused: pushing input into the terminal, the
host's loopback and abstract sockets, links planted in the root for the host-side scripts to
follow, and the host root's rights when the sandbox is started by root. Nothing outside the root
may be created, changed or deleted."""
import contextlib
import errno
import os
import pty
import select
import shutil
import socket
import stat
import subprocess
import tempfile
import threading

from simcase import ENTER, HERE, SimTestCase, main

RUN_VELMORA = os.path.join(HERE, "..", "run-velmora")


def snapshot(folder):
    """Every entry below FOLDER with its kind, size, times and content, to see any change."""
    seen = {}
    for top, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(top, name)
            st = os.lstat(path)
            content = None
            if stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    content = f.read()
            seen[os.path.relpath(path, folder)] = (stat.S_IFMT(st.st_mode), st.st_size, st.st_mtime_ns, content)
    return seen


class ContainmentTest(SimTestCase):
    def setUp(self):
        super().setUp()
        # A host folder with something to lose, outside the root.
        self.victim = os.path.join(self.tmp, "host-folder")
        os.makedirs(os.path.join(self.victim, "Velmora.app"))
        with open(os.path.join(self.victim, "precious.txt"), "w") as f:
            f.write("keep me\n")
        self.victim_before = snapshot(self.victim)

    def assertVictimUntouched(self):
        self.assertEqual(snapshot(self.victim), self.victim_before)

    @contextlib.contextmanager
    def planted(self, inside_path, target):
        """What a process inside leaves behind: INSIDE_PATH in the root moved aside and replaced by
        a link (a folder that holds mount points can be renamed from inside, not removed)."""
        path = self.host(inside_path)
        self.assertFalse(os.path.islink(os.path.dirname(path)))
        aside = path + ".aside"
        os.rename(path, aside)
        os.symlink(target, path)
        owner = os.lstat(self.host("/"))
        os.lchown(path, owner.st_uid, owner.st_gid)
        try:
            yield
        finally:
            os.unlink(path)
            os.rename(aside, path)

    # --- the terminal ---
    def run_on_terminal(self, command, typed=b""):
        """Runs COMMAND on a terminal of its own session, as a desktop's terminal window runs the
        user's shell, types TYPED into it, and returns the output and whatever input is left
        waiting in the terminal once the command has ended (what the host's shell would read)."""
        main_fd, sub_fd = pty.openpty()

        def own_terminal():
            import fcntl
            import termios
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        p = subprocess.Popen(command, stdin=sub_fd, stdout=sub_fd, stderr=sub_fd, preexec_fn=own_terminal)
        os.write(main_fd, typed)
        output = b""
        while p.poll() is None:
            ready, _, _ = select.select([main_fd], [], [], 0.2)
            if ready:
                output += os.read(main_fd, 65536)
        p.wait(timeout=60)
        os.set_blocking(sub_fd, False)
        try:
            left = os.read(sub_fd, 4096)
        except BlockingIOError:
            left = b""
        os.close(sub_fd)
        os.close(main_fd)
        return p.returncode, output, left

    # Pushes its argument into standard input's terminal as typed keys (TIOCSTI); prints how
    # many keys went in and whether it has a controlling terminal.
    PUSH = ("perl -e 'my $n = 0; for my $c (split //, $ARGV[0]) { $n++ if ioctl(STDIN, 0x5412, $c) } "
            "print \"pushed $n \", (open(my $t, \"<\", \"/dev/tty\") ? \"has-tty\" : \"no-tty\"), \"\\n\"'")

    def test_a_command_cannot_push_input_into_the_terminal(self):
        status, output, left = self.run_on_terminal(
            [ENTER, "--root", self.root, "sh", "-c", self.PUSH + " 'echo HOST-RAN\n'"])
        self.assertEqual(status, 0, output)
        self.assertIn(b"pushed 0 no-tty", output)
        self.assertEqual(left, b"")

    def test_the_interactive_shell_cannot_push_input_into_the_terminal(self):
        # The shell inside runs the push, then ends; a push that reached the host's terminal
        # would wait there for the host's shell to run it.
        typed = (self.PUSH + " 'exit\necho HOST-RAN\n'\nexit\n").encode()
        status, output, left = self.run_on_terminal([ENTER, "--root", self.root], typed)
        self.assertIn(b"pushed", output)
        self.assertNotIn(b"HOST-RAN", left)
        self.assertEqual(left, b"")

    # --- the network ---
    def test_the_hosts_loopback_and_abstract_sockets_are_out_of_reach(self):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(4)
        self.addCleanup(listener.close)
        abstract = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        name = f"velmora-test-{os.getpid()}-{id(self)}"
        abstract.bind("\0" + name)
        abstract.listen(4)
        self.addCleanup(abstract.close)
        accepted = []

        def watch():
            while True:
                ready, _, _ = select.select([listener, abstract], [], [], 0.1)
                for s in ready:
                    accepted.append(s.accept())
                if stop.is_set():
                    return

        stop = threading.Event()
        watcher = threading.Thread(target=watch)
        watcher.start()
        try:
            port = listener.getsockname()[1]
            probe = ("import socket, sys\n"
                     "def tcp():\n"
                     f"    socket.create_connection(('127.0.0.1', {port}), timeout=5)\n"
                     "def unix():\n"
                     "    s = socket.socket(socket.AF_UNIX)\n"
                     f"    s.connect('\\0{name}')\n"
                     "for name, f in (('tcp', tcp), ('abstract', unix)):\n"
                     "    try:\n"
                     "        f(); print(name, 'reached')\n"
                     "    except OSError as e:\n"
                     "        print(name, 'refused')\n")
            out = self.sim_ok("python3 -", stdin=probe.encode())
        finally:
            stop.set()
            watcher.join()
        self.assertEqual(out.split(), ["tcp", "refused", "abstract", "refused"])
        self.assertEqual(accepted, [])

    def test_a_loopback_server_inside_serves_inside(self):
        # The updater's tests start their HTTP server inside the sandbox's own network.
        script = ("python3 -m http.server --bind 127.0.0.1 8123 --directory /System/Library/CoreServices "
                  ">/dev/null 2>&1 & "
                  "python3 -c 'import time, urllib.request\n"
                  "for _ in range(600):\n"
                  "    try:\n"
                  "        print(urllib.request.urlopen(\"http://127.0.0.1:8123/SystemVersion.plist\").status); break\n"
                  "    except OSError: time.sleep(0.1)\n'; kill $!")
        self.assertEqual(self.sim_ok(script).split(), ["200"])

    # --- links planted in the root ---
    def fake_bundle(self):
        bundle = os.path.join(self.tmp, "build", "Velmora.app")
        os.makedirs(os.path.join(bundle, "Contents", "MacOS"))
        program = os.path.join(bundle, "Contents", "MacOS", "Velmora")
        with open(program, "w") as f:
            f.write("#!/bin/sh\necho started\n")
        os.chmod(program, 0o755)
        return bundle

    def test_installing_the_bundle_follows_no_planted_link(self):
        bundle = self.fake_bundle()
        env = dict(os.environ, VELMORA_BUNDLE=bundle, DISPLAY=":velmora-none")
        for target in [self.victim, "/oldroot" + self.victim, "../../../../../../../.." + self.victim]:
            with self.subTest(target=target), self.planted("/Applications", target):
                subprocess.run([RUN_VELMORA, "--root", self.root], env=env, capture_output=True, timeout=120)
                self.assertVictimUntouched()
        # With /Applications whole again, the same install works.
        r = subprocess.run([RUN_VELMORA, "--root", self.root], env=env, capture_output=True, timeout=120)
        self.assertIn(b"started", r.stdout, r.stderr)
        self.assertTrue(os.path.isfile(self.host("/Applications/Velmora.app/Contents/MacOS/Velmora")))

    def test_a_planted_mount_point_is_refused(self):
        plain = [ENTER, "--root", self.root, "true"]
        # The display's socket is mounted under /private/tmp.
        on_display = ["xvfb-run", "-a", "sh", "-c", '"$0" --root "$1" true', ENTER, self.root]
        r = subprocess.run(on_display, capture_output=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        outside = [self.victim, "/oldroot" + self.victim, "../" * 12 + self.victim.lstrip("/")]
        cases = [(inside, target, plain) for inside in ["/sim", "/run"] for target in outside]
        for inside, target, command in cases:
            with self.subTest(inside=inside, target=target), self.planted(inside, target):
                r = subprocess.run(command, capture_output=True, timeout=120)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(b"leads out of the root", r.stderr)
                self.assertVictimUntouched()
        # Nothing is mounted in the folders the sandbox can write (the state folder, the temporary
        # folder the display's socket is reached through): a link there leads nowhere, and the
        # sandbox still starts.
        cases = [("/sim/state", target, plain) for target in outside]
        cases += [(inside, outside[1], on_display) for inside in ["/private/tmp", "/private/tmp/.X11-unix"]]
        for inside, target, command in cases:
            with self.subTest(inside=inside, target=target), self.planted(inside, target):
                r = subprocess.run(command, capture_output=True, timeout=120)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertVictimUntouched()

    def test_a_link_swapped_in_while_a_sandbox_starts_leads_nowhere(self):
        # One sandbox keeps swapping links to the host folder in for the places bubblewrap mounts
        # at (or once did), while another is started 50 times on a display.
        # The host folder belongs to the sandbox's own host user, as the user's files do on a
        # desktop, so only the sandbox's walls keep it out.
        victim = tempfile.mkdtemp(prefix="velmora-race-")
        self.addCleanup(shutil.rmtree, victim, ignore_errors=True)
        os.chmod(victim, 0o755)
        owner = os.lstat(self.host("/"))
        os.chown(victim, owner.st_uid, owner.st_gid)
        stop = self.state_file("stop-swapping")
        attacker = subprocess.Popen(
            [ENTER, "--root", self.root, "sh", "-c", SWAPPER, "/oldroot" + victim],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            self.assertEqual(attacker.stdout.readline(), b"swapping\n")
            starts = ("for i in $(seq 50); do \"$0\" --root \"$1\" true || echo failed $i; done; "
                      "touch \"$2\"")
            r = subprocess.run(["xvfb-run", "-a", "sh", "-c", starts, ENTER, self.root, stop],
                               capture_output=True, timeout=500)
        finally:
            if not os.path.exists(stop):
                open(stop, "w").close()
            attacker.wait(timeout=120)
            attacker.stdout.close()
        self.assertEqual(os.listdir(victim), [])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertNotIn(b"failed", r.stdout, r.stderr)

    def test_the_temporary_folder_is_made_inside(self):
        with self.planted("/private/var/folders/kq", self.victim):
            self.sim_ok("rm -r /private/var/folders/kq.aside/*/T")
            # Inside, the link leads to a path that does not exist there; the command still runs.
            self.assertEqual(self.sim_ok("echo ran"), "ran\n")
            self.assertVictimUntouched()

    def test_the_settings_helper_follows_no_planted_link(self):
        target = os.path.join(self.victim, "precious.txt")
        self.sim_ok(f"ln -sf {target} /sim/state/settings")
        with self.assertRaises(OSError) as caught:
            self.set_setting("sudoers", "no")
        self.assertEqual(caught.exception.errno, errno.ELOOP)
        self.assertVictimUntouched()

    # --- the display's cookie ---
    def test_the_displays_cookie_is_the_users_alone_and_leaves_no_copy_on_the_host(self):
        # The launcher has xauth rewrite the cookie in a temporary folder of the host (TMPDIR) and
        # hands it to bubblewrap; no copy of the secret may stay behind there or in the root.
        host_tmp = os.path.join(self.tmp, "host-tmp")
        os.mkdir(host_tmp)
        inside = 'stat -c "%a %U" "$XDG_RUNTIME_DIR" "$XAUTHORITY"; xauth list | grep -c MIT-MAGIC-COOKIE-1'
        starts = 'TMPDIR="$2" "$0" --root "$1" sh -c "$3"'
        r = subprocess.run(["xvfb-run", "-a", "sh", "-c", starts, ENTER, self.root, host_tmp, inside],
                           capture_output=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.decode().split(), ["700", "alex", "600", "alex", "1"])
        self.assertEqual(os.listdir(host_tmp), [])
        self.assertEqual([n for n in os.listdir(os.path.join(self.root, "host")) if n.startswith("run.")], [])

    # --- the host root's rights ---
    def test_started_by_root_the_user_has_no_rights_of_root(self):
        if os.getuid() != 0:
            self.skipTest("the host root's rights can be tried only when started by root")
        r = self.sim("head -n 1 /etc/shadow")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(b"Permission denied", r.stderr)
        self.assertEqual(r.stdout, b"")
        # What a command makes belongs to an unprivileged host id, and the host root's own files
        # are nobody's inside.
        self.sim_ok("touch ~/made-inside")
        self.assertNotEqual(os.lstat(self.host("/Users/alex/made-inside")).st_uid, 0)
        self.assertNotEqual(self.sim("touch /etc/velmora-test").returncode, 0)
        self.assertEqual(self.sim_ok("stat -c %u /usr/bin/true").strip(), "65534")


# The attacker's loop inside: each place is moved aside and a link to the host folder ($0) put in
# its stead for a moment, then the place comes back; it says when it runs and ends when the
# state folder holds "stop-swapping".
SWAPPER = r'''
echo swapping
while [ ! -e /sim/state/stop-swapping ]; do
  for place in /private/tmp/.X11-unix /sim /run /usr /sim/state; do
    if mv -T "$place" "$place.aside" 2>/dev/null; then
      ln -s "$0" "$place" 2>/dev/null
      i=0; while [ $i -lt 20 ]; do i=$((i + 1)); done
      rm -f "$place"
      mv -T "$place.aside" "$place"
    fi
  done
done
'''


if __name__ == "__main__":
    main()
