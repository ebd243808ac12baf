// The Tweaks sub-page "System".
#include "tables.h"

namespace mainwindow::tables {

rows::Table system() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
