// Binary property lists: files written by another writer (Python's plistlib) read with every
// value type, written back without losing a value, and damaged files refused.
#include "binaryplist.h"
#include "oldstyle.h"
#include "plistfile.h"
#include "xmlplist.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using plist::Array;
using plist::Dict;
using plist::Value;

// Lets Value travel in QTest data columns, which roundTrips_data and QFETCH need.
Q_DECLARE_METATYPE(plist::Value)

namespace {

// One value of every type that plistlib writes, with the integer and string widths the
// binary form distinguishes. `write` prints it as a binary property list; `check FILE`
// prints "same" when FILE holds exactly these values, otherwise both sides.
const char* kPlistlibScript = R"(
import datetime, plistlib, sys
value = {
    'true': True, 'false': False,
    'int1': 7, 'int2': 300, 'int4': 70000, 'int8': 2**40, 'negative': -5,
    'int16 unsigned max': 2**64 - 1, 'int16 just beyond int64': 2**63,
    'real': 0.1, 'negative zero': -0.0, 'infinity': float('inf'), 'minus infinity': float('-inf'),
    'nan': float('nan'),
    'date': datetime.datetime(2014, 1, 31, 9, 15, 0),
    'fractional date': datetime.datetime(2014, 1, 31, 9, 15, 0, 250000),
    'data': b'\x00\x01\xfe\xff', 'long data': bytes(range(256)) * 2, 'empty data': b'',
    'ascii': 'plain', 'long ascii': 'x' * 40, 'empty': '',
    'utf16': 'caf\u00e9 \u2019 \U0001F600',
    'array': [1, 'two', [], {}], 'nested': {'k e y': {'list-type': 1, '\u00e9': [True]}},
}
def norm(v):
    if isinstance(v, dict): return sorted((k, norm(x)) for k, x in v.items())
    if isinstance(v, list): return [norm(x) for x in v]
    if isinstance(v, float): return repr(v)
    return repr(v)
if sys.argv[1] == 'write':
    sys.stdout.buffer.write(plistlib.dumps(value, fmt=plistlib.FMT_BINARY))
else:
    with open(sys.argv[2], 'rb') as f:
        got = plistlib.load(f)
    print('same' if norm(got) == norm(value) else repr(norm(got)) + '\n' + repr(norm(value)))
)";

// Builds dates in UTC so the expected values do not depend on the machine's time zone.
QDateTime utc(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// 512 bytes, 0 to 255 twice, matching the script's bytes(range(256)) * 2.
QByteArray everyByteTwice() {
  QByteArray b;
  for (int i = 0; i < 512; ++i) b.append(char(i % 256));
  return b;
}

// The values of the script above, as this library holds them.
Value plistlibValues() {
  const double inf = std::numeric_limits<double>::infinity();
  // The keys must match the script's, since the read test compares the key lists; "fractional
  // date" adds 0.25 to the whole-second date's seconds, so it is kept exactly rather than through
  // a millisecond QDateTime.
  return Value(Dict{
      {"true", Value(true)},
      {"false", Value(false)},
      {"int1", Value(7)},
      {"int2", Value(300)},
      {"int4", Value(70000)},
      {"int8", Value(qint64(1) << 40)},
      {"negative", Value(-5)},
      {"int16 unsigned max", Value(std::numeric_limits<quint64>::max())},
      {"int16 just beyond int64", Value(quint64(1) << 63)},
      {"real", Value(0.1)},
      {"negative zero", Value(-0.0)},
      {"infinity", Value(inf)},
      {"minus infinity", Value(-inf)},
      {"nan", Value(std::numeric_limits<double>::quiet_NaN())},
      {"date", Value(utc(2014, 1, 31, 9, 15, 0))},
      {"fractional date", Value(plist::Date{Value(utc(2014, 1, 31, 9, 15, 0)).toAbsoluteDate().seconds + 0.25})},
      {"data", Value(QByteArray::fromHex("0001feff"))},
      {"long data", Value(everyByteTwice())},
      {"empty data", Value(QByteArray())},
      {"ascii", Value("plain")},
      {"long ascii", Value(QString(40, 'x'))},
      {"empty", Value("")},
      {"utf16", Value(QString::fromUtf8("caf\u00e9 \u2019 \U0001F600"))},
      {"array", Value(Array{Value(1), Value("two"), Value(Array{}), Value(Dict{})})},
      {"nested", Value(Dict{{"k e y", Value(Dict{{"list-type", Value(1)},
                                                 {QString::fromUtf8("\u00e9"), Value(Array{Value(true)})}})}})},
  });
}

// A minimal binary property list around the given objects: offsets of one byte, references
// of one byte, the first object at the top.
QByteArray handMade(const QList<QByteArray>& objects, int top = 0) {
  // Each offset is one byte, so the magic and objects must end before byte 256, and the object
  // count and top index must also stay under 256.
  QByteArray out = "bplist00";
  QByteArray offsets;
  for (const QByteArray& o : objects) {
    offsets.append(char(out.size()));
    out += o;
  }
  const int tableAt = int(out.size());
  out += offsets;
  // The 32-byte trailer holds big-endian fields, of which only the low bytes are set here: [6]
  // offset width, [7] reference width, [15] object count, [23] top object, [31] where the offset
  // table starts.
  QByteArray trailer(32, '\0');
  trailer[6] = 1;
  trailer[7] = 1;
  trailer[15] = char(objects.size());
  trailer[23] = char(top);
  trailer[31] = char(tableAt);
  return out + trailer;
}

}  // namespace

