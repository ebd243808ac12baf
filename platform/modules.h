#pragma once
// What only a later action needs (the HTTP client, the keychain, printing, the signature check)
// lives in modules in the bundle's Contents/PlugIns folder, loaded when first used: a start that
// never needs them neither loads nor relocates their libraries. An executable finds its modules
// through its run path (the application: ../PlugIns beside its own folder; a test program: the
// build's bundle).
#include <QString>

namespace platform::modules {

// The address of `symbol` in the module `name` (lib<name>.so), which is loaded the first time
// and stays loaded. nullptr when the module or the symbol cannot be found: a damaged
// installation; the system log then says why, and the caller carries on as its feature's
// failure (nothing found, nothing printed, no signature accepted).
void* resolve(const char* name, const char* symbol);

template <class Function>
Function* function(const char* name, const char* symbol) {
  return reinterpret_cast<Function*>(resolve(name, symbol));
}

}  // namespace platform::modules
