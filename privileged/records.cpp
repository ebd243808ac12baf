/*
 * Builds control records from keys common to every control, with a control's own keys laid over
 * them. It also gives the text windows their standard text area as one such record.
 */
#include "privileged/records.h"

#include "kit/value.h"

namespace privileged {

kit::Record controlRecord(const char* name, int left, int top, int width, int height, int tabIndex,
                          std::initializer_list<kit::RecordItem> own) {
  std::vector<kit::RecordItem> items{
      {"Name", name},           {"Index", kit::NoIndex}, {"Left", left},         {"Top", top},
      {"Width", width},         {"Height", height},      {"LockLeft", true},     {"LockTop", true},
      {"LockRight", false},     {"LockBottom", false},   {"TabIndex", tabIndex}, {"TabPanelIndex", 0},
      {"InitialParent", ""},    {"Enabled", true},       {"Visible", true},      {"HelpTag", ""},
      {"AutoDeactivate", true},
  };
  // Matching ignores letter case, so "helptag" replaces the common "HelpTag". A key found nowhere
  // is appended, keeping the order the caller gave.
  for (const kit::RecordItem& item : own) {
    bool replaced = false;
    for (kit::RecordItem& common : items) {
      if (common.key.compare(item.key, Qt::CaseInsensitive) == 0) {
        common.value = item.value;
        replaced = true;
      }
    }
    // Appended keys join items, so a later own key of the same name replaces them: {"Text","a"}
    // then {"Text","b"} leaves one Text, "b".
    if (!replaced) items.push_back(item);
  }
  return kit::Record(std::move(items));
}

kit::Record textAreaRecord(const char* name, bool styled) {
  // Top -1 with height 401 reaches the same bottom edge, 400, as top 0 with height 400.
  return controlRecord(name, 0, -1, 600, 401, 0,
                       {{"LockRight", true},
                        {"LockBottom", true},
                        {"ReadOnly", true},
                        {"Multiline", true},
                        {"Styled", styled},
                        {"Text", ""},
                        {"Border", false},
                        {"ScrollbarHorizontal", false},
                        {"ScrollbarVertical", true},
                        {"UseFocusRing", false},
                        {"TextFont", "System"},
                        {"Bold", false},
                        {"Italic", false},
                        {"Underline", false},
                        {"TextColor", kit::Rgb{0, 0, 0}},
                        {"BackColor", kit::Rgb{0xFF, 0xFF, 0xFF}},
                        {"LimitText", 0}});
}

}  // namespace privileged
