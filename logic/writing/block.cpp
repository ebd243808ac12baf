/*
 * Builds and reads Block values, each tied to a control at a position. A check box holds steps for
 * its checked and unchecked states, a pop-up menu holds a list of steps per item index, and a text
 * field holds a TextWrite that is turned into command lines. The builders fill each block through
 * the shared started helper. stepsFor then picks the steps for a control's current state, while
 * everyLine lists the lines of every state a block can produce.
 */
#include "logic/writing/block.h"

namespace logic::writing {

Steps lines(const QStringList& commandLines) {
  Steps steps;
  for (const QString& line : commandLines) steps.append(Step{line, std::nullopt});
  return steps;
}

Steps stepsFor(const Block& block, const ControlState& state) {
  switch (block.kind) {
    case ControlKind::CheckBox:
      return state.checked ? block.checked : block.unchecked;
    case ControlKind::PopupMenu:
      // A block made by menuItem answers for its one item only. Any other index, and any index
      // outside byIndex, gives no steps.
      if (block.item >= 0 && state.index != block.item) return {};
      if (state.index < 0 || state.index >= int(block.byIndex.size())) return {};
      return block.byIndex[size_t(state.index)];
    case ControlKind::TextField:
      return lines(textCommands(block.text, state.text));
  }
  return {};
}

QStringList everyLine(const Block& block) {
  Steps all;
  switch (block.kind) {
    case ControlKind::CheckBox:
      all = block.checked + block.unchecked;
      break;
    case ControlKind::PopupMenu:
      for (const Steps& steps : block.byIndex) all += steps;
      break;
    case ControlKind::TextField:
      // The text's commands are taken for an empty text and for a sample text, so the lines of
      // both cases appear.
      all = lines(textCommands(block.text, QString()) + textCommands(block.text, QStringLiteral("value")));
      break;
  }
  QStringList result;
  // A step that carries an edit is listed by the line readLine gives for that edit, rather than by
  // its own line.
  for (const Step& step : all) result << (step.edit ? readLine(*step.edit) : step.line);
  return result;
}

Block box(int position, const char* control, const char* checked, const char* unchecked, Restart restart,
          AppCheck check) {
  return box(position, control, lines({QString::fromLatin1(checked)}), lines({QString::fromLatin1(unchecked)}), restart,
             check);
}

namespace {
Block started(int position, const char* control, ControlKind kind, Restart restart = Restart::None,
              AppCheck check = AppCheck::None) {
  Block block;
  block.position = position;
  block.control = QString::fromLatin1(control);
  block.kind = kind;
  block.check = check;
  block.restart = restart;
  return block;
}
}  // namespace

Block box(int position, const char* control, Steps checked, Steps unchecked, Restart restart, AppCheck check) {
  Block block = started(position, control, ControlKind::CheckBox, restart, check);
  block.checked = std::move(checked);
  block.unchecked = std::move(unchecked);
  return block;
}

Block menu(int position, const char* control, const QStringList& lineByIndex, Restart restart, AppCheck check) {
  std::vector<Steps> byIndex;
  // An empty line leaves its item with no steps, so choosing that item does nothing.
  for (const QString& line : lineByIndex) byIndex.push_back(line.isEmpty() ? Steps{} : lines({line}));
  return menuSteps(position, control, std::move(byIndex), restart, check);
}

Block menuSteps(int position, const char* control, std::vector<Steps> byIndex, Restart restart, AppCheck check) {
  Block block = started(position, control, ControlKind::PopupMenu, restart, check);
  block.byIndex = std::move(byIndex);
  return block;
}

Block menuItem(int position, const char* control, int item, const char* line, Restart restart) {
  // byIndex gets item + 1 entries with only the last one filled. For item 2 the steps sit at index
  // 2, and indexes 0 and 1 stay empty.
  std::vector<Steps> byIndex(size_t(item) + 1);
  byIndex[size_t(item)] = lines({QString::fromLatin1(line)});
  Block block = menuSteps(position, control, std::move(byIndex), restart);
  block.item = item;
  return block;
}

Block textField(int position, const char* control, TextWrite write) {
  Block block = started(position, control, ControlKind::TextField);
  block.text = std::move(write);
  return block;
}

}  // namespace logic::writing
