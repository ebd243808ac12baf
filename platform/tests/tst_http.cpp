// HTTP requests against the loopback server: every completed answer is a response whatever
// its status, redirects are not followed, broken transfers fail with the client's code, and a
// closed transfer reports nothing more.
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSignalSpy>
#include <QTest>

#include "platform/http.h"
#include "platform/testing/loopbackhttpserver.h"

using platform::Http;
using platform::HttpTransfer;
using platform::testing::LoopbackHttpServer;

// Each test starts its own loopback server, so served paths and recorded requests never carry over
// from one test to the next.
class HttpTest : public QObject {
  Q_OBJECT
  static constexpr int kWait = 30000;

  // The request goes through seam<Http>(), so whatever Http is installed for the current scope
  // handles it; with Keep, completed carries the whole body, while Stream leaves it empty.
  HttpTransfer* get(const QUrl& url, Http::Body body = Http::Body::Keep) {
    return platform::seam<Http>().get(url, this, body);
  }

 private slots:
  // Every row must end in completed and never in failed, since a 404 or 500 is still an answer.
  // The "missing" path is never served, so its 404 page comes from the server itself; the redirect
  // row expects the 302 and its own body rather than the target's.
  void responses_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("whole") << "whole" << 200 << QByteArray("<vidodozoz>");
    QTest::newRow("404 page") << "missing" << 404 << QByteArray("<html><body><h1>404 Not Found</h1></body></html>");
    QTest::newRow("server error") << "error" << 500 << QByteArray("broken");
    QTest::newRow("redirect not followed") << "redirect" << 302 << QByteArray("<html><body>Moved</body></html>");
    // Without Content-Length the body ends only when the server closes the connection; this row
    // checks that such a close counts as a normal end, unlike the cut in truncatedBodyFails.
    QTest::newRow("no Content-Length") << "nolength" << 200 << QByteArray(5000, 'x');
  }
  void responses() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    LoopbackHttpServer server;
    server.serve("/whole", "<vidodozoz>");
    server.serve("/error", "broken", 500);
    server.serveRedirect("/redirect", "/whole");
    server.serveWithoutLength("/nolength", QByteArray(5000, 'x'));
    // The spies are attached after get returns, which works because the signals arrive later from
    // the event loop, never during get.
    HttpTransfer* t = get(server.url("/" + kind));
    QSignalSpy headers(t, &HttpTransfer::headersReceived);
    QSignalSpy done(t, &HttpTransfer::completed);
    QSignalSpy failed(t, &HttpTransfer::failed);
    QVERIFY(done.wait(kWait));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(headers.count(), 1);
    // Argument 0 is the status in both headersReceived and completed; completed carries the body
    // as argument 1.
    QCOMPARE(headers[0][0].toInt(), status);
    QCOMPARE(done[0][0].toInt(), status);
    QCOMPARE(done[0][1].toByteArray(), body);
    // Only this path was asked for: the redirect was not followed. (Qt may repeat a request
    // whose connection the server closed, so the count is not fixed.)
    QVERIFY(!server.requests.isEmpty());
    for (const QString& path : server.requests) QCOMPARE(path, "/" + kind);
  }

  void headersByName() {
    LoopbackHttpServer server;
    server.serveRedirect("/r", "http://elsewhere.invalid/x", 301);
    HttpTransfer* t = get(server.url("/r"));
    QSignalSpy headers(t, &HttpTransfer::headersReceived);
    QVERIFY(headers.wait(kWait));
    const auto h = headers[0][1].value<platform::HttpHeaders>();
    // Lookup ignores case: "location" finds the header the redirect sent, and a header never sent
    // gives an empty QByteArray rather than an error.
    QCOMPARE(platform::headerValue(h, "location"), QByteArray("http://elsewhere.invalid/x"));
    QCOMPARE(platform::headerValue(h, "X-Absent"), QByteArray());
  }

  void truncatedBodyFails() {
    LoopbackHttpServer server;
    // The body stops well short of its declared 1000 bytes, which must end in failed with
    // RemoteHostClosedError and never in completed.
    server.serveTruncated("/t", QByteArray(1000, 'a'), 100);
    HttpTransfer* t = get(server.url("/t"));
    QSignalSpy done(t, &HttpTransfer::completed);
    QSignalSpy failed(t, &HttpTransfer::failed);
    QVERIFY(failed.wait(kWait));
    QCOMPARE(failed[0][0].toInt(), int(QNetworkReply::RemoteHostClosedError));
    QCOMPARE(done.count(), 0);
  }

  void refusedConnectionFails() {
    QUrl address;
    {
      // The server exists only inside this block, so the address is known but nothing listens on
      // it when the request goes out, giving ConnectionRefusedError.
      LoopbackHttpServer server;
      address = server.url("/gone");
      server.stop();
    }
    HttpTransfer* t = get(address);
    QSignalSpy failed(t, &HttpTransfer::failed);
    QVERIFY(failed.wait(kWait));
    QCOMPARE(failed[0][0].toInt(), int(QNetworkReply::ConnectionRefusedError));
  }

  void slowBodyArrivesInPiecesAndStreams() {
    LoopbackHttpServer server;
    // "first-rest" is 10 bytes and the server holds back all but the first 6 until
    // releaseSlowBodies; each received signal gives bytes so far, total and data, so the first is
    // 6, 10, "first-".
    server.serveSlow("/slow", "first-rest", 6);
    HttpTransfer* t = get(server.url("/slow"), Http::Body::Stream);
    QSignalSpy pieces(t, &HttpTransfer::received);
    QSignalSpy done(t, &HttpTransfer::completed);
    QTRY_VERIFY_WITH_TIMEOUT(!pieces.isEmpty(), kWait);
    QCOMPARE(pieces[0][0].toLongLong(), 6);
    QCOMPARE(pieces[0][1].toLongLong(), 10);
    QCOMPARE(pieces[0][2].toByteArray(), QByteArray("first-"));
    QCOMPARE(done.count(), 0);
    server.releaseSlowBodies();
    QVERIFY(done.wait(kWait));
    QCOMPARE(pieces.last()[0].toLongLong(), 10);
    QCOMPARE(done[0][1].toByteArray(), QByteArray());  // streamed, not kept
  }

  // The transfer is closed after its first piece, and the held body is released only once the
  // server counts no open connections, so the rest has nowhere to go.
  void closedTransferReportsNothingMore() {
    LoopbackHttpServer server;
    server.serveSlow("/slow", "first-rest", 6);
    HttpTransfer* t = get(server.url("/slow"));
    QSignalSpy pieces(t, &HttpTransfer::received);
    QSignalSpy done(t, &HttpTransfer::completed);
    QSignalSpy failed(t, &HttpTransfer::failed);
    QTRY_VERIFY_WITH_TIMEOUT(!pieces.isEmpty(), kWait);
    t->close();
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWait);
    server.releaseSlowBodies();
    // A second transfer completing shows the loop ran past anything the first could report.
    server.serve("/after", "x");
    HttpTransfer* after = get(server.url("/after"));
    QSignalSpy afterDone(after, &HttpTransfer::completed);
    // done and failed are read only after this wait, since any report from the first transfer
    // would have been queued before it.
    QVERIFY(afterDone.wait(kWait));
    QCOMPARE(done.count(), 0);
    QCOMPARE(failed.count(), 0);
  }
};

QTEST_MAIN(HttpTest)
#include "tst_http.moc"
