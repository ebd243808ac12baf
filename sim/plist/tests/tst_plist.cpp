// The property-list library: the printed old-style form, parsing it, and XML property lists.
#include "oldstyle.h"
#include "xmlplist.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <limits>

using plist::Array;
using plist::Dict;
using plist::Value;

// Lets plist::Value serve as a QTest data column type and be read back with QFETCH, which the
// data-driven slots below need.
Q_DECLARE_METATYPE(plist::Value)

namespace {

// Builds a timestamp pinned to UTC, so the printed "+0000" and the XML "Z" forms do not depend on
// the machine's zone.
QDateTime utc(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// The element that the Dock's "Add" button appends, as stored.
Value recentsTile() {
  // The inner "list-type" is the string "1", not an integer, because the old-style parser yields
  // strings for bare words; the tile's text form therefore reads back equal to this value.
  return Value(Dict{{"tile-data", Value(Dict{{"list-type", Value("1")}})}, {"tile-type", Value("recents-tile")}});
}

// One value of every type, nested, for the XML round trips.
Value everyType() {
  // Each entry exercises one writer path. The integer's magnitude exceeds 2^53, so passing it
  // through a double would change it. The string holds every character XML must escape, plus
  // non-ASCII text and a newline. The 56 data bytes give 76 base64 characters, which the writer
  // splits into one 68-character line and one 8-character line.
  return Value(Dict{
      {"bool", Value(true)},
      {"false", Value(false)},
      {"int", Value(qint64(-9007199254740993LL))},
      {"real", Value(0.1)},
      {"string", Value("a <b> & \"c\" 'd' \u00e9\u2019 \n end")},
      {"empty", Value("")},
      {"date", Value(utc(2014, 1, 31, 9, 15, 0))},
      {"data", Value(QByteArrayLiteral("\x00\x01\xfe\xff and more bytes to wrap over one line of base64 text"))},
      {"array", Value(Array{Value(1), Value("two"), Value(Array{}), Value(Dict{})})},
      {"nested", Value(Dict{{"k e y", recentsTile()}})},
  });
}

}  // namespace

// For each slot named X_data, QTest feeds its rows one at a time to the slot X, which reads them
// through QFETCH.
class TestPlist : public QObject {
  Q_OBJECT

 private slots:
  // Top-level values print bare: booleans as 1 and 0, whole reals without a fraction, strings
  // verbatim with no quotes or escapes, and data as hex in groups of four bytes. Inside containers
  // the later rows show different rules: strings are quoted unless they are plain words, escapes
  // appear, and dates become quoted strings.
  void describesAsTheToolPrints_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("printed");

