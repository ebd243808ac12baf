#pragma once
// What a successful check leads to: the feed notification rules and the table of outcomes,
// with what each does to the remembered choices.
#include <QString>

#include <optional>

namespace logic::update {

// What the check does after the comparison.
enum class Outcome {
  Offer,            // open the offer dialog
  SkippedSilently,  // a silent check passes over the version the person skipped
  UpToDate,         // log it and, unless silent, say so
};

struct OutcomeRow {
  bool forgetSkippedVersion = false;  // remove the stored skipped version and save
  Outcome outcome = Outcome::UpToDate;
  bool skipped = false;  // the last value of the completed-check event
};

// The first row of the outcome table that fits. `skippedVersion` is the stored skipped
// version, if any; versions compare ignoring letter case.
OutcomeRow outcomeFor(bool updateAvailable, const QString& newestVersion, const std::optional<QString>& skippedVersion,
                      bool allowVersionSkip, bool silent);

// The signature of a notification: the MD5 digest of title and message joined, in UTF-8,
// as 32 lower-case hexadecimal digits.
QString notificationSignature(const QString& title, const QString& message);

enum class NotificationFinding { NoneFound, Found, FoundButIgnored };

struct NotificationRow {
  NotificationFinding finding = NotificationFinding::NoneFound;
  bool forgetIgnoredSignature = false;  // remove the stored signature and save
};

// Whether a notification is shown: none without a title or a message; one the person
// dismissed for good (same signature, letter case ignored) is not; a different one is, and
// the stored signature is forgotten.
NotificationRow notificationFor(const QString& title, const QString& message,
                                const std::optional<QString>& ignoredSignature);

}  // namespace logic::update
