#pragma once
// One style for every seam between the application and what lies outside it (processes,
// prompts, the keychain, the clock, file roots, HTTP, ...): an interface, a real implementation,
// and a test double from platform/testing/ installed for a scope.
//
//   struct Clock { virtual ~Clock() = default; virtual QDateTime now() const = 0; };
//   Clock& realImplementation(Clock*);          // defined beside the real clock
//
//   platform::seam<Clock>().now();               // what the application calls
//   FixedClock fixed; platform::Seam<Clock>::Scope use(fixed);   // what a test does
//
// A scope puts back what was installed before it when it ends, so scopes nest. A double that a
// test keeps as a fixture may hold its own scope and so be installed for as long as it lives
// (platform::testing::RecordingShells, ScriptedPrompter, MemoryKeychain, ...).
namespace platform {

template <class Interface>
class Seam {
 public:
  // The implementation installed for the current scope, else the real one.
  static Interface& get() {
    Interface* replacement = installed();
    return replacement ? *replacement : realImplementation(static_cast<Interface*>(nullptr));
  }

  class Scope {
   public:
    explicit Scope(Interface& replacement) : previous_(installed()) { installed() = &replacement; }
    ~Scope() { installed() = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Interface* previous_;
  };

 private:
  static Interface*& installed() {
    static Interface* replacement = nullptr;
    return replacement;
  }
};

template <class Interface>
Interface& seam() {
  return Seam<Interface>::get();
}

}  // namespace platform
