/*
 * Decides what a finished update check does. outcomeFor takes the first row of the outcome table
 * that fits. notificationFor decides whether a feed notification shows by comparing
 * notificationSignature's MD5 digest with the stored ignored signature.
 */
#include "logic/update/checkoutcome.h"

#include <QCryptographicHash>

namespace logic::update {

OutcomeRow outcomeFor(bool updateAvailable, const QString& newestVersion, const std::optional<QString>& skippedVersion,
                      bool allowVersionSkip, bool silent) {
  if (!updateAvailable) return {false, Outcome::UpToDate, false};
  const bool isSkipped = newestVersion.compare(skippedVersion.value_or(QString()), Qt::CaseInsensitive) == 0;
  // A new version other than the stored skipped one asks to forget the stored value, if one
  // exists.
  if (!isSkipped) return {skippedVersion.has_value(), Outcome::Offer, false};
  if (!allowVersionSkip) return {true, Outcome::Offer, false};
  if (silent) return {false, Outcome::SkippedSilently, true};
  return {false, Outcome::Offer, false};
}

QString notificationSignature(const QString& title, const QString& message) {
  return QString::fromLatin1(QCryptographicHash::hash((title + message).toUtf8(), QCryptographicHash::Md5).toHex());
}

NotificationRow notificationFor(const QString& title, const QString& message,
                                const std::optional<QString>& ignoredSignature) {
  if (title.isEmpty() || message.isEmpty()) return {NotificationFinding::NoneFound, false};
  if (!ignoredSignature) return {NotificationFinding::Found, false};
  // The hex digests compare ignoring case, so a stored signature in capitals still matches.
  if (notificationSignature(title, message).compare(*ignoredSignature, Qt::CaseInsensitive) == 0)
    return {NotificationFinding::FoundButIgnored, false};
  return {NotificationFinding::Found, true};
}

}  // namespace logic::update
