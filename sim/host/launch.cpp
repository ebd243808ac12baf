// The host side of sim/enter: checks the sandbox's mount points, hands the display's cookie to
// bubblewrap, gives the sandbox's user an unprivileged host id when started by root, then becomes
// bubblewrap.
//
//   velmora-sim-launch --root-fs DIR [--mount-point PATH]... [--map UID:GID]
//                      [--cookie DISPLAY --cookie-file PATH] -- bwrap ARGS...
//
// --root-fs DIR       the folder that becomes "/" inside
// --mount-point PATH  a path inside the sandbox where bubblewrap mounts something: every part of
//                     it that exists in DIR must be a real folder, or a link that stays inside DIR
//                     (bubblewrap follows links while it mounts)
// --map UID:GID       (as root) runs bubblewrap as the host's unprivileged UID and GID, so the
//                     sandbox's user 501 and group 20 are them and nothing inside has the host
//                     root's rights
// --cookie DISPLAY    the display's cookie, filed under any host name (the host name inside is
// --cookie-file PATH  another), is written by bubblewrap to PATH inside (mode 0600, the sandbox's
//                     user's), from a file descriptor: nothing is left on the host to remove
//
// A program, not a script: it runs before every start of the sandbox, and an interpreter's own
// start cost more than everything else on the way in. It becomes bubblewrap rather than waiting
// for it, since nothing of a run is kept on the host: one process fewer to start and to wait for.
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "sim/enter: %s\n", message.c_str());
  std::exit(2);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string joined(const std::vector<std::string>& parts, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) path += "/" + parts[i];
  return path.empty() ? "/" : path;
}

// Walks PATH inside ROOT_FS as bubblewrap will, refusing a link that leaves the root.
void checkMountPoint(const std::string& rootFs, const std::string& path) {
  std::vector<std::string> parts;
  for (auto& p : split(path, '/'))
    if (!p.empty()) parts.push_back(p);
  std::vector<std::string> done;  // the resolved components so far, relative to the root
  int hops = 0;
  while (!parts.empty()) {
    const std::string name = parts.front();
    parts.erase(parts.begin());
    if (name == ".") continue;
    if (name == "..") {
      if (!done.empty()) done.pop_back();
      continue;
    }
    std::vector<std::string> here = done;
    here.push_back(name);
    const std::string where = joined(here, here.size());
    struct stat st {};
    if (lstat((rootFs + where).c_str(), &st) != 0) return;  // bubblewrap creates the rest
    if (S_ISLNK(st.st_mode)) {
      char buffer[4096];
      const ssize_t n = readlink((rootFs + where).c_str(), buffer, sizeof buffer - 1);
      const std::string target = n > 0 ? std::string(buffer, size_t(n)) : std::string();
      if (target.empty() || target[0] == '/' || ++hops > 16)
        die(where + " in the sandbox root is a link to " + target +
            ", which leads out of the root while the sandbox is set up; start again with --fresh");
      std::vector<std::string> resolved = done;
      for (auto& part : split(target, '/')) {
        if (part == "..") {
          if (resolved.empty())
            die(where + " in the sandbox root is a link that leads out of the root; start again with --fresh");
          resolved.pop_back();
        } else if (!part.empty() && part != ".") {
          resolved.push_back(part);
        }
      }
      resolved.insert(resolved.end(), parts.begin(), parts.end());
      parts = resolved;
      done.clear();
      continue;
    }
    if (!parts.empty() && !S_ISDIR(st.st_mode)) die(where + " in the sandbox root is not a folder");
    if (parts.empty() && !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode) && !S_ISSOCK(st.st_mode))
      die(where + " in the sandbox root is not a folder or a file");
    done.push_back(name);
  }
}

