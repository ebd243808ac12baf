// Ed25519 keys, signatures and the detached signature file.
#include <QTest>

#include "update/install/signing/ed25519.h"

using namespace update::signing;

class SigningTest : public QObject {
  Q_OBJECT
 private slots:
  // A pair has a 32-byte public key and signs with 64 bytes. Verification fails for a changed
  // message, a different key, one flipped bit, an empty signature or an empty key.
  void aSignatureConfirmsOnlyItsMessageAndKey() {
    const KeyPair pair = generateKeyPair();
    QCOMPARE(pair.publicKey.size(), 32);
    QCOMPARE(publicKeyOf(pair.privateKeyPem), pair.publicKey);
    const QByteArray message("PK\x03\x04 an archive");
    const QByteArray signature = sign(pair.privateKeyPem, message);
    QCOMPARE(signature.size(), 64);
    QVERIFY(verify(pair.publicKey, message, signature));
    QVERIFY(!verify(pair.publicKey, message + 'x', signature));
    QVERIFY(!verify(generateKeyPair().publicKey, message, signature));
    QByteArray flipped = signature;
    // Flips the lowest bit of byte 10 only.
    flipped[10] = char(flipped[10] ^ 1);
    QVERIFY(!verify(pair.publicKey, message, flipped));
    QVERIFY(!verify(pair.publicKey, message, {}));
    QVERIFY(!verify({}, message, signature));
  }

  void unusableKeysSignNothing() {
    // Text that is no usable key gives empty results for both signing and key derivation.
    QCOMPARE(sign("not a key", "m"), QByteArray());
    QCOMPARE(publicKeyOf("not a key"), QByteArray());
  }

  void signatureFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("holdsOne");
    // The file text written for 64 bytes of 0x5a must read back as exactly those bytes.
    const QByteArray good = signatureFileText(QByteArray(64, '\x5a'));
    QTest::newRow("as written") << good << true;
    // Surrounding spaces and a CRLF ending are tolerated.
    QTest::newRow("blanks around") << "  " + good.trimmed() + "\r\n" << true;
    QTest::newRow("empty") << QByteArray() << false;
    // Valid base64 of 63 bytes is refused for its length alone.
    QTest::newRow("short") << QByteArray(63, '\x5a').toBase64() << false;
    // An HTML error page served as the signature file holds no signature.
    QTest::newRow("not base64") << QByteArray("<html>404</html>") << false;
  }
  void signatureFiles() {
    QFETCH(QByteArray, text);
    QFETCH(bool, holdsOne);
    QCOMPARE(signatureFromFileText(text) == QByteArray(64, '\x5a'), holdsOne);
  }
};

QTEST_GUILESS_MAIN(SigningTest)
#include "tst_signing.moc"
