/*
 * Holds the page panel's page count and current page. Changing the page asks the owning window to
 * recompute which controls show.
 */
#include "kit/pagepanel.h"

#include "kit/window.h"

namespace kit {

PagePanel::PagePanel() : VisualControl(new QWidget) {
  // The panel draws nothing of its own; its pages' controls lie above it.
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

const PropertyTable& PagePanel::classProperties() {
  using C = PagePanel;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("PanelCount", &C::panelCount, &C::setPanelCount),
                                       declare("Value", &C::value, &C::setValue),
                                   });
  return table;
}
const PropertyTable& PagePanel::properties() const { return classProperties(); }

void PagePanel::setValue(std::int32_t page) {
  value_ = page;
  // With no window yet, only the value is stored.
  if (window()) window()->refreshVisibility();
}

}  // namespace kit
