"""The simulation on a desktop: Velmora's window on a display that asks for its cookie, D-Bus
clients of both kinds on the session bus, and a screen reader's view of Velmora through the
accessibility bus. Each test brings its own X server (xvfb-run) and session bus (dbus-run-session)
with a runtime folder of its own."""
import os
import re
import shutil
import subprocess
import tempfile
import time

from simcase import ENTER, HERE, SimTestCase, main

RUN_VELMORA = os.path.join(HERE, "..", "run-velmora")
BUNDLE = os.environ.get("VELMORA_BUNDLE", "")
WAIT = 120  # seconds; generous, the tests wait for the state itself


def desktop_env(tmp):
    runtime = os.path.join(tmp, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def wait_for(probe, what):
    """Calls PROBE until it returns something true, for at most WAIT seconds."""
    deadline = time.monotonic() + WAIT
    while True:
        found = probe()
        if found or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    if not found:
        raise AssertionError(f"never saw {what}")
    return found


class Accessibles:
    """A screen reader's calls on the accessibility bus, on one connection through GLib's D-Bus
    (python3-gi): a walk through Velmora's window makes a few thousand calls, and a program
    started for each one made this the slowest test of the suite."""

    def __init__(self, address):
        from gi.repository import Gio, GLib
        self.Gio, self.GLib = Gio, GLib
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(self, dest, path, interface, method, args=None):
        """The reply's values, or None when the call fails."""
        try:
            reply = self.bus.call_sync(dest, path, interface, method, args, None,
                                       self.Gio.DBusCallFlags.NONE, 60000, None)
        except self.GLib.Error:
            return None
        return reply.unpack()

    def children(self, node):
        reply = self.call(*node, "org.a11y.atspi.Accessible", "GetChildren")
        return [tuple(child) for child in reply[0]] if reply else []

    def role(self, node):
        reply = self.call(*node, "org.a11y.atspi.Accessible", "GetRoleName")
        return reply[0] if reply else None

    def name(self, node):
        reply = self.call(*node, "org.freedesktop.DBus.Properties", "Get",
                          self.GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
        return reply[0] if reply else ""

    def tree(self, node, depth=0):
        """(role, name, node, depth) of NODE and everything below it."""
        yield self.role(node), self.name(node), node, depth
        for child in self.children(node):
            yield from self.tree(child, depth + 1)

    def get(self, node, interface, name):
        reply = self.call(*node, "org.freedesktop.DBus.Properties", "Get", self.GLib.Variant("(ss)", (interface, name)))
        return reply[0] if reply else None

    def states(self, node):
        """The names of NODE's states that a reader announces for a field."""
        reply = self.call(*node, "org.a11y.atspi.Accessible", "GetState")
        bits = reply[0][0] | reply[0][1] << 32 if reply else 0
        return {name for name, bit in (("editable", 7), ("read-only", 41)) if bits >> bit & 1}

    def act(self, node):
        return self.call(*node, "org.a11y.atspi.Action", "DoAction", self.GLib.Variant("(i)", (0,)))

    def text(self, node):
        count = self.get(node, "org.a11y.atspi.Text", "CharacterCount") or 0
        reply = self.call(*node, "org.a11y.atspi.Text", "GetText", self.GLib.Variant("(ii)", (0, count)))
        return reply[0] if reply else ""

    def set_text(self, node, text):
        return self.call(*node, "org.a11y.atspi.EditableText", "SetTextContents", self.GLib.Variant("(s)", (text,)))

    def extents(self, node):
        """NODE's rectangle on the screen: x, y, width, height."""
        reply = self.call(*node, "org.a11y.atspi.Component", "GetExtents", self.GLib.Variant("(u)", (0,)))
        return tuple(reply[0]) if reply else None

    def character_extents(self, node, offset):
        reply = self.call(*node, "org.a11y.atspi.Text", "GetCharacterExtents", self.GLib.Variant("(iu)", (offset, 0)))
        return tuple(reply) if reply else None

    def application(self, name):
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in self.children(root):
            if self.name(app) == name:
                return app
        return None


# The start of a desktop script with a screen reader: the accessibility bus started and switched
# on before Velmora starts (in the background, as $velmora), its address in $address.
WITH_SCREEN_READER = r'''
            gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
              --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null || exit 3
            address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
              --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/")
            "$2" --root "$1" > "$1/velmora.out" 2>&1 &
            velmora=$!
'''


def python_with_gi():
    """A Python that has GLib's bindings for the reader: Debian's own (python3-gi)."""
    for candidate in ("/usr/bin/python3", shutil.which("python3")):
        if candidate and subprocess.run([candidate, "-c", "import gi"], capture_output=True).returncode == 0:
            return candidate
    raise AssertionError("no python3 with python3-gi (dev/packages.txt installs it)")


class DesktopTest(SimTestCase):
    def setUp(self):
        super().setUp()
        self.env = desktop_env(self.tmp)
        # Velmora has been started before (its backup folder is there), so it opens on the main
        # window without the first-run question.
        self.sim_ok("mkdir -p ~/Library/'Application Support'/Velmora")

    def on_desktop(self, script, display=True, timeout=WAIT * 3):
        """Runs a shell script on the host in a session bus of its own (and an X server)."""
        command = ["dbus-run-session", "--", "sh", "-c", script, ENTER, self.root, RUN_VELMORA]
        if display:
            command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] + command
        env = dict(self.env, VELMORA_BUNDLE=BUNDLE, PYTHON=python_with_gi())
        return subprocess.run(command, capture_output=True, env=env, timeout=timeout)

    def test_both_kinds_of_dbus_client_call_the_sandboxs_own_session_bus(self):
        # dbus-send signs in through libdbus, which names its user id; gdbus through GLib. With
        # --desktop both reach the session bus of the simulated system, not the host's; without
        # it there is no session bus inside at all.
        script = r'''
            host=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                   --method org.freedesktop.DBus.GetId)
            echo "host $host"
            "$0" --root "$1" --desktop sh -c '
              dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.GetId | sed "s/^ */libdbus /"; echo
              echo "gdbus $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                --method org.freedesktop.DBus.GetId)"'
            "$0" --root "$1" sh -c 'echo "plain ${DBUS_SESSION_BUS_ADDRESS:-none}"'
        '''
        r = self.on_desktop(script, display=False)
        self.assertEqual(r.returncode, 0, r.stderr)
        ids = dict(line.split(" ", 1) for line in r.stdout.decode().splitlines() if line.strip())
        host_id = re.search(r"'([0-9a-f]{32})'", ids["host"]).group(1)
        inside_id = ids["libdbus"].strip()
        self.assertRegex(inside_id, r"^[0-9a-f]{32}$")
        self.assertEqual(re.search(r"'([0-9a-f]{32})'", ids["gdbus"]).group(1), inside_id)
        self.assertNotEqual(inside_id, host_id)
        self.assertEqual(ids["plain"], "none")

    def test_velmora_shows_its_window_on_a_display_with_a_cookie(self):
        if not os.path.isfile(os.path.join(BUNDLE, "Contents/MacOS/Velmora")):
            self.skipTest("Velmora is not built")
        # xvfb-run's server asks for the cookie it filed under this machine's host name.
        script = r'''
            test -n "$XAUTHORITY" && xauth list | grep -q MIT-MAGIC-COOKIE-1 || { echo "no cookie"; exit 3; }
            "$2" --root "$1" > "$1/velmora.out" 2>&1 &
            velmora=$!
            # Waits until a window of that name is shown (the first one made stays hidden).
            shown() {
              for window in $(xdotool search --name '^Velmora$' 2>/dev/null); do
                if xwininfo -id "$window" | grep -q IsViewable; then xwininfo -id "$window"; return 0; fi
              done
              return 1
            }
            until shown; do
              kill -0 $velmora 2>/dev/null || { echo "Velmora ended"; exit 4; }
              sleep 0.2
            done
            kill $velmora
        '''
        r = self.on_desktop(script)
        with open(os.path.join(self.root, "velmora.out"), errors="replace") as f:
            log = f.read()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr + log.encode())
        out = r.stdout.decode()
        self.assertIn("IsViewable", out, log)
        # The main window, at the Maintenance section's size.
        self.assertRegex(out, r"Width: 654\b", log)
        self.assertNotIn("Authorization required", log)

    def test_a_live_task_ends_with_its_last_lines_in_view(self):
        if not os.path.isfile(os.path.join(BUNDLE, "Contents/MacOS/Velmora")):
            self.skipTest("Velmora is not built")
        # Maintenance > Misc > "Check Preferences", Start, as a user does it (here through a screen
        # reader's calls); the preference check's output comes in pieces while the window shows it.
        self.set_setting("pace_ms", "40")
        shots = os.environ.get("VELMORA_SHOTS", os.path.join(tempfile.gettempdir(), "velmora-shots"))
        os.makedirs(shots, exist_ok=True)
        script = WITH_SCREEN_READER + r'''
            "$PYTHON" "$1/../task.py" "$address"
            status=$?
            import -window root "$SHOT"
            kill $velmora
            exit $status
        '''
        with open(os.path.join(self.tmp, "task.py"), "w") as f:
            f.write(TASK.replace("HERE", repr(HERE)))
        self.env["SHOT"] = os.path.join(shots, "OutputScreenAfterTask.png")
        r = self.on_desktop(script)
        with open(os.path.join(self.root, "velmora.out"), errors="replace") as f:
            log = f.read()
        out = r.stdout.decode()
        self.assertEqual(r.returncode, 0, out + r.stderr.decode(errors="replace") + log)
        # The password sheet's name is only shown: a reader does not announce it as editable.
        self.assertIn("name field editable: False", out)
        self.assertIn("closing line shown", out)
        value, maximum = re.search(r"scroll bar: ([\d.]+) of ([\d.]+)", out).groups()
        self.assertGreater(float(maximum), 0, out)  # the output is longer than the window
        self.assertEqual(float(value), float(maximum), out)
        self.assertIn("last line in view", out)

    def test_a_screen_reader_sees_the_main_window_and_its_sections(self):
        if not os.path.isfile(os.path.join(BUNDLE, "Contents/MacOS/Velmora")):
            self.skipTest("Velmora is not built")
        # The accessibility bus is started and switched on before Velmora starts, as on a desktop
        # with a screen reader; then the reader (this test) looks through the registry.
        script = WITH_SCREEN_READER + r'''
            "$PYTHON" "$1/../reader.py" "$address" "$1/../button"
            status=$?
            # Another process inside, on the same filtered bus, tries what the reader just did
            # with Velmora's controls: the application's tree, its button's name, a press of it.
            if [ $status = 0 ]; then
              "$0" --root "$1" --desktop --share "$1/../button" sh -c '
                read -r name path < /sim/share
                AT_SPI_BUS_ADDRESS=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
                  --method org.a11y.Bus.GetAddress | sed -E "s/^\(\x27(.*)\x27,\)$/\1/")
                echo "inside bus: $AT_SPI_BUS_ADDRESS"
                for call in "$name $path org.a11y.atspi.Accessible.GetName" \
                            "$name $path org.a11y.atspi.Action.DoAction 0" \
                            "org.a11y.atspi.Registry /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren"; do
                  set -- $call
                  dest=$1 object=$2 method=$3; shift 3
                  if out=$(gdbus call --address "$AT_SPI_BUS_ADDRESS" --dest "$dest" --object-path "$object" \
                      --method "$method" "$@" 2>&1); then echo "inside answered $method: $out"
                  else echo "inside refused $method"; fi
                done'
            fi
            kill $velmora
            exit $status
        '''
        with open(os.path.join(self.tmp, "reader.py"), "w") as f:
            f.write(READER.replace("HERE", repr(HERE)))
        r = self.on_desktop(script)
        with open(os.path.join(self.root, "velmora.out"), errors="replace") as f:
            log = f.read()
        self.assertEqual(r.returncode, 0, (r.stdout + r.stderr).decode(errors="replace") + log)
        out = r.stdout.decode()
        self.assertIn("main window: frame", out)
        # Inside, nothing of another application can be read or pressed, nor the list of them.
        self.assertIn("inside bus: unix:path=/run/user/501/at-spi/bus", out)
        for method in ("GetName", "DoAction", "GetChildren"):
            self.assertIn(f"inside refused org.a11y.atspi.{'Action' if method == 'DoAction' else 'Accessible'}.{method}",
                          out)
        self.assertNotIn("inside answered", out)


