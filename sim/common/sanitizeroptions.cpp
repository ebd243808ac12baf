// Built into every stand-in tool in the sanitizer build only.
//
// A stand-in lives for one command line, and the end-to-end tests start thousands of them. The
// leak check at exit scans the whole memory of a Qt process and cost more than the command
// itself (about 280 of 470 ms a start); whatever a stand-in leaks, its exit frees. Every other
// fault the sanitizers catch still stops the tool.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
