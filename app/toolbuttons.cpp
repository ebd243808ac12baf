/*
 * Builds one toolbar button, reading name and caption as Latin-1; a null picture gives an empty
 * icon rather than a failure.
 */
#include "app/toolbuttons.h"

#include <QIcon>

kit::ToolItem* makeToolButton(const char* name, kit::ToolItem::Style style, const char* caption,
                              const pictures::Picture* icon) {
  auto* item = new kit::ToolItem(QString::fromLatin1(name), style);
  item->setEnabled(true);
  item->setCaption(QString::fromLatin1(caption));
  item->setHelpTag(QString());
  item->setIcon(icon ? QIcon(icon->pixmap()) : QIcon());
  return item;
}
