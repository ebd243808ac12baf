#pragma once
// The rows of a table that a test keeps in its data folder: one row a line, its fields
// separated by "|"; empty lines and lines that begin with "#" (the table's notes) are left out.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace logic::testing {

inline QList<QStringList> dataTableRows(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing test data %s", qPrintable(path));
  QList<QStringList> rows;
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
    if (!line.startsWith('#')) rows.append(line.split('|'));
  return rows;
}

}  // namespace logic::testing
