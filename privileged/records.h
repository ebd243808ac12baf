#pragma once
// The record of a control of the privileged windows: the keys every visual control carries
// (placed directly on the window, locked to its left and top edges, enabled and visible), then
// the control's own keys, which replace a common key of the same name.
#include "kit/record.h"

#include <initializer_list>

namespace privileged {

kit::Record controlRecord(const char* name, int left, int top, int width, int height, int tabIndex,
                          std::initializer_list<kit::RecordItem> own);

// The read-only text area that fills a text window (the output and script-log windows), 600 x 401
// at the window's top-left corner, following the window's edges as it is resized.
kit::Record textAreaRecord(const char* name, bool styled);

}  // namespace privileged