# The screen reader's side, run on the host inside the test's session: it finds the main window
# with its section buttons and the Restore section's choices.
READER = r'''
import sys
sys.path.insert(0, HERE)
from test_desktop import Accessibles, wait_for

a11y = Accessibles(sys.argv[1])
app = wait_for(lambda: a11y.application("Velmora"), "Velmora on the accessibility bus")

def main_window():
    for window in a11y.children(app):
        below = [(r, nm, node) for r, nm, node, _ in a11y.tree(window)]
        sections = [s for s in ("Maintenance", "Tweaks", "Cleaning", "Restore")
                    if any((r, nm) == ("push button", s) for r, nm, _ in below)]
        if len(sections) == 4:
            return window, below
    return None

window, below = wait_for(main_window, "the main window with its four section buttons")
print("main window:", a11y.role(window), a11y.name(window))
radios = sorted(nm for r, nm, _ in below if r == "radio button")
print("radio buttons:", radios)
if a11y.role(window) != "frame":
    sys.exit("the main window is not shown as a window")
if len(radios) < 3:
    sys.exit("the Restore section's choices are not radio buttons: " + repr([(r, nm) for r, nm, _ in below]))
# The Tweaks button, for the process inside that tries to read and press it.
button = next(node for r, nm, node in below if (r, nm) == ("push button", "Tweaks"))
print("button:", a11y.name(button))
with open(sys.argv[2], "w") as f:
    f.write(" ".join(button) + "\n")
'''


