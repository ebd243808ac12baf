// The Tweaks sub-page "Finder".
#include "tables.h"

namespace mainwindow::tables {

rows::Table finder() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
