#pragma once
// What the installation tests share: update archives made with Python's zipfile (hostile ones
// included), a key pair of the test's own that the application trusts for the test, and the
// feed that offers an archive on the loopback server.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "update/install/signing/ed25519.h"
#include "update/install/trustanchor.h"
#include "update/tests/updaterfixture.h"

namespace installtest {

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

struct Entry {
  QString name;
  QByteArray data;
  QString kind = QStringLiteral("file");  // file, dir or link (data: the link's target)
  int mode = 0;                           // its permission bits; 0: those of its kind
  QString unicodeName = {};               // a Unicode Path field naming it otherwise for unzip
};

// A zip archive of the entries, each stored with the Unix mode of its kind.
inline QByteArray makeZip(const QList<Entry>& entries) {
  static const char* kScript = R"(
import io, json, stat, struct, sys, zipfile, zlib
kinds = {'file': (stat.S_IFREG, 0o755), 'dir': (stat.S_IFDIR, 0o755), 'link': (stat.S_IFLNK, 0o777)}
out = io.BytesIO()
with zipfile.ZipFile(out, 'w') as z:
    for e in json.load(sys.stdin):
        info = zipfile.ZipInfo(e['name'], date_time=(2026, 1, 1, 0, 0, 0))
        info.create_system = 3
        kind, mode = kinds[e['kind']]
        info.external_attr = (kind | (e['mode'] or mode)) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        if e['unicodeName']:
            field = b'\x01' + struct.pack('<I', zlib.crc32(e['name'].encode())) + e['unicodeName'].encode()
            info.extra = struct.pack('<HH', 0x7075, len(field)) + field
        z.writestr(info, e['data'].encode('latin-1'))
sys.stdout.buffer.write(out.getvalue())
)";
  QJsonArray list;
  for (const Entry& e : entries)
    list.append(QJsonObject{{"name", e.name},
                            {"data", QString::fromLatin1(e.data)},
                            {"kind", e.kind},
                            {"mode", e.mode},
                            {"unicodeName", e.unicodeName}});
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript)});
  python.write(QJsonDocument(list).toJson());
  python.closeWriteChannel();
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
    qFatal("python3 could not make the archive: %s", python.readAllStandardError().constData());
  return python.readAllStandardOutput();
}

// The entries of a bundle named Velmora.app of `version`: its Info.plist gives the version,
// and its executable prints it.
inline QList<Entry> bundle(const QByteArray& version, const QString& top = QStringLiteral("Velmora.app")) {
  return {{top + "/", {}, "dir"},
          {top + "/Contents/", {}, "dir"},
          {top + "/Contents/Info.plist",
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>CFBundleShortVersionString</key>\n<string>" +
               version + "</string>\n</dict>\n</plist>\n"},
          {top + "/Contents/MacOS/", {}, "dir"},
          {top + "/Contents/MacOS/Velmora", "#!/bin/sh\necho " + version + "\n"}};
}

// A key pair of the test's own and the bounds in `limits`, trusted while the object lives.
class TestKeys final : public update::install::TrustAnchor {
 public:
  TestKeys() : pair_(update::signing::generateKeyPair()) {}
  QByteArray publicKey() const override { return pair_.publicKey; }
  logic::update::install::ArchiveLimits limits() const override { return bounds; }
  // The text of the detached signature file of `archive`.
  QByteArray signatureFile(const QByteArray& archive) const {
    return update::signing::signatureFileText(update::signing::sign(pair_.privateKeyPem, archive));
  }

  logic::update::install::ArchiveLimits bounds;

 private:
  update::signing::KeyPair pair_;
  platform::Seam<update::install::TrustAnchor>::Scope use_{*this};
};

// A feed offering version `version` of the application called `name` (any letter case of
// the running application's name), downloaded from `download` with the MD5 digest `digest`.
inline QByteArray offerFeed(const QString& version, const QString& download, const QString& digest,
                            const QString& name = QStringLiteral("Velmora")) {
  return QByteArray(updatertest::feed(version, QStringLiteral("<intel_download>") + download +
                                                   QStringLiteral("</intel_download>\n<intel_signature>") + digest +
                                                   QStringLiteral("</intel_signature>\n")))
      .replace("<name>Velmora</name>", "<name>" + name.toUtf8() + "</name>");
}

}  // namespace installtest
