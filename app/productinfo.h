#pragma once
// What Velmora says of itself: its version, release date and the maker's web address.
// These are settings of the product.
#include <QString>

namespace productinfo {

QString version();      // "1.0.0"
QString releaseDate();  // day, English month name, four-digit year
QString webAddress();   // without its scheme, as the About sheet shows it
QString webUrl();       // the address the link opens: the plain HTTP scheme in front

}  // namespace productinfo
