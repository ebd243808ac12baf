// Property records: value types, key matching, order independence and the octet form.

#include "kit/tests/probewindow.h"

#include <QtEndian>
#include <QTest>

#include <memory>
#include <type_traits>

using kit::Record;
using kit::Rgb;
using kit::Value;

// A table must not turn a string literal into a boolean, nor accept numbers it cannot hold.
static_assert(!std::is_constructible_v<Value, double>);
// A raw pointer is refused too, so a literal that is not a char string cannot slip in through a
// pointer conversion.
static_assert(!std::is_constructible_v<Value, const void*>);
static_assert(!std::is_constructible_v<Value, std::int64_t>);

namespace {

// A component in the manner of an HTTP socket: its records write its keys in other letter cases.
class SocketProbe : public kit::Component {
  Q_OBJECT
 public:
  // Builds the table once, as a function-local static, chained to Component's table so inherited
  // keys stay findable. Each declare entry binds a key, written in its canonical case, to a getter
  // and a setter of this class.
  static const kit::PropertyTable& classProperties() {
    using C = SocketProbe;
    static const kit::PropertyTable table(&kit::Component::classProperties(),
                                          {
                                              kit::declare("Address", &C::address, &C::setAddress),
                                              kit::declare("Port", &C::port, &C::setPort),
                                              kit::declare("HTTPProxyAddress", &C::proxyAddress, &C::setProxyAddress),
                                              kit::declare("HTTPProxyPort", &C::proxyPort, &C::setProxyPort),
                                              kit::declare("Yield", &C::yield, &C::setYield),
                                          });
    return table;
  }
  // Lookups made through a base Component reference reach this class's keys only through this
  // override.
  const kit::PropertyTable& properties() const override { return classProperties(); }

  QString address() const { return address_; }
  void setAddress(const QString& a) { address_ = a; }
  std::int32_t port() const { return port_; }
  void setPort(std::int32_t p) { port_ = p; }
  QString proxyAddress() const { return proxyAddress_; }
  void setProxyAddress(const QString& a) { proxyAddress_ = a; }
  std::int32_t proxyPort() const { return proxyPort_; }
  void setProxyPort(std::int32_t p) { proxyPort_ = p; }
  bool yield() const { return yield_; }
  void setYield(bool y) { yield_ = y; }

