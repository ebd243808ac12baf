// Makes the release key pair and signs update archives.
//
//   velmora-release-key new KEYFILE        writes a new private key (mode 0600) and prints the
//                                          public key in Base64, the value of the build setting
//                                          VELMORA_UPDATE_PUBLIC_KEY
//   velmora-release-key public KEYFILE     prints the public key of a private key
//   velmora-release-key sign KEYFILE ZIP   writes ZIP.sig beside the archive and prints the
//                                          archive's MD5 digest, the feed entry's signature
//
// The private key belongs outside the repository, on the machine that makes releases.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#include "logic/update/install/installrules.h"
#include "update/install/signing/ed25519.h"

namespace {

int usage() {
  std::fputs("usage: velmora-release-key new KEYFILE | public KEYFILE | sign KEYFILE ARCHIVE\n", stderr);
  return 2;
}

int fail(const QString& message) {
  std::fprintf(stderr, "velmora-release-key: %s\n", qPrintable(message));
  return 1;
}

void print(const QByteArray& line) { std::printf("%s\n", line.constData()); }

QByteArray readFile(const QString& path, bool* ok) {
  QFile f(path);
  *ok = f.open(QIODevice::ReadOnly);
  return *ok ? f.readAll() : QByteArray();
}

int newKey(const QString& keyFile) {
  if (QFileInfo::exists(keyFile)) return fail(keyFile + QStringLiteral(" exists; a key is never overwritten"));
  const update::signing::KeyPair pair = update::signing::generateKeyPair();
  if (pair.privateKeyPem.isEmpty()) return fail(QStringLiteral("could not make a key pair"));
  QSaveFile f(keyFile);
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      f.write(pair.privateKeyPem) != pair.privateKeyPem.size() || !f.commit())
    return fail(QStringLiteral("could not write ") + keyFile);
  print(pair.publicKey.toBase64());
  return 0;
}

int publicKey(const QString& keyFile) {
  bool ok = false;
  const QByteArray key = update::signing::publicKeyOf(readFile(keyFile, &ok));
  if (key.isEmpty()) return fail(keyFile + QStringLiteral(" holds no Ed25519 private key"));
  print(key.toBase64());
  return 0;
}

int sign(const QString& keyFile, const QString& archiveFile) {
  bool ok = false;
  const QByteArray key = readFile(keyFile, &ok);
  if (!ok) return fail(QStringLiteral("cannot read ") + keyFile);
  const QByteArray archive = readFile(archiveFile, &ok);
  if (!ok) return fail(QStringLiteral("cannot read ") + archiveFile);
  const QByteArray signature = update::signing::sign(key, archive);
  if (signature.isEmpty()) return fail(keyFile + QStringLiteral(" holds no Ed25519 private key"));
  QSaveFile out(archiveFile + QStringLiteral(".sig"));
  const QByteArray text = update::signing::signatureFileText(signature);
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
    return fail(QStringLiteral("could not write ") + archiveFile + QStringLiteral(".sig"));
  print(logic::update::install::md5Hex(archive).toLatin1());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == QLatin1String("new")) return newKey(args[1]);
  if (args.size() == 2 && args[0] == QLatin1String("public")) return publicKey(args[1]);
  if (args.size() == 3 && args[0] == QLatin1String("sign")) return sign(args[1], args[2]);
  return usage();
}
