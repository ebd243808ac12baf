#include "services.h"

Services& services() {
  static Services all;
  return all;
}
