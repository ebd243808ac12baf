#include "platform/modules.h"

#include "platform/sysinfo.h"

#include <dlfcn.h>

namespace platform::modules {

void* resolve(const char* name, const char* symbol) {
  // dlopen from this executable's own code searches the executable's run path; the handle is
  // kept (never closed), so a second load of the same module is only a count.
  const QByteArray file = QByteArrayLiteral("lib") + name + QByteArrayLiteral(".so");
  void* module = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    sysinfo::systemLog(QStringLiteral("Cannot load the module %1: %2")
                           .arg(QString::fromUtf8(file), QString::fromLocal8Bit(::dlerror())));
    return nullptr;
  }
  void* address = ::dlsym(module, symbol);
  if (!address)
    sysinfo::systemLog(
        QStringLiteral("The module %1 lacks %2").arg(QString::fromUtf8(file), QString::fromLatin1(symbol)));
  return address;
}

}  // namespace platform::modules
