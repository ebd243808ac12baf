/*
 * Reads and writes the binary property-list format, "bplist00": a magic header, the objects, an
 * offset table giving each object's position, and a 32-byte trailer. Reader starts from the
 * trailer, checks its sizes and bounds, then reads recursively from the top object. Each object is
 * read once and cached, a path check rejects cycles, and the reader counts how many values shared
 * objects stand for once repeated. Writer shares nothing: it counts the objects first so it can
 * size the references, then writes them depth first, recording offsets, and finishes with the
 * table and trailer.
 */
#include "binaryplist.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace plist {

namespace {

constexpr char kMagic[] = "bplist00";
constexpr qsizetype kMagicSize = 8;
// The trailer is six unused bytes, the offset size, the reference size, then three 8-byte
// big-endian numbers: object count, top object index and offset-table position.
constexpr qsizetype kTrailerSize = 32;
// A file stands for at most this many values once shared objects are counted at every place
// they occur: a small file that references one array from many places cannot make a reader
// build or print billions of values.
constexpr quint64 kMaxExpandedValues = quint64(1) << 20;

// Marker bytes: the high nibble is the kind, the low nibble a size or a count.
enum Kind : quint8 {
  kSimple = 0x0,
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAscii = 0x5,
  kUtf16 = 0x6,
  kUid = 0x8,
  kArray = 0xA,
  kSet = 0xC,
  kDict = 0xD,
};

// SIZE bytes read most significant first; SIZE must be at most 8. For bytes 01 02 the result is
// 0x0102 = 258.
quint64 readBigEndian(const uchar* p, int size) {
  quint64 v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | p[i];
  return v;
}

// Built over borrowed bytes: the QByteArray given to the constructor must outlive parse().
class Reader {
 public:
  explicit Reader(const QByteArray& bytes)
      : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size()) {}

  std::optional<Value> parse() {
    if (m_size < kMagicSize || std::memcmp(m_data, kMagic, kMagicSize) != 0)
      return fail(QStringLiteral("not a binary property list"));
    if (m_size < kMagicSize + kTrailerSize) return fail(QStringLiteral("the file ends before its trailer"));
    // The trailer holds the widths and positions used by every later read.
    const uchar* trailer = m_data + m_size - kTrailerSize;
    m_offsetSize = trailer[6];
    m_refSize = trailer[7];
    m_count = readBigEndian(trailer + 8, 8);
    const quint64 top = readBigEndian(trailer + 16, 8);
    m_tableAt = readBigEndian(trailer + 24, 8);
    const quint64 tableEnd = quint64(m_size - kTrailerSize);
    if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
      return fail(QStringLiteral("bad sizes in the trailer"));
    // An empty table is refused, and so is a top index the table does not cover.
    if (m_count == 0 || top >= m_count) return fail(QStringLiteral("the top object is not in the file"));
    // The division keeps m_count * m_offsetSize from overflowing. The table must lie after the
    // magic and end at or before the trailer.
    if (m_tableAt < quint64(kMagicSize) || m_tableAt > tableEnd || m_count > (tableEnd - m_tableAt) / m_offsetSize)
      return fail(QStringLiteral("the offset table runs outside the file"));
    // One slot per object: its cached value, how many values it stands for, and whether it is
    // being read now.
    m_memo.assign(m_count, std::nullopt);
    m_expanded.assign(m_count, 0);
    m_onPath.assign(m_count, false);
    return object(top, 0);
  }

  QString error() const { return m_error; }

 private:
  // Keeps the first message, which is closest to the cause; the callers above it only pass nullopt
  // along.
  std::optional<Value> fail(const QString& message) {
    if (m_error.isEmpty()) m_error = message;
    return std::nullopt;
  }

