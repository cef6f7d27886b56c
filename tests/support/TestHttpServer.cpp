#include "tests/support/TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

TestHttpServer::TestHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QByteArray head = buffer->left(buffer->indexOf("\r\n\r\n"));
                buffer->clear();
                const QList<QByteArray> lines = head.split('\n');
                const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
                Request request{requestLine.value(0), requestLine.value(1), {}};
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                               lines[i].mid(colon + 1).trimmed());
                }
                requests_.append(request);
                handle(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::setRoute(const QString& path, Route route) { routes_.insert(path, route); }

void TestHttpServer::setRedirect(const QString& fromPath, const QString& toPath, int status) {
    Route route;
    route.status = status;
    route.headers.append({"Location", url(toPath).toEncoded()});
    setRoute(fromPath, route);
}

void TestHttpServer::setRawRoute(const QString& path, QByteArray response,
                                 std::chrono::milliseconds interval, qsizetype chunk) {
    rawRoutes_.insert(path, {std::move(response), interval, std::max<qsizetype>(chunk, 1)});
}

void TestHttpServer::setEndlessRoute(const QString& path, int status) {
    endlessRoutes_.insert(path, status);
}

QUrl TestHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

quint16 TestHttpServer::port() const { return server_.serverPort(); }

int TestHttpServer::requestCount(const QString& path) const {
    int count = 0;
    for (const Request& request : requests_) {
        if (QUrl::fromEncoded("http://h" + request.target).path() == path)
            ++count;
    }
    return count;
}

QUrl TestHttpServer::refusedUrl(const QString& path) {
    // Bind a port, then release it: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

void TestHttpServer::handle(QTcpSocket* socket) {
    const QByteArray target = requests_.last().target;
    const QString path = QUrl::fromEncoded("http://h" + target).path();
    if (auto raw = rawRoutes_.constFind(path); raw != rawRoutes_.constEnd()) {
        answerRaw(socket, *raw);
        return;
    }
    if (endlessRoutes_.contains(path)) {
        answerEndless(socket, endlessRoutes_.value(path));
        return;
    }
    Route route;
    if (auto it = routes_.constFind(path); it != routes_.constEnd()) {
        route = *it;
    } else {
        route.status = 404;
        route.body = "not found";
    }
    QPointer<QTcpSocket> guarded(socket);
    auto send = [this, guarded, route] {
        if (guarded)
            answer(guarded, route);
    };
    if (route.delay.count() > 0)
        QTimer::singleShot(route.delay, this, send);
    else
        send();
}

void TestHttpServer::answer(QTcpSocket* socket, const Route& route) {
    if (route.closeWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " Scripted\r\n";
    bool hasContentType = false;
    for (const auto& [name, value] : route.headers) {
        response += name + ": " + value + "\r\n";
        hasContentType |= name.toLower() == "content-type";
    }
    if (!hasContentType)
        response += "Content-Type: application/octet-stream\r\n";
    response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (route.dropMidBody) {
        response += route.body.left(route.body.size() / 2);
        socket->write(response);
        socket->flush();
        socket->abort();
        return;
    }
    response += route.body;
    socket->write(response);
    socket->disconnectFromHost();
}

void TestHttpServer::answerRaw(QTcpSocket* socket, const RawRoute& route) {
    if (route.interval.count() == 0) {
        socket->write(route.response);
        socket->disconnectFromHost();
        return;
    }
    // A little at each timer tick: the slow drip that keeps an idle timer from firing.
    auto* drip = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(drip, &QTimer::timeout, socket, [socket, drip, route, sent] {
        if (*sent == route.response.size()) {
            drip->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(route.response.mid(*sent, route.chunk));
        *sent = std::min(*sent + route.chunk, route.response.size());
    });
    drip->start(route.interval);
}

void TestHttpServer::answerEndless(QTcpSocket* socket, int status) {
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " Scripted\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
    auto* pump = new QTimer(socket);
    const QByteArray chunk(64 * 1024, 'v');
    connect(pump, &QTimer::timeout, socket, [socket, chunk] {
        // Keep a little in flight only, so the server never holds much itself.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1 << 20)
            socket->write(chunk);
    });
    pump->start(1);
}
