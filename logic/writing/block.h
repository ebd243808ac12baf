#pragma once
// The writer's blocks as records. Each block belongs to one Tweaks control and is looked at in
// the writer's fixed order (its position, 1 to 114); it acts only when its control stands in the
// task list. A block knows the command lines for each state of its control, the running
// application to ask about first, and the restart it asks for at the end of the run.
#include "logic/writing/listedit.h"
#include "logic/writing/textvalue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace logic::writing {

enum class ControlKind { CheckBox, PopupMenu, TextField };

// The application asked about (at most once per run) before the block's commands.
enum class AppCheck { None, Safari, Mail, ITunes };

// What the end of the run does because a block ran: end an application, or offer the restart.
enum class Restart { None, Finder, Dock, Spotlight, SystemUIServer, Computer };

// One command of a block: a fixed command line, or an edit of one entry of a list kept in a
// preference (see listedit.h), which reads the list first and then writes what it must.
struct Step {
  QString line;
  std::optional<ListEdit> edit;

  bool operator==(const Step& other) const { return line == other.line && edit == other.edit; }
};
using Steps = QList<Step>;

struct Block {
  int position = 0;  // place in the writer's order, from 1
  QString control;   // the control's name, looked up in the task list
  ControlKind kind = ControlKind::CheckBox;
  AppCheck check = AppCheck::None;
  Restart restart = Restart::None;

  // Check boxes.
  Steps checked, unchecked;
  // Pop-up menus: the steps for each index; an index with no entry runs nothing. A block tied
  // to one item (`item` >= 0) runs its steps only while that item is selected.
  std::vector<Steps> byIndex;
  int item = -1;
  // Text fields.
  TextWrite text;
};

// The state of a control as the writer reads it when the block's turn comes.
struct ControlState {
  bool checked = false;
  int index = -1;
  QString text;
};

// The steps a block runs for its control's state, in order. A text field's text is taken as
// the block's text write says (see textvalue.h); a field left empty must have been filled first
// (TextWrite::fillWhenEmpty).
Steps stepsFor(const Block& block, const ControlState& state);

// Every command line a block can run, over all states (a text field with a sample value),
// for checks of the table as a whole.
QStringList everyLine(const Block& block);

// Builders for the tables.
Block box(int position, const char* control, const char* checked, const char* unchecked,
          Restart restart = Restart::None, AppCheck check = AppCheck::None);
Block box(int position, const char* control, Steps checked, Steps unchecked, Restart restart = Restart::None,
          AppCheck check = AppCheck::None);
// One command line per index, from index 0; an empty text runs nothing for that index.
Block menu(int position, const char* control, const QStringList& lineByIndex, Restart restart = Restart::None,
           AppCheck check = AppCheck::None);
Block menuSteps(int position, const char* control, std::vector<Steps> byIndex, Restart restart = Restart::None,
                AppCheck check = AppCheck::None);
// A block tied to one item of a pop-up menu.
Block menuItem(int position, const char* control, int item, const char* line, Restart restart = Restart::None);
Block textField(int position, const char* control, TextWrite write);

Steps lines(const QStringList& commandLines);

}  // namespace logic::writing
