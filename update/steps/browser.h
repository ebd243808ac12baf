#pragma once
// Opening an address from the feed in the person's browser.
#include <QString>

namespace update {

// Opens `address` in the browser when it is an http or https address; any other address
// (a file, another scheme that would start a program) is not opened. Returns whether it was.
bool openInBrowser(const QString& address);

// Whether `address` is an absolute http or https address.
bool isWebAddress(const QString& address);

}  // namespace update
