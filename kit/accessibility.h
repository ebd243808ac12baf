#pragma once
// What screen readers are told about the kit's windows and radio buttons. Qt's own guesses go
// wrong for them: a window is a plain widget (shown as a "filler"), and the kit groups radio
// buttons itself, so they are not auto-exclusive (shown as check boxes), and a toolbar's section
// buttons are checkable tool buttons (check boxes too), as are a segmented control's segments;
// a question without a title has neither name nor text; and a read-only text field is said to be
// editable.

class QObject;

namespace kit {

// Installs the kit's accessibility roles once; the first window calls it.
void installAccessibleRoles();

// Lets the next question for `object`'s accessible make it anew. Qt keeps the first one it made,
// often while the object was still being built (setting its help tag makes one); a text field
// that became read-only afterwards would go on being announced as editable.
void renewAccessible(QObject* object);

// Marks the widget that holds a segmented control's segments (set before the segments are made).
inline constexpr const char* kSegmentsProperty = "kitSegments";

}  // namespace kit