  // The object `index`, read once and shared by every reference to it.
  std::optional<Value> object(quint64 index, int depth) {
    if (index >= m_count)
      return fail(QStringLiteral("reference to object %1, which the file does not hold").arg(index));
    // A shared object comes from the cache and costs no further reading; its expanded count was
    // set when it was first read.
    if (m_memo[index]) return m_memo[index];
    // The object is still being read higher up, so a reference to it would recurse forever.
    if (m_onPath[index]) return fail(QStringLiteral("object %1 contains itself").arg(index));
    const quint64 offset = readBigEndian(m_data + m_tableAt + index * m_offsetSize, m_offsetSize);
    // Objects live between the magic and the offset table, so the marker byte at `offset` is in
    // range before objectAt reads it without take().
    if (offset < quint64(kMagicSize) || offset >= m_tableAt)
      return fail(QStringLiteral("object %1 lies outside the objects").arg(index));
    m_onPath[index] = true;
    auto value = objectAt(index, qsizetype(offset), depth);
    m_onPath[index] = false;
    // Only a successful read is cached. A failure also leaves m_error set, so the whole parse
    // fails anyway.
    if (value) m_memo[index] = value;
    return value;
  }

  // `count` bytes from `at`, when the object area holds them.
  const uchar* take(qsizetype at, quint64 count) {
    // Written as a subtraction so that a huge `count` cannot wrap around the sum.
    if (quint64(at) > m_tableAt || count > m_tableAt - quint64(at)) return nullptr;
    return m_data + at;
  }

  // The count that follows a marker whose low nibble is 0xF: an integer object of its own.
  std::optional<quint64> length(quint8 low, qsizetype& at) {
    // Low nibbles 0 to 14 are the count itself. For 0xF, an integer object of 1, 2, 4 or 8 bytes
    // follows, and `at` moves past it.
    if (low != 0xF) return low;
    const uchar* marker = take(at, 1);
    if (!marker || (marker[0] >> 4) != kInteger || (marker[0] & 0xF) > 3) return std::nullopt;
    const int size = 1 << (marker[0] & 0xF);
    const uchar* p = take(at + 1, quint64(size));
    if (!p) return std::nullopt;
    at += 1 + size;
    return readBigEndian(p, size);
  }

  std::optional<Value> objectAt(quint64 index, qsizetype at, int depth) {
    const uchar marker = m_data[at++];
    const quint8 kind = marker >> 4, low = marker & 0xF;
    switch (kind) {
      case kSimple:
        // Only false (0x08) and true (0x09) are accepted; null, fill and every other simple marker
        // fail.
        if (marker == 0x08 || marker == 0x09) return counted(index, Value(marker == 0x09));
        return fail(QStringLiteral("object %1 is of a kind that preferences do not hold (0x%2)")
                        .arg(index)
                        .arg(marker, 2, 16, QChar('0')));
      case kInteger:
        return integer(index, at, low);
      case kReal: {
        if (low != 2 && low != 3) return fail(QStringLiteral("real of a bad size"));
        const uchar* p = take(at, quint64(1) << low);
        if (!p) return fail(QStringLiteral("real runs past the objects"));
        // A 4-byte float is widened to double. The writer only produces the 8-byte form.
        if (low == 2) return counted(index, Value(double(qFromBigEndian<float>(p))));
        return counted(index, Value(qFromBigEndian<double>(p)));
      }
      case kDate: {
        // A date must be exactly 0x33: an 8-byte double of seconds.
        const uchar* p = marker == 0x33 ? take(at, 8) : nullptr;
        if (!p) return fail(QStringLiteral("bad date"));
        return counted(index, Value(Date{qFromBigEndian<double>(p)}));
      }
      case kData:
      case kAscii:
      case kUtf16: {
        const auto n = length(low, at);
        const quint64 unit = kind == kUtf16 ? 2 : 1;
        // *n counts UTF-16 units for kUtf16 and bytes otherwise; the check stops *n * unit from
        // overflowing.
        if (!n || *n > std::numeric_limits<quint64>::max() / unit) return fail(QStringLiteral("bad length"));
        const uchar* p = take(at, *n * unit);
        if (!p) return fail(QStringLiteral("object %1 runs past the objects").arg(index));
        const char* chars = reinterpret_cast<const char*>(p);
        if (kind == kData) return counted(index, Value(QByteArray(chars, qsizetype(*n))));
        if (kind == kAscii) return counted(index, Value(QString::fromLatin1(chars, qsizetype(*n))));
        // Each unit is big-endian and copied as it stands, surrogates included.
        QString text(qsizetype(*n), Qt::Uninitialized);
        for (quint64 i = 0; i < *n; ++i) text[qsizetype(i)] = QChar(char16_t(qFromBigEndian<quint16>(p + 2 * i)));
        return counted(index, Value(text));
      }
      case kUid:
        return fail(QStringLiteral("keyed-archive identifiers (UID) are not read"));
      case kSet:
        return fail(QStringLiteral("sets are not read"));
      case kArray:
      case kDict: {
        // Only containers raise the depth, so the limit bounds the recursion through object().
        if (depth >= kMaxDepth) return fail(QStringLiteral("containers nested more than %1 deep").arg(kMaxDepth));
        const auto n = length(low, at);
        const quint64 refs = kind == kDict ? 2 : 1;
        // A dictionary has 2n references: n keys, then n values. The bound keeps the byte count
        // from overflowing; take() then checks it against the file.
        if (!n || *n > m_tableAt / refs / m_refSize) return fail(QStringLiteral("bad length"));
        const uchar* p = take(at, *n * refs * m_refSize);
        if (!p) return fail(QStringLiteral("object %1 runs past the objects").arg(index));
        return kind == kArray ? array(index, p, *n, depth) : dict(index, p, *n, depth);
      }
      default:
        return fail(QStringLiteral("unknown object marker 0x%1").arg(marker, 2, 16, QChar('0')));
    }
  }

