#include "platform/coredumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace platform {

bool keepOutOfCoreDumps() {
  // The limit stops ordinary core files; a dump handler that the system pipes cores to ignores
  // it, which the process's dumpable flag does not.
  const rlimit none{0, 0};
  const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
  const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return limited && undumpable;
}

}  // namespace platform
