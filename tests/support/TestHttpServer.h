#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

// A small HTTP/1.1 server on 127.0.0.1 for tests, scripted per path. It answers on the test's own
// event loop, so a test waits for a client with QTest::qWaitFor or a QSignalSpy.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Wait this long before sending anything.
        std::chrono::milliseconds delay{0};
        // Send the headers and the first half of the body, then drop the connection.
        bool dropMidBody = false;
        // Close the connection without any answer.
        bool closeWithoutAnswer = false;
    };

    TestHttpServer();
    ~TestHttpServer() override;

    // Answers for a path (the query is ignored when matching, but recorded).
    void setRoute(const QString& path, Route route);
    void setRedirect(const QString& fromPath, const QString& toPath, int status = 302);
    // Answers a path with exactly these bytes (status line, headers and body), then closes the
    // connection. When `interval` is not zero the bytes trickle out, `chunk` bytes every
    // `interval`.
    void setRawRoute(const QString& path, QByteArray response,
                     std::chrono::milliseconds interval = std::chrono::milliseconds(0),
                     qsizetype chunk = 1);
    // Answers a path with this status and a body that never ends, until the client goes away.
    void setEndlessRoute(const QString& path, int status = 200);

    // http://127.0.0.1:<port><path>
    QUrl url(const QString& path) const;
    quint16 port() const;

    // Requests received, in order: method, path with query, and the headers.
    struct Request {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };
    const QList<Request>& requests() const { return requests_; }
    int requestCount(const QString& path) const;

    // A port on 127.0.0.1 that nothing listens on (connection refused).
    static QUrl refusedUrl(const QString& path = QStringLiteral("/"));

private:
    void handle(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);

    QTcpServer server_;
    struct RawRoute {
        QByteArray response;
        std::chrono::milliseconds interval;
        qsizetype chunk;
    };
    void answerRaw(QTcpSocket* socket, const RawRoute& route);
    void answerEndless(QTcpSocket* socket, int status);

    QHash<QString, Route> routes_;
    QHash<QString, RawRoute> rawRoutes_;
    QHash<QString, int> endlessRoutes_;
    QList<Request> requests_;
};
