// The Tweaks sub-page "Misc".
#include "tables.h"

namespace mainwindow::tables {

rows::Table misc() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
