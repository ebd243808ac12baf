// Modules loaded on first use: found through the program's run path, loaded once, and a missing
// module or entry is a null answer with a line in the system log, never a crash.
#include "platform/modules.h"

#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// What the system log (standard error) receives while `run` runs.
QByteArray logOf(const std::function<void()>& run) {
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  run();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::rewind(capture);
  QByteArray text;
  char buffer[512];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, capture)) text.append(buffer, qsizetype(n));
  std::fclose(capture);
  return text;
}

}  // namespace

class ModulesTest : public QObject {
  Q_OBJECT
 private slots:
  void aModuleIsLoadedOnceAndItsEntryFound() {
    void* first = platform::modules::resolve("velmora_http", "velmoraHttpGet");
    QVERIFY(first);
    QCOMPARE(platform::modules::resolve("velmora_http", "velmoraHttpGet"), first);
  }

  // Every module the application loads is in the build's bundle with its entries.
  void theBundleHoldsEachModule_data() {
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("HTTP client") << QByteArray("velmora_http") << QByteArray("velmoraHttpGet");
    QTest::newRow("keychain") << QByteArray("velmora_keychain") << QByteArray("velmoraUserKeychain");
    QTest::newRow("printing") << QByteArray("velmora_print") << QByteArray("velmoraPrintText");
    QTest::newRow("print dialog") << QByteArray("velmora_print") << QByteArray("velmoraAskForPrinter");
    QTest::newRow("signature check") << QByteArray("velmora_signature") << QByteArray("velmoraVerifySignature");
  }
  void theBundleHoldsEachModule() {
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, entry);
    QVERIFY(platform::modules::resolve(module.constData(), entry.constData()));
  }

  void aMissingModuleOrEntryIsNullAndLogged() {
    void* address = &address;
    QByteArray log = logOf([&] { address = platform::modules::resolve("velmora_no_such_module", "anything"); });
    QVERIFY(!address);
    QVERIFY2(log.contains("Cannot load the module libvelmora_no_such_module.so"), log);

    address = &address;
    log = logOf([&] { address = platform::modules::resolve("velmora_http", "noSuchEntry"); });
    QVERIFY(!address);
    QVERIFY2(log.contains("The module libvelmora_http.so lacks noSuchEntry"), log);
  }
};

QTEST_GUILESS_MAIN(ModulesTest)
#include "tst_modules.moc"
