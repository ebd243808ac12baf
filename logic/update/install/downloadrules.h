#pragma once
// Rules of the archive download: the file name it is saved under, the redirects it follows
// and the progress text it shows.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace logic::update::install {

// The name the archive is saved under: the text after the last "/" of its address (the whole
// address when it holds none), taken unchanged (a query stays part of it, nothing is
// decoded). None when that is no plain file name: empty, ".", "..".
std::optional<QString> downloadFileName(const QString& downloadUrl);

// Follows the redirects of one request: each location is resolved against the address that
// answered with it, and only so many hops are taken.
class RedirectChain {
 public:
  static constexpr int kDefaultMaxHops = 10;
  enum class Outcome { Follow, TooManyHops, NotHttp };

  explicit RedirectChain(const QUrl& start, int maxHops = kDefaultMaxHops);

  // The address being asked for now.
  QUrl current() const { return current_; }
  int hops() const { return hops_; }

  // Takes the `location` of the current address's answer. Follow: current() is the next
  // address. TooManyHops: the limit is reached. NotHttp: the location leads away from
  // http/https (a file or another scheme), which an update never does.
  Outcome follow(const QByteArray& location);

 private:
  QUrl current_;
  int maxHops_;
  int hops_ = 0;
};

// "1.5 MB of 10.0 MB": each count in MB (1,048,576 bytes) to the nearest tenth, with the
// window's separator between them.
QString progressText(qint64 received, qint64 total, const QString& separator);

}  // namespace logic::update::install