class TestBinaryPlist : public QObject {
  Q_OBJECT

  QString m_python;

  // On a timeout after 60 seconds no bytes come back, which the callers' checks then fail on;
  // anything on stderr is shown as a warning without failing by itself.
  QByteArray runPython(const QStringList& args) {
    QProcess py;
    py.start(m_python, QStringList{"-c", kPlistlibScript} + args);
    if (!py.waitForFinished(60000)) return {};
    const QByteArray err = py.readAllStandardError();
    if (!err.isEmpty()) qWarning("%s", err.constData());
    return py.readAllStandardOutput();
  }

 private slots:
  // findExecutable gives an empty path when python3 is not found, and the two plistlib tests then
  // skip.
  void initTestCase() { m_python = QStandardPaths::findExecutable("python3"); }

  void readsEveryTypeWrittenByPlistlib() {
    if (m_python.isEmpty()) QSKIP("python3 is not installed");
    const QByteArray file = runPython({"write"});
    QVERIFY(file.startsWith("bplist00"));
    QString error;
    // The format starts as Xml, so the later comparison shows that parse set it.
    plist::Format format = plist::Format::Xml;
    const auto read = plist::parse(file, &error, &format);
    QVERIFY2(read.has_value(), qPrintable(error));
    QCOMPARE(format, plist::Format::Binary);
    const Value expected = plistlibValues();
    const Dict got = read->toDict();
    const Dict want = expected.toDict();
    // Comparing the key lists first names a missing or extra key; the loop then prints the value
    // of any key that differs.
    QCOMPARE(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
      QVERIFY2(got.value(it.key()) == it.value(), qPrintable(it.key() + ": " + plist::describe(got.value(it.key()))));
    // toDate keeps milliseconds, so the quarter second must come back as 250.
    QCOMPARE(got.value("fractional date").toDate().time().msec(), 250);
  }

  void plistlibReadsWhatIsWritten() {
    if (m_python.isEmpty()) QSKIP("python3 is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("written.plist");
    QString error;
    QVERIFY2(plist::writeFile(path, plistlibValues(), &error, plist::Format::Binary), qPrintable(error));
    // The script's print adds the newline.
    QCOMPARE(QString::fromUtf8(runPython({"check", path})), QString("same\n"));
    // And this reader takes back what it wrote, value for value.
    plist::Format format = plist::Format::Xml;
    const auto back = plist::readFile(path, &error, &format);
    QVERIFY2(back.has_value(), qPrintable(error));
    QCOMPARE(format, plist::Format::Binary);
    QVERIFY(*back == plistlibValues());
  }

  void roundTrips_data() {
    QTest::addColumn<Value>("value");
    QTest::newRow("empty dictionary") << Value(Dict{});
    QTest::newRow("array root") << Value(Array{Value("a"), Value(2.5)});
    QTest::newRow("scalar root") << Value("just text");
    Array many;
    // 70000 items, each written as its own object, push the object count past 65535, so references
    // and offsets need more than two bytes.
    for (int i = 0; i < 70000; ++i) many.append(Value(i % 3 == 0 ? Value(i) : Value(QString::number(i))));
    QTest::newRow("references and offsets wider than a byte") << Value(many);
    Value deep = Value(Array{});
    // One empty array wrapped kMaxDepth - 1 times gives exactly kMaxDepth nested arrays, which
    // writer and reader must both take.
    for (int i = 1; i < plist::kMaxDepth; ++i) deep = Value(Array{deep});
    QTest::newRow("nested to the bound") << deep;
  }
  void roundTrips() {
    QFETCH(Value, value);
    QString error;
    const auto back = plist::parseBinary(plist::toBinary(value), &error);
    QVERIFY2(back.has_value(), qPrintable(error));
    QVERIFY(*back == value);
  }

  void readsFourByteReals() {
    // A hand-made one-object file holding a four-byte real; 1.5 is exact in single precision, so
    // widening must give exactly 1.5.
    const auto read =
        plist::parseBinary(handMade({QByteArray::fromHex("22"
                                                         "3fc00000")}));
    QVERIFY(read.has_value());
    QCOMPARE(read->toReal(), 1.5);
  }

  // Damaged or hostile files are refused with a reason, never read in part or crashed on.
  void refusesDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A three-object file whose top is a one-entry dictionary; the first row checks that it reads,
    // and later rows damage it.
    const QByteArray good = handMade({QByteArray::fromHex("d1"
                                                          "01"
                                                          "02"),
                                      "\x51k", "\x09"});
    QTest::newRow("the fixture itself is fine") << good << QString();
    // The magic alone is shorter than the 32-byte trailer.
    QTest::newRow("only the magic") << QByteArray("bplist00") << "ends before its trailer";
    // An empty reason accepts any error text, since every text contains the empty string; a null
    // reason, as in the row above, marks a file that must read.
    QTest::newRow("cut short") << good.left(good.size() - 1) << "";
    // Top index 3 in a file of one object.
    QTest::newRow("top object not in the file") << handMade({"\x09"}, 3) << "top object";
    QTest::newRow("reference out of range") << handMade({QByteArray::fromHex("a1"
                                                                             "07")})
                                            << "does not hold";
    QTest::newRow("array containing itself") << handMade({QByteArray::fromHex("a1"
                                                                              "00")})
                                             << "contains itself";
    QTest::newRow("two arrays in a cycle") << handMade({QByteArray::fromHex("a1"
                                                                            "01"),
                                                        QByteArray::fromHex("a1"
                                                                            "00")})
                                           << "contains itself";
    QTest::newRow("key that is not a string") << handMade({QByteArray::fromHex("d1"
                                                                               "01"
                                                                               "01"),
                                                           "\x09"})
                                              << "not a string";
    QTest::newRow("string longer than the file") << handMade({"\x5f\x10\x7f"
                                                              "abc"})
                                                 << "runs past";
    QTest::newRow("UID") << handMade({QByteArray::fromHex("80"
                                                          "01")})
                         << "UID";
    QTest::newRow("set") << handMade({QByteArray::fromHex("c0")}) << "sets";
    QTest::newRow("null") << handMade({QByteArray::fromHex("00")}) << "do not hold";
    QTest::newRow("unknown marker") << handMade({QByteArray::fromHex("70")}) << "unknown object marker";
    QTest::newRow("integer beyond 64 bits") << handMade({QByteArray::fromHex("14"
                                                                             "00000000000000010000000000000000")})
                                            << "beyond 64 bits";
    QTest::newRow("offset table outside the file") << [&] {
      QByteArray b = good;
      // The last byte is the low byte of the offset table's position, and 0x7f points past this
      // short file.
      b[b.size() - 1] = char(0x7f);
      return b;
    }() << "offset table";
    QTest::newRow("object count beyond the file") << [&] {
      QByteArray b = good;
      // Byte 12 of the trailer lies inside the object count field, so 0x7f there makes the count
      // far larger than the file holds.
      b[b.size() - 20] = char(0x7f);
      return b;
    }() << "offset table";
    // Each of 40 arrays holds the next one twice: 41 objects that stand for over 2^40 values.
    QList<QByteArray> doubling;
    // Array i refers to object i + 1 twice; the last object is the one value they all reach.
    for (int i = 0; i < 40; ++i) doubling.append(QByteArray::fromHex("a2") + char(i + 1) + char(i + 1));
    doubling.append("\x09");
    QTest::newRow("shared arrays standing for 2^40 values") << handMade(doubling) << "more than";
    QTest::newRow("nested beyond the bound") << [] {
      // Offsets and references of two bytes for 600 nested arrays.
      QByteArray out = "bplist00", offsets;
      const int n = 600;
      for (int i = 0; i < n; ++i) {
        // Two bytes per offset, high byte first; each array refers to the next index and the last
        // one is empty.
        offsets.append(char(out.size() >> 8)).append(char(out.size() & 0xff));
        out += i + 1 < n ? QByteArray::fromHex("a1") + char((i + 1) >> 8) + char((i + 1) & 0xff)
                         : QByteArray::fromHex("a0");
      }
      const int tableAt = int(out.size());
      out += offsets;
      QByteArray trailer(32, '\0');
      // Widths of two bytes, with the count in trailer bytes 14 and 15 and the table position in
      // 30 and 31.
      trailer[6] = 2;
      trailer[7] = 2;
      trailer[14] = char(n >> 8);
      trailer[15] = char(n & 0xff);
      trailer[30] = char(tableAt >> 8);
      trailer[31] = char(tableAt & 0xff);
      return out + trailer;
    }() << "nested more than 512 deep";
  }
  void refusesDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    const auto read = plist::parseBinary(bytes, &error);
    // Only the null reason marks a file that must read, and it must print as the one-entry
    // dictionary.
    if (reason.isNull()) {
      QVERIFY2(read.has_value(), qPrintable(error));
      QCOMPARE(plist::describe(*read), QString("{\n    k = 1;\n}"));
      return;
    }
    QVERIFY(!read.has_value());
    // A refused file must leave *error set, and the message must contain the expected reason.
    QVERIFY2(!error.isEmpty() && error.contains(reason), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(TestBinaryPlist)
#include "tst_binaryplist.moc"
