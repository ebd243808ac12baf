#pragma once
// The texts that `defaults` prints on standard error, word for word as the target system's
// tool prints them (without the time stamp the system's logger would put in front), so that
// callers which look at the text see what they would see there.
#include <QString>

namespace defaults {

QString usageText();
QString missingPair(const QString& domain, const QString& key);
QString missingDomain(const QString& domain);
QString domainNotFoundForDelete(const QString& domain);
QString couldNotWrite(const QString& domain);
// A domain whose file exists but holds no property list that can be read.
QString couldNotRead(const QString& domain);
QString couldNotParse(const QString& value);
QString repNotDictionary();
QString notAnArray(const QString& key);
QString notADictionary(const QString& key);

}  // namespace defaults