// Runs ARGV with INPUT on its standard input and returns its standard output.
std::string run(const std::vector<std::string>& argv, const std::string& input) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (pid > 0 && !input.empty() && write(in[1], input.data(), input.size()) < 0) {
    // the program ended early; its output says what it did
  }
  close(in[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
  close(out[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return output;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

// The display's cookie, filed under any host name, in a file that is already removed: returns its
// descriptor (open across exec, for bubblewrap to copy from), or -1 when the display has none.
// xauth writes it in a private folder of its own, which goes at once.
int cookieDescriptor(const std::string& display) {
  std::string rewritten;
  for (auto& line : split(run({"xauth", "nlist", display}, {}), '\n'))
    if (line.size() > 4) rewritten += "ffff" + line.substr(4) + "\n";
  if (rewritten.empty()) return -1;
  const char* tmp = std::getenv("TMPDIR");
  const std::string name = "/velmora-sim-cookie.XXXXXX";
  std::string folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + name;
  if (!mkdtemp(folder.data()) && !mkdtemp((folder = "/tmp" + name).data()))
    die("cannot make a folder for the display's cookie: " + std::string(std::strerror(errno)));
  const std::string file = folder + "/Xauthority";
  run({"xauth", "-q", "-f", file, "nmerge", "-"}, rewritten);
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW);
  nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
  return fd;
}

// bubblewrap, run as the unprivileged id, must reach the sources of its binds, which may lie in
// folders only root can enter. They are bound beforehand, in a mount namespace of the launched
// process alone, to /run/velmora-sim/N (a fresh tmpfs over /run), and bubblewrap is given those.
constexpr const char* kSources = "/run/velmora-sim";

std::vector<std::pair<std::string, std::string>> sourcesInReach(std::vector<std::string>& command) {
  std::vector<std::pair<std::string, std::string>> binds;
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] == "--") break;
    if ((command[i] == "--bind" || command[i] == "--ro-bind") && i + 2 < command.size()) {
      const std::string path = std::string(kSources) + "/" + std::to_string(binds.size());
      binds.emplace_back(path, command[i + 1]);
      command[i + 1] = path;
      i += 2;
    }
  }
  return binds;
}

void bindSources(const std::vector<std::pair<std::string, std::string>>& binds) {
  auto check = [](int result, const std::string& what) {
    if (result != 0) {
      std::fprintf(stderr, "sim/enter: %s: %s\n", what.c_str(), std::strerror(errno));
      _exit(2);
    }
  };
  check(unshare(CLONE_NEWNS), "unshare");
  check(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), "private mounts");
  check(mount("tmpfs", "/run", "tmpfs", 0, "mode=0755"), "tmpfs");
  check(mkdir(kSources, 0755), "mkdir");
  for (auto& [path, source] : binds) {
    struct stat st {};
    if (stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      check(mkdir(path.c_str(), 0755), "mkdir " + path);
    } else {
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      check(fd < 0 ? -1 : close(fd), "create " + path);
    }
    check(mount(source.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr), "bind " + source);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string rootFs, cookie, cookieFile;
  std::vector<std::string> mountPoints;
  std::optional<std::pair<uid_t, gid_t>> mapping;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) die(std::string("launch: ") + argv[i] + " needs a value");
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--root-fs") {
      rootFs = value;
    } else if (option == "--mount-point") {
      mountPoints.push_back(value);
    } else if (option == "--map") {
      const auto ids = split(value, ':');
      if (ids.size() != 2) die("launch: --map needs UID:GID");
      mapping = std::make_pair(uid_t(std::stoul(ids[0])), gid_t(std::stoul(ids[1])));
    } else if (option == "--cookie") {
      cookie = value;
    } else if (option == "--cookie-file") {
      cookieFile = value;
    } else {
      die("launch: unknown option " + option);
    }
  }
  std::vector<std::string> command(argv + std::min(i + 1, argc), argv + argc);
  if (rootFs.empty() || command.empty()) die("launch: --root-fs and a command are needed");
  if (cookie.empty() != cookieFile.empty()) die("launch: --cookie and --cookie-file go together");

  for (auto& point : mountPoints) checkMountPoint(rootFs, point);

  if (!cookie.empty()) {
    const int fd = cookieDescriptor(cookie);
    if (fd >= 0) {
      // After every mount of bubblewrap's own options, so that the file lands in the folder meant.
      auto end = std::find(command.begin() + 1, command.end(), "--");
      if (end == command.end()) die("launch: the bubblewrap command needs -- before the sandbox's command");
      command.insert(end, {"--perms", "0600", "--file", std::to_string(fd), cookieFile});
    }
  }

  if (mapping) {
    // bubblewrap runs as the unprivileged host id, so its user namespace maps 501 to it.
    bindSources(sourcesInReach(command));
    if (setgroups(0, nullptr) != 0 || setresgid(mapping->second, mapping->second, mapping->second) != 0 ||
        setresuid(mapping->first, mapping->first, mapping->first) != 0) {
      std::perror("sim/enter: cannot take the sandbox's user id");
      return 2;
    }
  }
  std::vector<char*> args;
  for (auto& a : command) args.push_back(a.data());
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::fprintf(stderr, "sim/enter: cannot run %s: %s\n", args[0], std::strerror(errno));
  return 127;
}
