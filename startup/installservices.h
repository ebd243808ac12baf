#pragma once
// The wiring of services(): every part that provides a slot is installed here, once, at start-up.

// Installs every part that is built.
void installServices();
