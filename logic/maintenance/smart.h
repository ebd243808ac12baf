#pragma once
// The disk's S.M.A.R.T. answer ("diskutil info disk0 | grep SMART") and what the Maintenance
// section makes of it: the caption of its check box and whether the long disk tasks may run.
#include <QString>

namespace logic::maintenance {

enum class SmartVerdict {
  Verified,  // the disk says it is verified
  Failing,   // the disk says it is failing
  Unknown,   // anything else: not supported, no answer, sudo refused, a line we cannot read
};

SmartVerdict smartVerdict(const QString& answer);

struct SmartOutcome {
  QString caption;        // of the check box
  bool diskTasksEnabled;  // the structure check and the permissions task
};
SmartOutcome smartOutcome(SmartVerdict verdict);

}  // namespace logic::maintenance