  std::optional<Value> integer(quint64 index, qsizetype at, quint8 low) {
    if (low > 4) return fail(QStringLiteral("integer of a bad size"));
    const int size = 1 << low;
    const uchar* p = take(at, quint64(size));
    if (!p) return fail(QStringLiteral("integer runs past the objects"));
    if (size == 16) {
      // 128 bits, as written for values beyond the signed 64-bit range: the high half must be
      // the sign of the low half, or zero for an unsigned value.
      const quint64 high = readBigEndian(p, 8), lowHalf = readBigEndian(p + 8, 8);
      // A zero high half marks an unsigned value above INT64_MAX, as appendUnsigned writes it.
      if (high == 0) return counted(index, Value(lowHalf));
      // All-ones high over a negative low half is a sign-extended negative. For -1, both halves
      // are 0xFF…FF and the value is qint64(-1).
      if (high == ~quint64(0) && qint64(lowHalf) < 0) return counted(index, Value(qint64(lowHalf)));
      return fail(QStringLiteral("integer beyond 64 bits"));
    }
    // 1, 2 and 4 bytes are unsigned, 8 bytes signed.
    return counted(index, Value(qint64(readBigEndian(p, size))));
  }

  // Reference i of a container, m_refSize bytes wide.
  quint64 ref(const uchar* p, quint64 i) const { return readBigEndian(p + i * m_refSize, m_refSize); }

  std::optional<Value> array(quint64 index, const uchar* refs, quint64 n, int depth) {
    Array items;
    items.reserve(qsizetype(n));
    // 1 for the container plus each child's count, at every place it occurs. Example: 1100
    // references to one array of 1000 integers (1001 values) give 1 + 1100 * 1001 = 1,101,101,
    // which is above 2^20 = 1,048,576 and is refused.
    quint64 expanded = 1;
    for (quint64 i = 0; i < n; ++i) {
      const quint64 child = ref(refs, i);
      auto item = object(child, depth + 1);
      if (!item) return std::nullopt;
      expanded += m_expanded[child];
      if (expanded > kMaxExpandedValues) return tooMany();
      items.append(*item);
    }
    return counted(index, Value(items), expanded);
  }

  std::optional<Value> dict(quint64 index, const uchar* refs, quint64 n, int depth) {
    Dict entries;
    quint64 expanded = 1;
    for (quint64 i = 0; i < n; ++i) {
      // Key references come first and value references follow, so the value for key i is reference
      // n + i.
      const quint64 keyRef = ref(refs, i), valueRef = ref(refs, n + i);
      auto key = object(keyRef, depth + 1);
      if (!key) return std::nullopt;
      if (!key->isString()) return fail(QStringLiteral("dictionary key that is not a string"));
      auto value = object(valueRef, depth + 1);
      if (!value) return std::nullopt;
      expanded += m_expanded[keyRef] + m_expanded[valueRef];
      if (expanded > kMaxExpandedValues) return tooMany();
      // Inserting a key that is already present overwrites it, so the later entry wins.
      entries.insert(key->toString(), *value);
    }
    return counted(index, Value(entries), expanded);
  }

