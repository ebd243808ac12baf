// The Tweaks sub-page "Dock".
#include "tables.h"

namespace mainwindow::tables {

rows::Table dock() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