    QTest::newRow("true") << Value(true) << "1";
    QTest::newRow("false") << Value(false) << "0";
    QTest::newRow("integer") << Value(2500) << "2500";
    QTest::newRow("negative integer") << Value(-7) << "-7";
    QTest::newRow("real") << Value(0.5) << "0.5";
    QTest::newRow("whole real") << Value(1.0) << "1";
    QTest::newRow("negative zero") << Value(-0.0) << "-0";
    QTest::newRow("infinity") << Value(std::numeric_limits<double>::infinity()) << "inf";
    QTest::newRow("minus infinity") << Value(-std::numeric_limits<double>::infinity()) << "-inf";
    QTest::newRow("unsigned beyond qint64") << Value(std::numeric_limits<quint64>::max()) << "18446744073709551615";
    QTest::newRow("string verbatim") << Value("Hello \"you\"; $HOME\nline 2") << "Hello \"you\"; $HOME\nline 2";
    QTest::newRow("numeric string") << Value(".50") << ".50";
    QTest::newRow("date") << Value(utc(2014, 1, 31, 9, 15, 0)) << "2014-01-31 09:15:00 +0000";
    QTest::newRow("data") << Value(QByteArray::fromHex("0a0b0c0d0e")) << "<0a0b0c0d 0e>";
    QTest::newRow("empty data") << Value(QByteArray()) << "<>";
    QTest::newRow("empty array") << Value(Array{}) << "(\n)";
    QTest::newRow("empty dictionary") << Value(Dict{}) << "{\n}";
    // Bare "en" stays unquoted while "en-US", "1.0", the empty string and "a b" are quoted, so the
    // printer quotes more strings than the parser requires.
    QTest::newRow("array quoting")
        << Value(Array{Value("en"), Value("en-US"), Value(""), Value("a b"), Value("1.0"), Value(3), Value(true)})
        << "(\n    en,\n    \"en-US\",\n    \"\",\n    \"a b\",\n    \"1.0\",\n    3,\n    1\n)";
    QTest::newRow("menu extras") << Value(Array{Value("/System/Library/CoreServices/Menu Extras/Eject.menu")})
                                 << "(\n    \"/System/Library/CoreServices/Menu Extras/Eject.menu\"\n)";
    // Keys come out in byte order, with uppercase before underscore before lowercase, and keys
    // containing an underscore or hyphen are quoted.
    QTest::newRow("dictionary keys quoted and sorted")
        << Value(Dict{{"tile-type", Value("file")},
                      {"GUID", Value(12)},
                      {"_CFURLString", Value("x")},
                      {"Disabled", Value(true)}})
        << "{\n    Disabled = 1;\n    GUID = 12;\n    \"_CFURLString\" = x;\n    \"tile-type\" = file;\n}";
    // Quote, backslash, newline and tab get backslash escapes, and a non-ASCII character becomes
    // \U followed by four hex digits.
    QTest::newRow("escapes inside containers")
        << Value(Array{Value("say \"hi\"\\\n\t\u00e9")}) << "(\n    \"say \\\"hi\\\"\\\\\\n\\t\\U00e9\"\n)";
    QTest::newRow("dates and data inside containers")
        << Value(Dict{{"d", Value(utc(2014, 1, 31, 9, 15, 0))}, {"x", Value(QByteArray::fromHex("01ff"))}})
        << "{\n    d = \"2014-01-31 09:15:00 +0000\";\n    x = <01ff>;\n}";
    // A nested container's opening brace follows the "=" after a run of spaces, and its contents
    // are indented four spaces deeper.
    QTest::newRow("launchd overrides")
        << Value(Dict{{"com.apple.notificationcenterui.agent", Value(Dict{{"Disabled", Value(true)}})}})
        << "{\n    \"com.apple.notificationcenterui.agent\" =     {\n        Disabled = 1;\n    };\n}";
    QTest::newRow("array of dictionaries in a dictionary")
        << Value(Dict{{"persistent-others", Value(Array{recentsTile(), recentsTile()})}})
        << "{\n"
           "    \"persistent-others\" =     (\n"
           "                {\n"
           "            \"tile-data\" =             {\n"
           "                \"list-type\" = 1;\n"
           "            };\n"
           "            \"tile-type\" = \"recents-tile\";\n"
           "        },\n"
           "                {\n"
           "            \"tile-data\" =             {\n"
           "                \"list-type\" = 1;\n"
           "            };\n"
           "            \"tile-type\" = \"recents-tile\";\n"
           "        }\n"
           "    );\n"
           "}";
  }
  void describesAsTheToolPrints() {
    QFETCH(Value, value);
    QFETCH(QString, printed);
    // Compares the whole printed text, so any change of spacing, quoting or line breaks fails the
    // row.
    QCOMPARE(plist::describe(value), printed);
  }

  void parsesOldStyleText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");

