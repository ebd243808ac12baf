#pragma once
// What screen readers are told about the kit's windows and radio buttons. Qt's own guesses go
// wrong for them: a window is a plain widget (shown as a "filler"), and the kit groups radio
// buttons itself, so they are not auto-exclusive (shown as check boxes), and a toolbar's section
// buttons are checkable tool buttons (check boxes too), as are a segmented control's segments;
// and a question without a title has neither name nor text.

namespace kit {

// Installs the kit's accessibility roles once; the first window calls it.
void installAccessibleRoles();

// Marks the widget that holds a segmented control's segments (set before the segments are made).
inline constexpr const char* kSegmentsProperty = "kitSegments";

}  // namespace kit