# A user's run of one live task, through the reader's calls: Misc, "Check Preferences", Start,
# the password, then a look at the output window once its closing line is there.
TASK = r'''
import sys
sys.path.insert(0, HERE)
from test_desktop import Accessibles, wait_for

a11y = Accessibles(sys.argv[1])
app = wait_for(lambda: a11y.application("Velmora"), "Velmora on the accessibility bus")

def find(role, name, under=None):
    for window in ([under] if under else a11y.children(app)):
        for r, nm, node, _ in a11y.tree(window):
            if r == role and (name is None or nm == name):
                return window, node
    return None

def maintenance_misc():
    """The Maintenance section's "Misc" (the Tweaks section has one as well)."""
    for window in a11y.children(app):
        for _, _, node, _ in a11y.tree(window):
            tabs = {a11y.name(c): c for c in a11y.children(node) if a11y.role(c) == "page tab"}
            if "Rebuild" in tabs and "Misc" in tabs:
                return tabs["Misc"]
    return None
a11y.act(wait_for(maintenance_misc, "the Maintenance section's Misc sub-page"))
_, box = wait_for(lambda: find("check box", "Check Preferences"), "the Check Preferences box")
a11y.act(box)
a11y.act(find("push button", "Start")[1])

def password_sheet():
    for window in a11y.children(app):
        below = [(r, nm, node) for r, nm, node, _ in a11y.tree(window)]
        if ("push button", "OK") in [(r, nm) for r, nm, _ in below]:
            fields = sorted((a11y.extents(node)[1], node) for r, _, node in below if r == "text")
            if len(fields) == 2:
                return window, fields[0][1], fields[1][1]
    return None
sheet, name, password = wait_for(password_sheet, "the password sheet with its name above its password")
print("name field editable:", "editable" in a11y.states(name))
a11y.set_text(password, "velmora")
a11y.act(find("push button", "OK", sheet)[1])

closing = "Finished Checking .plist files."
def output_area():
    for window in a11y.children(app):
        if a11y.name(window) == "Preferences":
            for r, nm, node, _ in a11y.tree(window):
                if r in ("text", "entry") and closing in a11y.text(node):
                    return window, node
    return None
window, area = wait_for(output_area, "the closing line in the output window")
print("closing line shown")
# The vertical one: the horizontal bar is switched off and has no size.
bar = max((node for r, nm, node, _ in a11y.tree(window) if r == "scroll bar"), key=lambda n: a11y.extents(n)[3])
value = a11y.get(bar, "org.a11y.atspi.Value", "CurrentValue")
maximum = a11y.get(bar, "org.a11y.atspi.Value", "MaximumValue")
print(f"scroll bar: {value} of {maximum}")
x, y, width, height = a11y.extents(area)
count = a11y.get(area, "org.a11y.atspi.Text", "CharacterCount")
cx, cy, cw, ch = a11y.character_extents(area, count - 1)
print(f"last character at {cx}, {cy} in {x}, {y}, {width} x {height}")
if y <= cy and cy + ch <= y + height:
    print("last line in view")
'''


if __name__ == "__main__":
    main()
