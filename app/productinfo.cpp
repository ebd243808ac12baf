/*
 * Returns fixed product strings. The version can be set at build time by defining VELMORA_VERSION;
 * otherwise it is "1.0.0".
 */
#include "app/productinfo.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "1.0.0"
#endif

namespace productinfo {

QString version() { return QStringLiteral(VELMORA_VERSION); }
QString releaseDate() { return QStringLiteral("16 December 2026"); }
QString webAddress() { return QStringLiteral("www.velmora.example"); }
QString webUrl() { return QStringLiteral("http://") + webAddress(); }

}  // namespace productinfo
