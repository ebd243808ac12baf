// The Tweaks sub-page "QuickTime".
#include "tables.h"

namespace mainwindow::tables {

rows::Table quickTime() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
