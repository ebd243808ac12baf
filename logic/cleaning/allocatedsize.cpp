#include "logic/cleaning/allocatedsize.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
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

// The walk's workers: on a cold cache each spends most of its time waiting for the disk, and
// two waits at once cost little more than one. More gain nothing there and, on a warm cache,
// take the processor from the window's event loop.
constexpr int kWorkers = 2;

class Walk {
 public:
  explicit Walk(const std::atomic<bool>* stop) : stop_(stop) {}

  // Counts one entry; a file with more than one name only the first time it is met.
  void count(const struct stat& st, quint64& sum) {
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1) {
      const std::lock_guard lock(seenMutex_);
      if (!seen_.insert({st.st_dev, st.st_ino}).second) return;
    }
    sum += quint64(st.st_blocks) * 512;
  }

  // Counts what lies below the folder at `root` (whose own entry is counted by the caller):
  // workers take folders from a shared list, each with one folder open at a time, and put
  // back the sub-folders they find.
  quint64 below(const std::string& root) {
    pending_.push_back(root);
    std::vector<std::thread> workers;
    quint64 total = 0;
    std::vector<quint64> sums(kWorkers, 0);
    try {
      for (int i = 0; i < kWorkers; ++i) workers.emplace_back([this, &sums, i] { work(sums[size_t(i)]); });
    } catch (const std::system_error&) {
      // No thread to be had: the workers there are do it all, or this thread alone.
      if (workers.empty()) work(sums[0]);
    }
    for (std::thread& worker : workers) worker.join();
    for (const quint64 sum : sums) total += sum;
    return total;
  }

 private:
  bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }

  void work(quint64& sum) {
    std::unique_lock lock(queueMutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !pending_.empty() || busy_ == 0; });
      if (pending_.empty()) return;  // nothing left and nobody who could add more
      const std::string path = std::move(pending_.back());
      pending_.pop_back();
      ++busy_;
      lock.unlock();
      std::vector<std::string> folders;
      if (!stopped()) list(path, folders, sum);
      lock.lock();
      --busy_;
      for (std::string& folder : folders) pending_.push_back(std::move(folder));
      wake_.notify_all();
    }
  }

  // Counts the entries of the folder at `path`, opened without following a link, and gives
  // the paths of its sub-folders.
  void list(const std::string& path, std::vector<std::string>& folders, quint64& sum) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;  // unreadable: skipped
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      return;
    }
    while (const dirent* entry = ::readdir(dir)) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      struct stat st;
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      count(st, sum);
      if (S_ISDIR(st.st_mode)) folders.push_back(path + '/' + name);
    }
    ::closedir(dir);
  }

  const std::atomic<bool>* stop_;
  std::mutex seenMutex_;
  std::unordered_set<Inode, InodeHash> seen_;
  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::vector<std::string> pending_;  // folders still to list, the latest found first
  int busy_ = 0;                      // workers listing a folder
};

}  // namespace

std::optional<quint64> allocatedSize(const QString& path, const std::atomic<bool>* stop) {
  std::string local = path.toStdString();
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  struct stat st;
  if (::stat(local.c_str(), &st) != 0) return std::nullopt;
  Walk walk(stop);
  quint64 total = 0;
  walk.count(st, total);
  if (S_ISDIR(st.st_mode)) {
    // The path itself may be a link to the folder: walk the folder it names.
    char resolved[PATH_MAX];
    if (::realpath(local.c_str(), resolved)) local = resolved;
    total += walk.below(local);
  }
  return total;
}

}  // namespace logic::cleaning
