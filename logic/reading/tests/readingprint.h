/*
 * Lets QTest print a Reading when a QCOMPARE between readings fails, naming its kind and then its
 * box state, item number or text.
 */
#pragma once
// How a test failure shows a reading.
#include "logic/reading/readrules.h"

#include <QTest>

namespace logic::reading {

inline char* toString(const Reading& r) {
  switch (r.kind) {
    case Reading::Kind::Untouched:
      return qstrdup("untouched");
    case Reading::Kind::Check:
      return qstrdup(r.checked ? "checked" : "unchecked");
    case Reading::Kind::Index:
      return qstrdup(QByteArray("item ") + QByteArray::number(r.index));
    case Reading::Kind::Text:
      return QTest::toString(QStringLiteral("text \"%1\"").arg(r.text));
  }
  // Reached only for a kind outside the four cases above.
  return qstrdup("?");
}

}  // namespace logic::reading
