/*
 * Builds the texts that the commands print on standard error and the usage text. Each function
 * takes the domain name, key or value to put into its text and returns the finished text with its
 * line ends. commands.cpp passes the results to fail. All wording lives in these functions, so the
 * tests can compare output word for word.
 */
#include "messages.h"

namespace defaults {

// Also lists forms such as read-type, rename, import and export. main does not dispatch these, so
// they get this same text with exit 1.
QString usageText() {
  return QStringLiteral(
      "Command line interface to a user's defaults.\n"
      "Syntax:\n"
      "\n"
      "'defaults' [-currentHost | -host <hostname>] followed by one of the following:\n"
      "\n"
      "  read                                 shows all defaults\n"
      "  read <domain>                        shows defaults for given domain\n"
      "  read <domain> <key>                  shows defaults for given domain, key\n"
      "\n"
      "  read-type <domain> <key>             shows the type for the given domain, key\n"
      "\n"
      "  write <domain> <domain_rep>          writes domain (overwrites existing)\n"
      "  write <domain> <key> <value>         writes key for domain\n"
      "\n"
      "  rename <domain> <old_key> <new_key>  renames old_key to new_key\n"
      "\n"
      "  delete <domain>                      deletes domain\n"
      "  delete <domain> <key>                deletes the key in domain\n"
      "\n"
      "  import <domain> <path to plist>      writes the plist at path to domain\n"
      "  import <domain> -                    writes from stdin to domain\n"
      "  export <domain> <path to plist>      saves domain as plist to path\n"
      "  export <domain> -                    writes domain as a plist to stdout\n"
      "  domains                              lists all domains\n"
      "  find <word>                          lists all entries containing word\n"
      "  help                                 print this help\n"
      "\n"
      "<domain> is ( <domain_name> | -app <application_name> | -globalDomain )\n"
      "         or a path to a file omitting the '.plist' extension\n"
      "\n"
      "<value> is one of:\n"
      "  <value_rep>\n"
      "  -string <string_value>\n"
      "  -data <hex_digits>\n"
      "  -int[eger] <integer_value>\n"
      "  -float  <floating-point_value>\n"
      "  -bool[ean] (true | false | yes | no)\n"
      "  -date <date_rep>\n"
      "  -array <value1> <value2> ...\n"
      "  -array-add <value1> <value2> ...\n"
      "  -dict <key1> <value1> <key2> <value2> ...\n"
      "  -dict-add <key1> <value1> ...\n");
}

// Both parts are filled in one pass of QString::arg, so a "%2" inside the domain name is not
// replaced by the key. Read uses this text for an absent key and for an absent file named together
// with a key; delete uses it for an absent key.
QString missingPair(const QString& domain, const QString& key) {
  return QStringLiteral("The domain/default pair of (%1, %2) does not exist\n").arg(domain, key);
}

// Used by `read` without a key when the domain's file does not exist.
QString missingDomain(const QString& domain) { return QStringLiteral("Domain %1 does not exist\n").arg(domain); }

// Used by `delete` when the argument is no domain or its file does not exist. Its two lines are
// printed together.
QString domainNotFoundForDelete(const QString& domain) {
  return QStringLiteral("Domain (%1) not found.\nDefaults have not been changed.\n").arg(domain);
}

// The one text for every refused change: no rights, a name that is no domain, a file that cannot
// be parsed, and a save or remove that failed.
QString couldNotWrite(const QString& domain) {
  return QStringLiteral("Could not write domain %1; exiting\n").arg(domain);
}

// Read and key delete use this for a file that exists but cannot be parsed; write uses
// couldNotWrite for that case instead.
QString couldNotRead(const QString& domain) {
  return QStringLiteral("Could not read domain %1; exiting\n").arg(domain);
}

// The value is shown as it was given. For the test's unbalanced "(one, two" the result begins
// "Could not parse: (one, two.  Try single-quoting it."
QString couldNotParse(const QString& value) {
  return QStringLiteral("Could not parse: %1.  Try single-quoting it.\n").arg(value);
}

// The text that `write DOMAIN TEXT` prints when the text is not a dictionary, for example a bare
// word.
QString repNotDictionary() {
  return QStringLiteral("Rep argument is not a dictionary\nDefaults have not been changed.\n");
}

// Printed when -array-add meets a value of another type, in which case the domain stays as it was.
QString notAnArray(const QString& key) {
  return QStringLiteral("Value for key %1 is not an array; cannot append.  Leaving defaults unchanged.\n").arg(key);
}

// The -dict-add counterpart of notAnArray.
QString notADictionary(const QString& key) {
  return QStringLiteral("Value for key %1 is not a dictionary; cannot add.  Leaving defaults unchanged.\n").arg(key);
}

}  // namespace defaults
