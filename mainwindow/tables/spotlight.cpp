// The Tweaks sub-page "Spotlight": Spotlight's dictionary search, calculator and indexing, and
// the Dictionary's window.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
// Every row of this sub-page sits on page 5 of PagePanel2, the panel tweaksFrame creates for the
// sub-pages; only position, size and tab index vary from row to row.
rows::Place onSpotlight(int left, int top, int width, int height, int tabIndex) {
  return {"PagePanel2", 5, left, top, width, height, tabIndex};
}
const rows::Options kBox{.events = {"Action"}};
}  // namespace

rows::Table spotlight() {
  using namespace rows;
  // The boxes run down from Top 44, 26 pixels apart, with tab indices rising from 0 to 3; the
  // "Misc. :" label takes index 4, after them.
  return {
      checkBox(164, "CBForceDictionary", onSpotlight(234, 122, 364, 20, 3), "Force Dictionary To Open In One Window",
               kBox),
      checkBox(165, "CBDisableSpotlightIndexing", onSpotlight(234, 96, 364, 20, 2), "Disable Indexing", kBox),
      checkBox(166, "CBDisableCalc", onSpotlight(234, 70, 279, 20, 1), "Disable Calculator", kBox),
      checkBox(167, "CBDisableSearch", onSpotlight(234, 44, 299, 20, 0), "Disable Search in Dictionary", kBox),
      label(168, "StaticText23", onSpotlight(54, 43, 168, 20, 4), "Misc. :", {.align = Align::Right}),
  };
}

}  // namespace mainwindow::tables
