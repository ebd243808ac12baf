/*
 * Works out the name the downloaded archive is saved under, follows its redirects one hop at a
 * time and formats the progress text. A RedirectChain keeps the current address and the hop count
 * between calls to follow, and each call either advances them or leaves both unchanged.
 */
#include "logic/update/install/downloadrules.h"

namespace logic::update::install {

std::optional<QString> downloadFileName(const QString& downloadUrl) {
  const QString name = downloadUrl.mid(downloadUrl.lastIndexOf(u'/') + 1);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
  return name;
}

RedirectChain::RedirectChain(const QUrl& start, int maxHops) : current_(start), maxHops_(maxHops) {}

RedirectChain::Outcome RedirectChain::follow(const QByteArray& location) {
  // The limit is checked before anything is resolved. With maxHops 3, the fourth call returns
  // TooManyHops and leaves current() and hops() as they were.
  if (hops_ >= maxHops_) return Outcome::TooManyHops;
  const QUrl next = current_.resolved(QUrl::fromEncoded(location.trimmed()));
  const QString scheme = next.scheme().toLower();
  if (!next.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || next.host().isEmpty())
    return Outcome::NotHttp;
  current_ = next;
  ++hops_;
  return Outcome::Follow;
}

namespace {
// 1,048,576 bytes to the MB, one decimal: 1572864 gives "1.5".
QString megabytes(qint64 bytes) { return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1); }
}  // namespace

QString progressText(qint64 received, qint64 total, const QString& separator) {
  return megabytes(received) + QStringLiteral(" MB ") + separator + u' ' + megabytes(total) + QStringLiteral(" MB");
}

}  // namespace logic::update::install
