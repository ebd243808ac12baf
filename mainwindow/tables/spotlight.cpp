// The Tweaks sub-page "Spotlight".
#include "tables.h"

namespace mainwindow::tables {

rows::Table spotlight() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
