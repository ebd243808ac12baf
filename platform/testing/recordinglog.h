#pragma once
// A system log that keeps its lines for the test; installs itself for its own lifetime.
#include <QList>
#include <QStringList>

#include "platform/systemlog.h"

namespace platform::testing {

struct LogLine {
  int level;
  QString text;
  bool operator==(const LogLine&) const = default;
};

class RecordingLog final : public SystemLog {
 public:
  void write(int level, const QString& line) override { lines.append({level, line}); }
  QStringList texts() const {
    QStringList out;
    for (const LogLine& l : lines) out << l.text;
    return out;
  }
  QList<LogLine> lines;

 private:
  Seam<SystemLog>::Scope scope_{*this};
};

}  // namespace platform::testing
