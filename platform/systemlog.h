#pragma once
// The system log: one line of text with a level number, behind a seam tests read.
#include <QString>

#include "platform/seam.h"

namespace platform {

struct SystemLog {
  static constexpr int kError = 1003;
  static constexpr int kNotice = 1005;
  virtual ~SystemLog() = default;
  virtual void write(int level, const QString& line) = 0;
};
SystemLog& realImplementation(SystemLog*);

inline void systemLog(int level, const QString& line) { seam<SystemLog>().write(level, line); }

}  // namespace platform