  std::optional<Value> tooMany() {
    return fail(QStringLiteral("the file stands for more than %1 values").arg(kMaxExpandedValues));
  }

  // Records the count that every container holding this object adds to its own.
  Value counted(quint64 index, Value value, quint64 expanded = 1) {
    m_expanded[index] = expanded;
    return value;
  }

  const uchar* m_data;
  qsizetype m_size;
  int m_offsetSize = 0;
  int m_refSize = 0;
  quint64 m_count = 0;
  quint64 m_tableAt = 0;
  std::vector<std::optional<Value>> m_memo;
  std::vector<quint64> m_expanded;
  std::vector<bool> m_onPath;
  QString m_error;
};

// Writes objects depth first, the top object first; each object's references point to
// objects written after it.
class Writer {
 public:
  // The top object is always object 0, so the trailer's top index is written as zero.
  QByteArray write(const Value& top) {
    m_count = countObjects(top);
    // References name object indices 0 to m_count - 1, so the largest index decides their width.
    // For 300 objects, index 299 needs 2 bytes.
    m_refSize = bytesFor(m_count - 1);
    m_out = QByteArray(kMagic, kMagicSize);
    quint64 next = 0;
    writeObject(top, next);
    const quint64 tableAt = quint64(m_out.size());
    // The offset width is chosen from tableAt, which is greater than every offset.
    const int offsetSize = bytesFor(tableAt);
    for (quint64 offset : m_offsets) appendBigEndian(offset, offsetSize);
    QByteArray trailer(6, '\0');
    trailer.append(char(offsetSize)).append(char(m_refSize));
    m_out += trailer;
    appendBigEndian(m_count, 8);
    appendBigEndian(0, 8);
    appendBigEndian(tableAt, 8);
    return m_out;
  }

 private:
  static int bytesFor(quint64 v) {
    if (v <= 0xFF) return 1;
    if (v <= 0xFFFF) return 2;
    if (v <= 0xFFFFFFFFu) return 4;
    return 8;
  }

  // Counts one object for each value and one more for each dictionary key, because keys are
  // written as separate string objects. For {a: [1, 2]} the count is 1 + 1 + (1 + 2) = 5.
  static quint64 countObjects(const Value& v) {
    quint64 n = 1;
    if (v.isArray()) {
      for (const Value& item : v.toArray()) n += countObjects(item);
    } else if (v.isDict()) {
      const Dict d = v.toDict();
      for (auto it = d.cbegin(); it != d.cend(); ++it) n += 1 + countObjects(it.value());
    }
    return n;
  }

  void appendBigEndian(quint64 v, int size) {
    for (int i = size - 1; i >= 0; --i) m_out.append(char((v >> (8 * i)) & 0xFF));
  }

  // Counts below 15 fit in the marker's low nibble. Larger ones set 0xF and follow it with an
  // integer object, which is the form length() reads.
  void appendMarker(quint8 kind, quint64 count) {
    if (count < 0xF) {
      m_out.append(char((kind << 4) | count));
      return;
    }
    m_out.append(char((kind << 4) | 0xF));
    appendUnsigned(count);
  }

  // Uses the smallest of 1, 2, 4 or 8 bytes. Values above INT64_MAX take 16 bytes, because the
  // reader treats 8-byte integers as signed.
  void appendUnsigned(quint64 v) {
    const int size = bytesFor(v);
    const int power = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
    if (size == 8 && v > quint64(std::numeric_limits<qint64>::max())) {
      m_out.append(char(0x14));  // 16 bytes, the high half zero
      appendBigEndian(0, 8);
      appendBigEndian(v, 8);
      return;
    }
    m_out.append(char((kInteger << 4) | power));
    appendBigEndian(v, size);
  }

