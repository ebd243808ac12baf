#include "logic/cleaning/allocatedsize.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace logic::cleaning {

namespace {

struct Inode {
  dev_t device;
  ino_t number;
  bool operator==(const Inode&) const = default;
};
struct InodeHash {
  size_t operator()(const Inode& i) const { return std::hash<ino_t>()(i.number) ^ (std::hash<dev_t>()(i.device) << 1); }
};

class Walk {
 public:
  explicit Walk(const std::atomic<bool>* stop) : stop_(stop) {}

  quint64 total = 0;

  // Counts one entry; a file with more than one name only the first time it is met.
  void count(const struct stat& st) {
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1 && !seen_.insert({st.st_dev, st.st_ino}).second) return;
    total += quint64(st.st_blocks) * 512;
  }

  // Counts what lies below the folder at `path` (whose own entry is counted by the caller).
  // The folder is opened without following a link, and closed before its sub-folders are
  // walked, so that a deep tree holds no more than one folder open at a time.
  void below(std::string& path) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;  // unreadable: skipped
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      return;
    }
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      struct stat st;
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      count(st);
      if (S_ISDIR(st.st_mode)) folders.emplace_back(name);
    }
    ::closedir(dir);
    const size_t length = path.size();
    for (const std::string& name : folders) {
      path += '/';
      path += name;
      below(path);
      path.resize(length);
    }
  }

 private:
  const std::atomic<bool>* stop_;
  std::unordered_set<Inode, InodeHash> seen_;
};

}  // namespace

std::optional<quint64> allocatedSize(const QString& path, const std::atomic<bool>* stop) {
  std::string local = path.toStdString();
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  struct stat st;
  if (::stat(local.c_str(), &st) != 0) return std::nullopt;
  Walk walk(stop);
  walk.count(st);
  if (S_ISDIR(st.st_mode)) {
    // The path itself may be a link to the folder: walk the folder it names.
    char resolved[PATH_MAX];
    if (::realpath(local.c_str(), resolved)) local = resolved;
    walk.below(local);
  }
  return walk.total;
}

}  // namespace logic::cleaning
