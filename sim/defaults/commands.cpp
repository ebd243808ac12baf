/*
 * Carries out the `read`, `write` and `delete` commands on one preference domain. Each command
 * turns its first argument into a Domain with resolveDomain, reads the file with loadDomain,
 * changes the entries in memory and, where it changes anything, writes them back with saveDomain
 * or removes the file. A write checks its value and the caller's rights before it loads the file,
 * and every refusal returns before saveDomain, so a refused command leaves the file as it was.
 * Results go to standard output through printOut. Messages go to standard error through fail,
 * which also supplies exit code 1, the same code usageError returns.
 */
#include "commands.h"

#include "domain.h"
#include "messages.h"
#include "oldstyle.h"
#include "simenv.h"
#include "store.h"
#include "valueargs.h"

#include <QFile>

#include <cstdio>

namespace defaults {

namespace {

// The exit code of every refusal, usage errors included; success is 0, so callers see only 0 or 1
// from these commands.
constexpr int kFailure = 1;

// Writes the text as UTF-8 bytes exactly as they are, with no line end added, so callers append
// '\n' themselves and control characters in a value reach the output unchanged.
void printOut(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Prints the message on standard error and hands back the failure code, so a caller can refuse
// with a single `return fail(...)`.
int fail(const QString& message) {
  const QByteArray bytes = message.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
  return kFailure;
}

// A change needs administrator rights under /Library and /System, as on the target system.
bool mayChange(const Domain& domain) { return sim::hasAdminRights() || !needsAdminRights(domain.filePath); }

// Applies one `write` to the entries; returns an error message, or nothing when it applied.
QString applyWrite(plist::Dict& entries, const QString& key, const WriteValue& write) {
  // Set replaces any value the key had, whatever its type; the two add modes merge into an
  // existing value only when it has the matching type.
  switch (write.mode) {
    case WriteValue::Mode::Set:
      entries.insert(key, write.value);
      return {};
    // When the key is absent, the given array simply becomes the value. When it is present, each
    // item is appended: ("x") followed by -array-add x gives (x, x).
    case WriteValue::Mode::ArrayAdd: {
      if (!entries.contains(key)) {
        entries.insert(key, write.value);
        return {};
      }
      plist::Value& existing = entries[key];
      // Returns before anything is appended, and writeCommand does not save after an error, so the
      // file keeps its old array or value.
      if (!existing.isArray()) return notAnArray(key);
      existing.array().append(write.value.toArray());
      return {};
    }
    // Added keys overwrite existing keys of the same name: {a = 1} followed by -dict-add b -int 2
    // a x gives {a = x; b = 2}.
    case WriteValue::Mode::DictAdd: {
      if (!entries.contains(key)) {
        entries.insert(key, write.value);
        return {};
      }
      plist::Value& existing = entries[key];
      if (!existing.isDict()) return notADictionary(key);
      const plist::Dict added = write.value.toDict();
      for (auto it = added.cbegin(); it != added.cend(); ++it) existing.dict().insert(it.key(), it.value());
      return {};
    }
  }
  return {};
}

}  // namespace

// Prints the full usage text on standard error and exits 1, the same as any other refusal.
int usageError() { return fail(usageText()); }

// Prints one value, or the whole domain as a dictionary. A missing file or key is reported on
// standard error with exit 1.
int readCommand(const QStringList& args) {
  if (args.isEmpty()) return usageError();  // reading every domain at once is not offered
  // A name that is no domain, such as "../x", leaves `loaded` in its default Missing state. It is
  // then reported as missing under the name exactly as it was typed.
  const auto domain = resolveDomain(args.at(0));
  const bool wantsKey = args.size() >= 2;  // anything after the key is ignored
  const QString name = domain ? domain->name : args.at(0);
  const LoadedDomain loaded = domain ? loadDomain(*domain) : LoadedDomain{};
  // Checked before the missing case, so a file that exists but cannot be parsed is never reported
  // as if it did not exist.
  if (loaded.state == LoadedDomain::State::Unreadable) return fail(couldNotRead(name));
  // With a key, a missing domain gets the same pair message as a missing key. Without one, it gets
  // the domain message.
  if (loaded.state != LoadedDomain::State::Loaded)
    return fail(wantsKey ? missingPair(name, args.at(1)) : missingDomain(name));
  if (!wantsKey) {
    printOut(plist::describe(plist::Value(loaded.entries)) + '\n');
    return 0;
  }
  // The key must match exactly, letter case included: "AutoHide" does not find "autohide".
  const auto found = loaded.entries.constFind(args.at(1));
  if (found == loaded.entries.cend()) return fail(missingPair(name, args.at(1)));
  printOut(plist::describe(found.value()) + '\n');
  return 0;
}

// With exactly two arguments the second is the text of a whole domain; with more, the second is a
// key and the rest describe its value.
int writeCommand(const QStringList& args) {
  if (args.size() < 2) return usageError();
  const auto domain = resolveDomain(args.at(0));
  // A name that is no domain is refused with the write message. This happens before anything is
  // parsed or touched.
  if (!domain) return fail(couldNotWrite(args.at(0)));

  // Everything is checked before the file is touched: a refused write changes nothing.
  plist::Dict replacement;
  WriteValue write;
  // `write d '{ y = 2; }'` takes this branch, and so does `write d a`. There "a" parses as a plain
  // string rather than a dictionary, so it ends in repNotDictionary.
  const bool wholeDomain = args.size() == 2;
  if (wholeDomain) {
    const auto rep = parseUntyped(args.at(1));
    if (const auto* error = std::get_if<ValueError>(&rep)) return fail(error->message);
    const plist::Value& value = std::get<plist::Value>(rep);
    if (!value.isDict()) return fail(repNotDictionary());
    replacement = value.toDict();
  } else {
    // Everything after the key belongs to the value, e.g. `-array a 'b c'` or `-int 3`.
    const auto parsed = parseValueArguments(args.mid(2));
    if (const auto* error = std::get_if<ValueError>(&parsed)) return fail(error->message);
    write = std::get<WriteValue>(parsed);
  }
  // Rights are checked only after the value parses. A bad value under /Library without rights
  // therefore gets the parse or usage message, not the write message.
  if (!mayChange(*domain)) return fail(couldNotWrite(domain->name));

  LoadedDomain loaded = loadDomain(*domain);
  // An unreadable file is refused rather than treated as empty, because saving would replace
  // whatever it holds.
  if (loaded.state == LoadedDomain::State::Unreadable) return fail(couldNotWrite(domain->name));
  if (wholeDomain) {
    // Every existing key is dropped: `write d x 1` followed by `write d '{ y = 2; }'` leaves only
    // y.
    loaded.entries = replacement;
  } else {
    // Any error returns before saveDomain, so the file on disk is not changed.
    const QString error = applyWrite(loaded.entries, args.at(1), write);
    if (!error.isEmpty()) return fail(error);
  }
  if (!saveDomain(*domain, loaded)) return fail(couldNotWrite(domain->name));
  return 0;
}

// With one argument the whole domain file is removed; with two, one key is removed and the rest is
// saved again.
int deleteCommand(const QStringList& args) {
  if (args.isEmpty()) return usageError();
  const auto domain = resolveDomain(args.at(0));
  // A name that is no domain gets the not-found message, unlike write, which gives the
  // could-not-write message.
  if (!domain) return fail(domainNotFoundForDelete(args.at(0)));
  // Rights come before loading. A delete under /Library without rights is therefore refused with
  // the write message even when the file does not exist.
  if (!mayChange(*domain)) return fail(couldNotWrite(domain->name));

  LoadedDomain loaded = loadDomain(*domain);
  // Only Missing stops here. An Unreadable file goes on, so deleting the whole domain still
  // removes it.
  if (loaded.state == LoadedDomain::State::Missing) return fail(domainNotFoundForDelete(domain->name));
  if (args.size() == 1) {
    // The whole-domain delete removes the file without reading its entries.
    if (!QFile::remove(domain->filePath)) return fail(couldNotWrite(domain->name));
    return 0;
  }
  const QString& key = args.at(1);
  // Deleting a key from a file that cannot be parsed is refused, because saving would lose its
  // contents.
  if (loaded.state == LoadedDomain::State::Unreadable) return fail(couldNotRead(domain->name));
  if (!loaded.entries.contains(key)) return fail(missingPair(domain->name, key));
  loaded.entries.remove(key);
  if (!saveDomain(*domain, loaded)) return fail(couldNotWrite(domain->name));
  return 0;
}

}  // namespace defaults
