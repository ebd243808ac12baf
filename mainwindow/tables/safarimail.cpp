// The Tweaks sub-page "Safari+Mail".
#include "tables.h"

namespace mainwindow::tables {

rows::Table safariMail() {
  using namespace rows;
  return {};
}

}  // namespace mainwindow::tables
