#include "update/steps/texts.h"

#include "platform/prompts.h"

namespace update {

// Both texts are looked up at each call and shown in one box.
void showMessage(const LocalisedText& title, const LocalisedText& message) {
  platform::MsgBox(title() + QStringLiteral("\n\n") + message());
}

}  // namespace update
