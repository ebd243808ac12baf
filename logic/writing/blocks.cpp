/*
 * Merges the sub-page tables into one list sorted by position and checks it: positions run 1, 2, 3
 * with no gap or repeat, each block has a control and something to run, and no control-and-item
 * pair appears twice. writerOrder builds and checks that list once, on its first call, and ends
 * the program on a fault.
 */
#include "logic/writing/blocks.h"

#include <QSet>

#include <algorithm>

namespace logic::writing {

namespace {

// Returns why a block could never act, or an empty string when it can; only a non-empty result
// makes inWriterOrder refuse.
QString incomplete(const Block& block) {
  if (block.control.isEmpty()) return QStringLiteral("has no control");
  switch (block.kind) {
    case ControlKind::CheckBox:
      if (block.checked.isEmpty() && block.unchecked.isEmpty()) return QStringLiteral("runs nothing in either state");
      break;
    case ControlKind::PopupMenu:
      if (block.byIndex.empty()) return QStringLiteral("runs nothing for any item");
      break;
    case ControlKind::TextField:
      if (block.text.write.isEmpty()) return QStringLiteral("writes no value");
      break;
  }
  return {};
}

}  // namespace

std::vector<Block> inWriterOrder(const std::vector<std::vector<Block>>& tables, QString* fault) {
  std::vector<Block> all;
  for (const auto& table : tables) all.insert(all.end(), table.begin(), table.end());
  std::stable_sort(all.begin(), all.end(), [](const Block& a, const Block& b) { return a.position < b.position; });

  auto refuse = [&](const QString& message) {
    if (fault) *fault = message;
    return std::vector<Block>{};
  };
  QSet<QString> seen;
  for (size_t i = 0; i < all.size(); ++i) {
    const Block& block = all[i];
    // Sorted positions must equal index + 1: 1, 2, 2 fails at the third block as a repeat of 2,
    // and 1, 2, 4 fails there as a gap at 3.
    const int expected = int(i) + 1;
    if (block.position < expected)
      return refuse(QStringLiteral("two blocks at position %1 (%2)").arg(block.position).arg(block.control));
    if (block.position > expected) return refuse(QStringLiteral("no block at position %1").arg(expected));
    const QString what = incomplete(block);
    if (!what.isEmpty()) return refuse(QStringLiteral("block %1 (%2) %3").arg(block.position).arg(block.control, what));
    // Control plus item, so PMEffect#0, #1 and #2 pass while two check boxes for one control, both
    // item -1, are refused.
    const QString identity = block.control + QLatin1Char('#') + QString::number(block.item);
    if (seen.contains(identity))
      return refuse(QStringLiteral("two blocks for %1 (position %2)").arg(block.control).arg(block.position));
    seen.insert(identity);
  }
  if (fault) fault->clear();
  return all;
}

const std::vector<Block>& writerOrder() {
  static const std::vector<Block> order = [] {
    QString fault;
    auto blocks = inWriterOrder({blocks::finder(), blocks::dock(), blocks::safariMail(), blocks::quickTime(),
                                 blocks::spotlight(), blocks::login(), blocks::system(), blocks::misc()},
                                &fault);
    if (!fault.isEmpty()) qFatal("The writer's blocks are broken: %s", qPrintable(fault));
    return blocks;
  }();
  return order;
}

}  // namespace logic::writing
