/*
 * Gathers the rows of every table into one list sorted by place, built on the first call and kept
 * afterwards, and refuses the list if two rows share a place. isTweakControl derives from that
 * list the names of the controls whose InitialParent is PagePanel2.
 */
#include "mainwindow/tables/tables.h"

#include <QSet>

#include <algorithm>

namespace mainwindow::tables {

const std::vector<rows::Row>& inCreationOrder() {
  static const std::vector<rows::Row> all = [] {
    std::vector<rows::Row> rows;
    for (auto table : {windowLevel, maintenance, cleaning, restore, tweaksFrame, finder, dock, safariMail, quickTime,
                       spotlight, login, system, misc}) {
      for (rows::Row& row : table()) rows.push_back(std::move(row));
    }
    // Places need not be listed in order within a table: system() lists 216 before 249.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const rows::Row& a, const rows::Row& b) { return a.order < b.order; });
    // Two rows claiming one place would silently swap creation order: refuse the tables.
    for (size_t i = 1; i < rows.size(); ++i)
      if (rows[i].order == rows[i - 1].order)
        throw kit::CreationError(QStringLiteral("two controls at place %1 of the main window").arg(rows[i].order));
    return rows;
  }();
  return all;
}

bool isTweakControl(const QString& name) {
  // This set is built on the first call from inCreationOrder, so a duplicate place throws here as
  // well; rows lacking a Name or an InitialParent are skipped.
  static const QSet<QString> tweaks = [] {
    QSet<QString> names;
    for (const rows::Row& row : inCreationOrder()) {
      const kit::Value* name = row.control.record.find(u"Name");
      const kit::Value* parent = row.control.record.find(u"InitialParent");
      if (name && parent && parent->text() == u"PagePanel2") names.insert(name->text());
    }
    return names;
  }();
  return tweaks.contains(name);
}

}  // namespace mainwindow::tables