 private:
  // The defaults differ from every value the tests write ("" and 0 among them), so a key that
  // failed to match would leave a visible "unset" or -1 behind.
  QString address_ = QStringLiteral("unset"), proxyAddress_ = QStringLiteral("unset");
  std::int32_t port_ = -1, proxyPort_ = -1;
  bool yield_ = false;
};

// Octets of one item, written here from the record format itself, independent of the reader.
QByteArray keyOctets(const char* key) { return QByteArray(key) + ' '; }
// Text is a 4-octet big-endian count of UTF-8 octets followed by those octets. For example,
// "PagePanel1" gives 00 00 00 0A and then 10 octets; an empty text gives four zero octets and
// nothing after.
QByteArray textItem(const char* key, const QByteArray& utf8) {
  QByteArray length(4, 0);
  qToBigEndian<quint32>(quint32(utf8.size()), length.data());
  return keyOctets(key) + length + utf8;
}
// Four big-endian octets in two's complement, so -1 becomes FF FF FF FF and the int32 minimum
// becomes 80 00 00 00.
QByteArray integerItem(const char* key, qint32 v) {
  QByteArray octets(4, 0);
  qToBigEndian<qint32>(v, octets.data());
  return keyOctets(key) + octets;
}
// A boolean is a single octet, 1 or 0, with no length.
QByteArray booleanItem(const char* key, bool v) { return keyOctets(key) + char(v ? 1 : 0); }
// A colour is three octets (red, green, blue) with no length prefix.
QByteArray colourItem(const char* key, Rgb c) { return keyOctets(key) + char(c.red) + char(c.green) + char(c.blue); }

// The main window's page panel PagePanel1, as its record describes it.
QByteArray pagePanel1Octets() {
  // The order and sizes here fix the offsets used by octetsCutShortAreErrors. Name takes 19
  // octets, Index 10 (ending at 29), and the whole record adds up to 229.
  return textItem("Name", "PagePanel1") + integerItem("Index", kit::NoIndex) + integerItem("Left", -1) +
         integerItem("Top", 0) + integerItem("Width", 655) + integerItem("Height", 675) +
         booleanItem("LockLeft", true) + booleanItem("LockTop", true) + booleanItem("LockRight", false) +
         booleanItem("LockBottom", false) + integerItem("TabPanelIndex", 0) + integerItem("TabIndex", 0) +
         integerItem("PanelCount", 9) + integerItem("Value", 0) + textItem("HelpTag", "") +
         booleanItem("AutoDeactivate", true) + booleanItem("Visible", true) + booleanItem("Enabled", true) +
         textItem("InitialParent", "");
}

// Every declared property's value, by name, to compare two controls as wholes.
QMap<QString, QString> snapshot(const kit::PropertyTarget& target) {
  QMap<QString, QString> values;
  // Values are compared as display strings, so every value type compares the same way. QMap keeps
  // the names sorted, so declaration order does not affect equality.
  for (const kit::Property* p : target.properties().all()) values.insert(p->name, p->get(target).toDisplayString());
  return values;
}

// Full records of several classes in declaration order, the keys as the records write them.
struct ClassCase {
  // Used both as the data-row name and for display only; properties are not looked up by it.
  const char* name;
  // Creates the control of the class that the record describes.
  kit::ControlFactory create;
  // Keys are written as the records write them; every one must resolve to a property of the
  // created control.
  Record record;
};
const std::vector<ClassCase>& classCases() {
  // Built once and returned by reference. The data rows store only an index into this vector, so
  // entries must keep their positions for the lifetime of the tests.
  static const std::vector<ClassCase> cases{
      {"CheckBox",
       kit::make<kit::CheckBox>,
       {{"Name", "CBShowQuit"},
        {"Index", kit::NoIndex},
        {"Left", 232},
        {"Top", 460},
        {"Width", 291},
        {"Height", 20},
        {"LockLeft", true},
        {"LockTop", true},
        {"LockRight", false},
        {"LockBottom", false},
        {"TabIndex", 3},
        {"TabStop", true},
        {"Enabled", false},
        {"Visible", true},
        {"HelpTag", "tip\rtwo lines"},
        {"AutoDeactivate", true},
        {"Caption", "Show 'Quit' Item"},
        {"State", 1},
        {"Value", true},
        {"TextFont", "smallsystem"},
        {"Bold", true},
        {"Italic", false},
        {"Underline", true},
        {"DataSource", ""},
        {"DataField", ""},
        {"TabPanelIndex", 0},
        {"InitialParent", ""}}},
      {"Label",
       kit::make<kit::Label>,
       {{"Name", "StaticText42"},
        {"Index", kit::NoIndex},
        {"Left", 17},
        {"Top", 317},
        {"Width", 209},
        {"Height", 20},
        {"TabIndex", 12},
        {"Text", "Max. Number of Label Lines:"},
        {"TextAlign", 2},
        {"TextColor", Rgb{0x4E, 0x4E, 0x4E}},
        {"Multiline", true},
        {"Selectable", false},
        {"Transparent", true},
        {"TextFont", "System"},
        {"InitialParent", ""}}},
      {"PopupMenu",
       kit::make<kit::PopupMenu>,
       {{"Name", "PMMaxLines"},
        {"Left", 232},
        {"Top", 317},
        {"Width", 87},
        {"Height", 20},
        {"InitialValue", "1 Line\r2 Lines"},
        {"ListIndex", 1},
        {"TextFont", "smallsystem"}}},
      {"TextField",
       kit::make<kit::TextField>,
       {{"Name", "EFNumberRecentItems"},
        {"Left", 10},
        {"Top", 10},
        {"Width", 40},
        {"Height", 22},
        {"Text", "10"},
        {"CueText", "count"},
        {"Mask", "###"},
        {"Password", false},
        {"ReadOnly", true},
        {"Border", false},
        {"LimitText", 3},
        {"Alignment", 3},
        {"TextColor", Rgb{1, 2, 3}},
        {"BackColor", Rgb{250, 240, 230}}}},
      {"ProgressBar",
       kit::make<kit::ProgressBar>,
       {{"Name", "ProgressBar1"},
        {"Left", 20},
        {"Top", 40},
        {"Width", 300},
        {"Height", 12},
        {"Maximum", 250},
        {"Value", 120}}},
      {"PagePanel",
       kit::make<kit::PagePanel>,
       {{"Name", "PagePanel3"},
        {"Left", -1},
        {"Top", 31},
        {"Width", 655},
        {"Height", 228},
        {"PanelCount", 3},
        {"Value", 2}}},
  };
  return cases;
}

// Upper-cases even positions and lower-cases odd ones. For example, "Name" becomes "NaMe" and
// "TextColor" becomes "TeXtCoLoR".
QString scrambledCase(const QString& key) {
  QString out;
  for (qsizetype i = 0; i < key.size(); ++i) out += i % 2 ? key[i].toLower() : key[i].toUpper();
  return out;
}

}  // namespace

class RecordsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each Value keeps the type it was built from. Reading it as another type throws instead of
  // converting, even when the text "1" looks like an integer.
  void valuesKeepTheirType() {
    QCOMPARE(Value("true").type(), kit::ValueType::String);
    QCOMPARE(Value("true").text(), QStringLiteral("true"));
    QCOMPARE(Value(true).type(), kit::ValueType::Boolean);
    QCOMPARE(Value(0).type(), kit::ValueType::Integer);
    QCOMPARE(Value(kit::NoIndex).integer(), std::numeric_limits<std::int32_t>::min());
    QCOMPARE(Value(Rgb{0x4E, 0x4E, 0x4E}).colour().toColor(), QColor(0x4E, 0x4E, 0x4E));
    QVERIFY_THROWS_EXCEPTION(kit::RecordError, Value("1").integer());
    QVERIFY_THROWS_EXCEPTION(kit::RecordError, Value(1).boolean());
  }

  void recordSetsEveryValueType_data() {
    QTest::addColumn<int>("which");
    // Each row carries only an index into classCases and is named after its class.
    for (std::size_t i = 0; i < classCases().size(); ++i) QTest::newRow(classCases()[i].name) << int(i);
  }
  // Each value read back through its property equals the value in the record.
  void recordSetsEveryValueType() {
    QFETCH(int, which);
    const ClassCase& c = classCases()[std::size_t(which)];
    // Starts from an empty probe window, so the record alone sets the control's state.
    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    kit::Control* control = kit::createControl(*window, {c.create, c.record});
    for (const kit::RecordItem& item : c.record.items()) {
      const kit::Property* p = control->properties().find(item.key);
      QVERIFY2(p, qPrintable(item.key));
      // The comparison goes through display strings, so a value of any type can be checked against
      // its record item.
      QCOMPARE(p->get(*control).toDisplayString(), item.value.toDisplayString());
    }
  }

  // Reuses the same rows, so both tests cover the same classes.
  void keysInAnyCaseAndOrderBuildTheSameControl_data() { recordSetsEveryValueType_data(); }
  void keysInAnyCaseAndOrderBuildTheSameControl() {
    QFETCH(int, which);
    const ClassCase& c = classCases()[std::size_t(which)];
    std::vector<kit::RecordItem> scrambled;
    // The scrambled record is built from the reversed one, so it changes both order and letter
    // case at once.
    const Record reversedRecord = c.record.reversed();
    for (const kit::RecordItem& item : reversedRecord.items())
      scrambled.emplace_back(scrambledCase(item.key), item.value);

    std::unique_ptr<ProbeWindow> inOrder(buildProbe({{c.create, c.record}}));
    std::unique_ptr<ProbeWindow> reversed(buildProbe({{c.create, reversedRecord}}));
    std::unique_ptr<ProbeWindow> otherCase(buildProbe({{c.create, Record(scrambled)}}));
    // The in-order build is the reference. Both other builds must match it on every declared
    // property, not only on the keys the record names.
    const auto expected = snapshot(*inOrder->controls().front());
    QCOMPARE(snapshot(*reversed->controls().front()), expected);
    QCOMPARE(snapshot(*otherCase->controls().front()), expected);
  }

  void keysWrittenInOtherCaseFindTheirProperty() {
    // The socket's record writes three keys in cases other than its declared ones. The last map
    // holds window-level items, MacProcID among them, applied to the window itself.
    std::unique_ptr<ProbeWindow> window(buildProbe(
        {
            {kit::make<kit::Label>, {{"Name", "L"}, {"Multiline", true}}},
            {kit::make<SocketProbe>,
             {{"Address", ""}, {"Port", 0}, {"httpProxyAddress", "proxy"}, {"httpProxyPort", 8080}, {"yield", true}},
             {},
             {},
             "Socket1"},
        },
        {{"MacProcID", 7}, {"Width", 300}, {"Height", 200}}));
    QVERIFY(window->find<kit::Label>("L")->multiLine());
    auto* socket = window->find<SocketProbe>("Socket1");
    QVERIFY(socket->yield());
    // An empty text and a zero must replace the "unset" and -1 defaults, so empty and zero values
    // are applied rather than skipped.
    QCOMPARE(socket->address(), QString());
    QCOMPARE(socket->port(), 0);
    QCOMPARE(socket->proxyAddress(), QStringLiteral("proxy"));
    QCOMPARE(socket->proxyPort(), 8080);
    QCOMPARE(window->macProcId(), 7);
  }

  void badItemsAreErrorsNamingTheKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("which");
    // The which column indexes bad[] below, so the rows and that array must stay in the same
    // order.
    QTest::newRow("unknown key") << "Bogus" << 0;
    QTest::newRow("key of another class") << "PanelCount" << 1;
    QTest::newRow("text for an integer") << "Left" << 2;
    QTest::newRow("text for a boolean") << "Enabled" << 3;
    QTest::newRow("integer for a colour") << "TextColor" << 4;
    QTest::newRow("unknown parent") << "InitialParent" << 5;
  }
  void badItemsAreErrorsNamingTheKey() {
    QFETCH(QString, key);
    QFETCH(int, which);
    // Each record holds one bad item. PanelCount is a PagePanel key, so a Label must reject it
    // just as it rejects an unknown key.
    const Record bad[] = {
        {{"Bogus", 1}},        {{"PanelCount", 2}},       {{"Left", "20"}},
        {{"Enabled", "true"}}, {{"TextColor", 0x4E4E4E}}, {{"InitialParent", "NoSuchPanel"}},
    };
    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    // The control is a Label, which has Left, Enabled, TextColor and InitialParent but not
    // PanelCount.
    kit::Control* label = kit::createControl(*window, {kit::make<kit::Label>, {{"Name", "L"}}});
    try {
      kit::applyRecord(*label, bad[which]);
      // Reached only if applyRecord returns without throwing.
      QFAIL("the record was taken");
    } catch (const kit::RecordError& e) {
      // The error must carry the exact key as written and also name it in its message.
      QCOMPARE(e.key(), key);
      QVERIFY(e.message().contains(key));
    }
  }

  void octetsOfPagePanel1() {
    const QByteArray octets = pagePanel1Octets();
    // The sum traced through pagePanel1Octets: 19 for Name, 10 for Index, 9 for Left, and so on,
    // ending with 18 for InitialParent, gives 229.
    QCOMPARE(octets.size(), 229);
    // The size is passed explicitly because the octets contain zeros: 5 key octets, 4 length
    // octets holding 10, and 10 text octets make 19.
    QVERIFY(octets.startsWith(QByteArray("Name \x00\x00\x00\x0APagePanel1", 19)));
    // NoIndex is the int32 minimum, so its big-endian form is 80 00 00 00.
    QVERIFY(octets.contains(QByteArray("Index \x80\x00\x00\x00", 10)));
    QVERIFY(octets.contains(QByteArray("Left \xFF\xFF\xFF\xFF", 9)));
    // 655 is 0x28F, which becomes 00 00 02 8F.
    QVERIFY(octets.contains(QByteArray("Width \x00\x00\x02\x8F", 10)));
    // 675 is 0x2A3.
    QVERIFY(octets.contains(QByteArray("Height \x00\x00\x02\xA3", 11)));
    // The empty InitialParent text is four zero length octets with nothing after them, and it must
    // end the record.
    QVERIFY(octets.endsWith(QByteArray("Enabled \x01InitialParent \x00\x00\x00\x00", 27)));

    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    auto* panel =
        static_cast<kit::PagePanel*>(kit::createControl(*window, {kit::make<kit::PagePanel>, {}, {}, {}, "Panel"}));
    kit::applyOctets(*panel, octets);
    QCOMPARE(panel->name(), QStringLiteral("PagePanel1"));
    QCOMPARE(window->control("PagePanel1"), panel);
    QCOMPARE(panel->index(), std::numeric_limits<std::int32_t>::min());
    QCOMPARE(panel->left(), -1);
    QCOMPARE(panel->top(), 0);
    QCOMPARE(panel->width(), 655);
    QCOMPARE(panel->height(), 675);
    // The record's geometry items must reach the widget as well as the properties.
    QCOMPARE(panel->widget()->geometry(), QRect(-1, 0, 655, 675));
    QVERIFY(panel->lockLeft());
    QVERIFY(panel->lockTop());
    QVERIFY(!panel->lockRight());
    QVERIFY(!panel->lockBottom());
    QCOMPARE(panel->tabPanelIndex(), 0);
    QCOMPARE(panel->tabIndex(), 0);
    QCOMPARE(panel->panelCount(), 9);
    QCOMPARE(panel->value(), 0);
    QCOMPARE(panel->helpTag(), QString());
    QVERIFY(panel->autoDeactivate());
    QVERIFY(panel->visible());
    QVERIFY(panel->enabled());
    QCOMPARE(panel->initialParent(), QString());
    QVERIFY(panel->isShown());
  }

  void octetsOfEveryValueType() {
    // "Grüß" takes 6 UTF-8 octets, so its length field is 6. The last key is written in lower case
    // to check case matching in the octet form too.
    const QByteArray octets = textItem("Text", "Gr\xC3\xBC\xC3\x9F") + integerItem("TextAlign", 2) +
                              colourItem("TextColor", Rgb{0x4E, 0x4E, 0x4E}) + booleanItem("multiline", true);
    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    auto* label = static_cast<kit::Label*>(kit::createControl(*window, {kit::make<kit::Label>, {{"Name", "L"}}}));
    // readOctets parses without applying anything; the four items show that every item, the colour
    // included, was delimited correctly.
    const Record read = kit::readOctets(*label, octets);
    QCOMPARE(read.items().size(), std::size_t(4));
    kit::applyOctets(*label, octets);
    QCOMPARE(label->text(), QStringLiteral("Grüß"));
    QCOMPARE(label->textAlign(), 2);
    QVERIFY(label->textColor() == (Rgb{0x4E, 0x4E, 0x4E}));
    QVERIFY(label->multiLine());
  }

  void octetsCutShortAreErrors_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    // "Name " + 4 length octets + "PagePanel1" = 19; then "Index " + 4.
    QTest::newRow("inside the first key") << 2 << QString();
    // Offset 7 falls inside octets 5 to 8, the length field after "Name ".
    QTest::newRow("inside a text length") << 7 << "Name";
    // The text occupies octets 9 to 18.
    QTest::newRow("inside a text") << 15 << "Name";
    // "Index " runs from 19 to 24 and its integer from 25 to 28.
    QTest::newRow("inside an integer") << 27 << "Index";
    // InitialParent starts at 211. Its 14-octet key ends at 225, so 227 falls inside the final
    // length field.
    QTest::newRow("inside the last text length") << 227 << "InitialParent";
  }
  void octetsCutShortAreErrors() {
    QFETCH(int, length);
    QFETCH(QString, key);
    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    kit::Control* panel = kit::createControl(*window, {kit::make<kit::PagePanel>, {}, {}, {}, "P"});
    try {
      kit::applyOctets(*panel, pagePanel1Octets().left(length));
      QFAIL("cut octets were taken");
    } catch (const kit::RecordError& e) {
      QCOMPARE(e.key(), key);
    }
    QCOMPARE(panel->name(), QStringLiteral("P"));  // nothing was set
  }

  void octetsWithAnUnknownKeyAreAnError() {
    std::unique_ptr<ProbeWindow> window(buildProbe({}));
    kit::Control* panel = kit::createControl(*window, {kit::make<kit::PagePanel>, {}, {}, {}, "P"});
    // Caption is not a PagePanel key, so even a well-formed octet item is rejected.
    QVERIFY_THROWS_EXCEPTION(kit::RecordError, kit::applyOctets(*panel, integerItem("Caption", 1)));
  }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT classes are declared
// in this .cpp file.
QTEST_MAIN(RecordsTest)
#include "tst_kit_records.moc"
