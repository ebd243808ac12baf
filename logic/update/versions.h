#pragma once
// Comparing the version a feed offers with the running one: three numbers, major first.
#include <QString>

namespace logic::update {

struct RunningVersion {
  int major = 0;
  int minor = 0;
  int bug = 0;
};

// "5.0.3": the three numbers in decimal, joined by ".".
QString versionText(const RunningVersion& v);

// The number a version field stands for: its leading decimal digits ("3b2" is 3); a field
// that is empty or does not begin with a digit is 0. Numbers past the 32-bit range stop at
// its largest value.
int fieldNumber(const QString& field);

// Whether `offered` ("1.10.2") names a later version than `running`. Only the first three
// fields count; a missing one is 0; numbers compare as numbers, never as text.
bool isNewerVersion(const QString& offered, const RunningVersion& running);

}  // namespace logic::update