    // Bare 1 reads as the string "1", which matches recentsTile's stored form.
    QTest::newRow("the Add button's tile")
        << "{ \"tile-data\" = {\"list-type\" = 1; }; \"tile-type\" = \"recents-tile\"; }" << recentsTile();
    // Bare words may hold slashes, colons, dots, underscores, hyphens, dollar and plus signs.
    // Single quotes also delimit strings, and a comma before the closing parenthesis is accepted.
    QTest::newRow("array, bare and quoted, trailing comma")
        << "( en, \"a b\", 'single', /usr/bin:x.y_z-$+, )"
        << Value(Array{Value("en"), Value("a b"), Value("single"), Value("/usr/bin:x.y_z-$+")});
    QTest::newRow("empty containers") << "( {}, () )" << Value(Array{Value(Dict{}), Value(Array{})});
    // \101 is an octal escape giving 'A' and \U00e9 is a four-digit hex escape. The escaped
    // backslash before n keeps a literal backslash followed by n.
    QTest::newRow("escapes") << "(\"q\\\"b\\\\n\\n\\t\\U00e9\\101\")" << Value(Array{Value("q\"b\\n\n\t\u00e9A")});
    // Hex digits in data may be in either case and may be split by spaces.
    QTest::newRow("data") << "{ d = <0a0b 0C>; }" << Value(Dict{{"d", Value(QByteArray::fromHex("0a0b0c"))}});
    // Both comment styles are skipped, and the last entry of a dictionary may omit its semicolon.
    QTest::newRow("comments and a missing last semicolon")
        << "{ // a comment\n a = 1; /* another */ b = (x) }"
        << Value(Dict{{"a", Value("1")}, {"b", Value(Array{Value("x")})}});
    // The printer's output, with its quoted keys, escapes and nesting, must parse back to the
    // value it came from.
    QTest::newRow("printed form read back")
        << plist::describe(Value(
               Dict{{"persistent-others", Value(Array{recentsTile()})}, {"odd \"key\"", Value("line\nbreak \u2019")}}))
        << Value(
               Dict{{"persistent-others", Value(Array{recentsTile()})}, {"odd \"key\"", Value("line\nbreak \u2019")}});
  }
  void parsesOldStyleText() {
    QFETCH(QString, text);
    QFETCH(Value, expected);
    QString error;
    const auto parsed = plist::parseOldStyle(text, &error);
    QVERIFY2(parsed.has_value(), qPrintable(error));
    // Comparing the printed forms first makes a failure show a readable text difference. The exact
    // == check then catches differences the printer hides, such as the string "1" against the
    // integer 1, which print alike.
    QCOMPARE(plist::describe(*parsed), plist::describe(expected));
    QVERIFY(*parsed == expected);
  }

  void rejectsMalformedOldStyleText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("unclosed dictionary") << "{ a = 1;";
    QTest::newRow("array without commas") << "( a b )";
    QTest::newRow("entry without equals") << "{ a 1; }";
    QTest::newRow("unterminated string") << "(\"abc)";
    QTest::newRow("odd hex digits") << "<0a0>";
    QTest::newRow("text after the value") << "{ a = 1; } x";
    QTest::newRow("nothing") << "   ";
    QTest::newRow("stray character") << "( a, # )";
  }
  void rejectsMalformedOldStyleText() {
    QFETCH(QString, text);
    QString error;
    // Each row must fail and must leave a non-empty message.
    QVERIFY(!plist::parseOldStyle(text, &error).has_value());
    QVERIFY(!error.isEmpty());
  }

  // The spellings of reals without digits and of negative zero, read and written as the
  // target's own writer does; the value keeps its sign and its bits through a round trip.
  void realSpellings_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("+infinity") << "+infinity" << inf << "+infinity";
    QTest::newRow("-infinity") << "-infinity" << -inf << "-infinity";
    QTest::newRow("infinity") << "infinity" << inf << "+infinity";
    QTest::newRow("Infinity in other letter case") << " Infinity " << inf << "+infinity";
    QTest::newRow("inf") << "inf" << inf << "+infinity";
    QTest::newRow("-inf") << "-inf" << -inf << "-infinity";
    QTest::newRow("nan") << "nan" << std::numeric_limits<double>::quiet_NaN() << "nan";
    QTest::newRow("-0.0") << "-0.0" << -0.0 << "-0";
    QTest::newRow("-0") << "-0" << -0.0 << "-0";
    QTest::newRow("0.0") << "0.0" << 0.0 << "0";
    QTest::newRow("-1.5e3") << "-1.5e3" << -1500.0 << "-1500";
  }
  void realSpellings() {
    QFETCH(QString, element);
    QFETCH(double, value);
    QFETCH(QString, written);
    // The entry after the real checks that parsing continues past it and that the entry survives
    // the round trip.
    const QByteArray xml = "<plist version=\"1.0\"><dict><key>r</key><real>" + element.toUtf8() +
                           "</real><key>other</key><string>kept</string></dict></plist>";
    QString error;
    const auto parsed = plist::parseXml(xml, &error);
    QVERIFY2(parsed.has_value(), qPrintable(error));
    const double read = parsed->toDict().value("r").toReal();
    // NaN never equals itself, so the test only checks that the result is NaN.
    if (std::isnan(value)) {
      QVERIFY(std::isnan(read));
    } else {
      QCOMPARE(read, value);
      // -0.0 compares equal to 0.0, so the sign is checked separately.
      QCOMPARE(std::signbit(read), std::signbit(value));
    }
    const QByteArray out = plist::toXml(*parsed);
    // The writer must use the target's spelling; for example, "infinity" read in is written back
    // as "+infinity".
    QVERIFY2(out.contains("<real>" + written.toUtf8() + "</real>"), out.constData());
    const auto back = plist::parseXml(out);
    QVERIFY(back.has_value());
    QVERIFY(*back == *parsed);
    // Value equality must tell a value from its negation, so for the zero rows it must separate -0
    // from 0. NaN rows pass this check unconditionally.
    QVERIFY(*back != Value(Dict{{"r", Value(-read)}, {"other", Value("kept")}}) || std::isnan(value));
  }

  void rejectsBadReals_data() {
    QTest::addColumn<QString>("element");
    QTest::newRow("word") << "fast";
    QTest::newRow("infinite by overflow") << "1e999";
    QTest::newRow("two signs") << "+-infinity";
    QTest::newRow("empty") << "";
  }
  void rejectsBadReals() {
    QFETCH(QString, element);
    QString error;
    // Each spelling must fail inside parseReal. "+-infinity" loses only one sign and the rest is
    // neither a word nor a number, and "1e999" does not give a finite double.
    QVERIFY(!plist::parseXml("<plist><real>" + element.toUtf8() + "</real></plist>", &error));
    QVERIFY2(error.contains("bad real"), qPrintable(error));
  }

  // Integers beyond qint64, as the target writes unsigned ones, are kept, not refused.
  void readsUnsignedIntegers() {
    const auto parsed = plist::parseXml(
        "<plist><array><integer>18446744073709551615</integer>"
        "<integer>-9223372036854775808</integer></array></plist>");
    QVERIFY(parsed.has_value());
    const Array items = parsed->toArray();
    // The largest unsigned 64-bit value does not fit qint64, so it must be kept as unsigned rather
    // than refused; the qint64 minimum stays signed.
    QVERIFY(items.at(0).isUnsignedBeyondInt64());
    QCOMPARE(items.at(0).toUnsigned(), std::numeric_limits<quint64>::max());
    QCOMPARE(items.at(1).toInteger(), std::numeric_limits<qint64>::min());
    QVERIFY(plist::toXml(*parsed).contains("<integer>18446744073709551615</integer>"));
    QCOMPARE(plist::describe(*parsed), QString("(\n    18446744073709551615,\n    -9223372036854775808\n)"));
    // One past the unsigned maximum fits neither form and is refused.
    QVERIFY(!plist::parseXml("<plist><integer>18446744073709551616</integer></plist>"));
  }

  // Nesting up to the bound is read; one level more, or a hostile depth, is refused with a
  // clear error instead of overflowing the stack.
  void boundsNesting_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("at the bound") << plist::kMaxDepth << true;
    QTest::newRow("one beyond") << plist::kMaxDepth + 1 << false;
    QTest::newRow("100000 levels") << 100000 << false;
  }
  void boundsNesting() {
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    // Builds `depth` empty arrays, each nested inside the previous one, in both syntaxes.
    const QByteArray xml =
        "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</plist>";
    const QString text = QString("(").repeated(depth) + QString(")").repeated(depth);
    QString xmlError, textError;
    const auto fromXml = plist::parseXml(xml, &xmlError);
    const auto fromText = plist::parseOldStyle(text, &textError);
    QCOMPARE(fromXml.has_value(), accepted);
    QCOMPARE(fromText.has_value(), accepted);
    if (accepted) {
      // Both parsers must build the same value from the same nesting.
      QVERIFY(*fromXml == *fromText);
      const QString printed = plist::describe(*fromXml);
      // The printer writes one "(" per level, and at the bound both its output and the XML
      // writer's output must parse back.
      QCOMPARE(printed.count('('), depth);
      QVERIFY(plist::parseOldStyle(printed) == fromXml);
      QVERIFY(plist::parseXml(plist::toXml(*fromXml)) == fromXml);
    } else {
      // Both readers must refuse with the same nesting message.
      QVERIFY2(xmlError.contains("nested more than 512 deep"), qPrintable(xmlError));
      QVERIFY2(textError.contains("nested more than 512 deep"), qPrintable(textError));
    }
  }

  void xmlRoundTrip_data() {
    QTest::addColumn<Value>("value");
    QTest::newRow("every type") << everyType();
    QTest::newRow("empty dictionary") << Value(Dict{});
    QTest::newRow("array root") << Value(Array{Value("a"), Value(2.5)});
  }
  void xmlRoundTrip() {
    QFETCH(Value, value);
    const QByteArray xml = plist::toXml(value);
    // The output must begin with the XML declaration followed by the document type.
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist"));
    QString error;
    const auto back = plist::parseXml(xml, &error);
    QVERIFY2(back.has_value(), qPrintable(error));
    // On failure, the message shows the written XML.
    QVERIFY2(*back == value, xml.constData());
  }

  void readsXmlThatOthersWrote() {
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <!-- a comment -->\n"
        "  <key>menuExtras</key>\n  <array>\n    <string>/System/Library/CoreServices/Menu "
        "Extras/Clock.menu</string>\n  </array>\n"
        "  <key>n</key><integer> 42 </integer>\n"
        "  <key>r</key><real>-1.5e3</real>\n"
        "  <key>s</key><string/>\n"
        "  <key>amp</key><string>a &amp; b &lt; c</string>\n"
        "  <key>d</key><data>\n  AAH+\n  /w==\n  </data>\n"
        "  <key>t</key><date>2014-01-31T09:15:00Z</date>\n"
        "</dict>\n</plist>\n";
    // Parsing must cope with a comment between entries, whitespace around an integer, a
    // self-closed empty string, entity references, base64 broken over indented lines, and an ISO
    // date ending in Z.
    const auto parsed = plist::parseXml(xml);
    QVERIFY(parsed.has_value());
    const Dict d = parsed->toDict();
    QCOMPARE(d.value("menuExtras").toArray().value(0).toString(),
             QString("/System/Library/CoreServices/Menu Extras/Clock.menu"));
    QCOMPARE(d.value("n").toInteger(), 42);
    QCOMPARE(d.value("r").toReal(), -1500.0);
    QVERIFY(d.value("s").isString() && d.value("s").toString().isEmpty());
    QCOMPARE(d.value("amp").toString(), QString("a & b < c"));
    QCOMPARE(d.value("d").toData(), QByteArray("\x00\x01\xfe\xff", 4));
    QCOMPARE(d.value("t").toDate(), utc(2014, 1, 31, 9, 15, 0));
  }

  void rejectsMalformedXml_data() {
    QTest::addColumn<QByteArray>("xml");
    // A binary property list is refused before XML parsing is tried. The other rows cover a wrong
    // root, non-XML text, empty input, a truncated document, malformed values, unpaired keys and
    // values, an unknown element and a second root value.
    QTest::newRow("binary") << QByteArray("bplist00\xd1\x01\x02", 11);
    QTest::newRow("not a plist") << QByteArray("<html><dict/></html>");
    QTest::newRow("not xml") << QByteArray("{ a = 1; }");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << QByteArray("<plist version=\"1.0\"><dict><key>a</key><string>b</string>");
    QTest::newRow("bad integer") << QByteArray("<plist><integer>12x</integer></plist>");
    QTest::newRow("key without value") << QByteArray("<plist><dict><key>a</key></dict></plist>");
    QTest::newRow("value without key") << QByteArray("<plist><dict><string>a</string></dict></plist>");
    QTest::newRow("unknown element") << QByteArray("<plist><set/></plist>");
    QTest::newRow("two values") << QByteArray("<plist><true/><false/></plist>");
  }
  void rejectsMalformedXml() {
    QFETCH(QByteArray, xml);
    QString error;
    QVERIFY(!plist::parseXml(xml, &error).has_value());
    QVERIFY(!error.isEmpty());
  }
};

// Creates a QCoreApplication rather than a GUI application and runs every test slot.
QTEST_GUILESS_MAIN(TestPlist)
#include "tst_plist.moc"
