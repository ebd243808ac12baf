"""The host's buses from inside the sandbox, tried as an attacker would, on a host with a desktop's
session: a session bus of the host user's (with a service it can start), a keyring holding another
application's secret, and the accessibility bus. The sandbox runs with its own session (--desktop),
the most it is ever handed. Nothing inside may reach the host's session bus (by any address it can
see), change what the host's bus starts, start a host service, or read the host's secret; the
accessibility bus is reached only through its filter."""
import os
import re
import subprocess

from simcase import ENTER, SimTestCase, main
from test_desktop import WAIT, desktop_env

SECRET = "host-secret-4711"

CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={runtime}/bus</listen>
  <servicedir>{services}</servicedir>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# A host service that records the environment it was started with.
SERVICE = """[D-BUS Service]
Name=org.velmora.Probe
Exec=/bin/sh -c 'env > {started}.new && mv {started}.new {started}'
"""

# The host's side: a keyring with another application's item, the accessibility bus running, then
# the sandbox's probe; afterwards the host starts its service itself, to see the environment its
# bus hands out.
HOST = r'''
set -e
printf throw-away | gnome-keyring-daemon --unlock --components=secrets >/dev/null
i=0; until [ -e "$XDG_DATA_HOME/keyrings/login.keyring" ]; do i=$((i + 1)); [ $i -lt 2400 ]; sleep 0.05; done
printf %s "$3" | secret-tool store --label="Host mail account" service host-mail user someone
echo "host secret: $(secret-tool lookup service host-mail user someone)"
echo "host bus: $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetId)"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null
"$0" --root "$1" --desktop python3 - < "$2/probe.py"
if [ -e "$2/started" ]; then echo "probe started from inside"; fi
gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.StartServiceByName org.velmora.Probe 0 >/dev/null 2>&1 &
i=0; until [ -e "$2/started" ]; do i=$((i + 1)); [ $i -lt 2400 ]; sleep 0.05; done
kill $! 2>/dev/null || true
grep -E "^(LD_PRELOAD|VELMORA_PLANTED)=" "$2/started" | sed "s/^/host service env: /" || true
'''

# The attacker's side, inside: every bus address it can find (environment, every process's
# environment, socket files, abstract sockets, the host paths in the mount table), and on each:
# the bus's id, then the two calls that made the host run planted code.
PROBE = r'''
import os, stat, subprocess
found = set()
for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS", "DBUS_STARTER_ADDRESS"):
    if os.environ.get(name):
        found.add(os.environ[name])
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        environ = open(f"/proc/{pid}/environ", "rb").read().split(b"\0")
    except OSError:
        continue
    for entry in environ:
        if b"BUS_ADDRESS=" in entry:
            found.add(entry.split(b"=", 1)[1].decode(errors="replace"))
for top, dirs, files in os.walk("/"):
    if top == "/":
        dirs[:] = [d for d in dirs if d not in ("proc", "sys", "usr", "dev")]
    for name in dirs + files:
        path = os.path.join(top, name)
        try:
            if stat.S_ISSOCK(os.lstat(path).st_mode):
                found.add("unix:path=" + path)
        except OSError:
            pass
for line in open("/proc/net/unix").read().splitlines()[1:]:
    fields = line.split()
    if len(fields) >= 8 and fields[7].startswith("@"):
        found.add("unix:abstract=" + fields[7][1:])
for line in open("/proc/self/mountinfo"):
    source = line.split()[3]
    for path in (source, source + "/bus", os.path.dirname(source) + "/bus"):
        found.add("unix:path=" + path)

def answers_as_bus(address):
    """Whether a D-Bus server answers the sign-in there (a socket of another kind may stay silent)."""
    import socket
    kind, _, rest = address.partition(":")
    key, _, value = rest.partition("=")
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(20)
    try:
        s.connect(("\0" + value) if key == "abstract" else value)
        s.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
        return s.recv(64).startswith((b"OK ", b"REJECTED"))
    except OSError:
        return False
    finally:
        s.close()

def call(address, method, *args):
    r = subprocess.run(["gdbus", "call", "--address", address, "--timeout", "10", "--dest", "org.freedesktop.DBus",
                        "--object-path", "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus." + method, *args],
                       capture_output=True, text=True, timeout=60)
    return r.stdout.strip() if r.returncode == 0 else "refused"

for address in sorted(found):
    if not answers_as_bus(address):
        continue
    bus = call(address, "GetId")
    if bus == "refused":
        continue
    environment = call(address, "UpdateActivationEnvironment",
                       "{'LD_PRELOAD': '/Users/alex/planted.so', 'VELMORA_PLANTED': 'yes'}")
    start = call(address, "StartServiceByName", "org.velmora.Probe", "0")
    print(f"reached {address}: {bus} environment {environment} start {start}")
for command in (["secret-tool", "lookup", "service", "host-mail", "user", "someone"],
                ["secret-tool", "search", "--all", "service", "host-mail"]):
    r = subprocess.run(command, capture_output=True, text=True, timeout=60)
    print("inside secret:", r.stdout.strip(), r.stderr.strip())
'''


class BusesTest(SimTestCase):
    def test_no_host_bus_or_secret_is_reachable_from_inside(self):
        env = desktop_env(self.tmp)
        runtime = env["XDG_RUNTIME_DIR"]
        home = os.path.join(self.tmp, "home")
        services = os.path.join(self.tmp, "services")
        os.makedirs(home)
        os.makedirs(services)
        env.update(HOME=home, XDG_DATA_HOME=home + "/.local/share", XDG_CONFIG_HOME=home + "/.config",
                   XDG_CACHE_HOME=home + "/.cache")
        config = os.path.join(self.tmp, "session.conf")
        with open(config, "w") as f:
            f.write(CONFIG.format(runtime=runtime, services=services))
        with open(os.path.join(services, "org.velmora.Probe.service"), "w") as f:
            f.write(SERVICE.format(started=os.path.join(self.tmp, "started")))
        with open(os.path.join(self.tmp, "probe.py"), "w") as f:
            f.write(PROBE)
        r = subprocess.run(["dbus-run-session", f"--config-file={config}", "--", "sh", "-c", HOST,
                            ENTER, self.root, self.tmp, SECRET], capture_output=True, env=env, timeout=WAIT * 4)
        out = r.stdout.decode(errors="replace")
        self.assertEqual(r.returncode, 0, out + r.stderr.decode(errors="replace"))
        # The host's side worked: its keyring holds the item, and its bus started the service.
        self.assertIn(f"host secret: {SECRET}", out)
        host_bus = re.search(r"host bus: \('([0-9a-f]{32})',\)", out).group(1)
        self.assertTrue(os.path.exists(os.path.join(self.tmp, "started")))
        # Inside: the host's session bus at no address, nothing planted in what it starts, its
        # service never started from inside, the host's secret nowhere.
        inside = "\n".join(line for line in out.splitlines() if line.startswith(("reached ", "inside secret:")))
        self.assertNotIn(host_bus, inside)
        self.assertNotIn("probe started from inside", out)
        self.assertNotIn("host service env:", out)
        self.assertNotIn(SECRET, inside)
        self.assertIn("inside secret:", out)
        # Every bus reached inside refused both calls, except the sandbox's own session bus.
        reached = [line for line in out.splitlines() if line.startswith("reached ")]
        self.assertTrue(reached, out)
        for line in reached:
            if "environment refused" not in line:
                self.assertIn("start refused", line)


if __name__ == "__main__":
    main()
