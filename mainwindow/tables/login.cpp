// The Tweaks sub-page "Login".
#include "tables.h"

namespace mainwindow::tables {

rows::Table login() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