  // Writes `v` as object number `next` and the objects inside it after it.
  void writeObject(const Value& v, quint64& next) {
    // An object's index is its position in m_offsets, which is the value of `next` before the
    // increment; callers pass that same value to setRef beforehand.
    ++next;
    m_offsets.push_back(quint64(m_out.size()));
    switch (v.type()) {
      case Type::Boolean:
        m_out.append(char(v.toBool() ? 0x09 : 0x08));
        return;
      case Type::Integer:
        // Negative values are written as 8-byte two's complement (0x13); the reader reads 8 bytes
        // as signed.
        if (!v.isUnsignedBeyondInt64() && v.toInteger() < 0) {
          m_out.append(char(0x13));
          appendBigEndian(quint64(v.toInteger()), 8);
        } else {
          appendUnsigned(v.toUnsigned());
        }
        return;
      case Type::Real: {
        // Reals are always written as an 8-byte big-endian double.
        m_out.append(char(0x23));
        const double r = v.toReal();
        quint64 bits;
        std::memcpy(&bits, &r, sizeof bits);
        appendBigEndian(bits, 8);
        return;
      }
      case Type::Date: {
        m_out.append(char(0x33));
        const double s = v.toAbsoluteDate().seconds;
        quint64 bits;
        std::memcpy(&bits, &s, sizeof bits);
        appendBigEndian(bits, 8);
        return;
      }
      case Type::Data:
        appendMarker(kData, quint64(v.toData().size()));
        m_out += v.toData();
        return;
      case Type::String:
        appendString(v.toString());
        return;
      case Type::Array: {
        const Array items = v.toArray();
        appendMarker(kArray, quint64(items.size()));
        // The references are reserved as zeros here and filled in as each child is given its
        // index, because the children are written after them.
        const qsizetype refsAt = reserveRefs(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
          setRef(refsAt, i, next);
          writeObject(items.at(i), next);
        }
        return;
      }
      case Type::Dict: {
        const Dict entries = v.toDict();
        const qsizetype n = entries.size();
        appendMarker(kDict, quint64(n));
        const qsizetype refsAt = reserveRefs(2 * n);
        qsizetype i = 0;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it, ++i) {
          // The key goes at reference i and its value at reference n + i, matching the reader's
          // layout.
          setRef(refsAt, i, next);
          writeObject(Value(it.key()), next);
          setRef(refsAt, n + i, next);
          writeObject(it.value(), next);
        }
        return;
      }
    }
  }

  void appendString(const QString& s) {
    bool ascii = true;
    // Any code unit of 0x80 or above makes the whole string UTF-16. The count is in QString units,
    // so a surrogate pair counts as 2.
    for (QChar c : s) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      appendMarker(kAscii, quint64(s.size()));
      m_out += s.toLatin1();
      return;
    }
    appendMarker(kUtf16, quint64(s.size()));
    for (QChar c : s) appendBigEndian(c.unicode(), 2);
  }

  qsizetype reserveRefs(qsizetype count) {
    const qsizetype at = m_out.size();
    m_out.append(QByteArray(count * m_refSize, '\0'));
    return at;
  }

  // Writes OBJECT big-endian into slot i, using an offset from the buffer start; later appends can
  // move the buffer, so a pointer from earlier would not stay valid.
  void setRef(qsizetype refsAt, qsizetype i, quint64 object) {
    char* p = m_out.data() + refsAt + i * m_refSize;
    for (int b = m_refSize - 1; b >= 0; --b, object >>= 8) p[b] = char(object & 0xFF);
  }

  QByteArray m_out;
  std::vector<quint64> m_offsets;
  quint64 m_count = 0;
  int m_refSize = 1;
};

}  // namespace

// Checks only the "bplist" prefix, while parseBinary also requires "00".
bool looksBinary(const QByteArray& bytes) { return bytes.startsWith("bplist"); }

// ERROR may be null. It is written only when parsing fails.
std::optional<Value> parseBinary(const QByteArray& bytes, QString* error) {
  Reader reader(bytes);
  auto value = reader.parse();
  if (!value && error) *error = reader.error();
  return value;
}

QByteArray toBinary(const Value& value) { return Writer().write(value); }

}  // namespace plist
