#include "services.h"

// Each part that provides a service installs it here as it is built.
void installServices() {}
