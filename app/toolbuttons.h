#pragma once
// A tool button of one of the application's toolbars: enabled, no help tag, the caption given,
// and the picture as its icon (none when the picture is missing; the button is made all the same).
#include "kit/kit.h"
#include "app/pictures.h"

kit::ToolItem* makeToolButton(const char* name, kit::ToolItem::Style style, const char* caption,
                              const pictures::Picture* icon);
