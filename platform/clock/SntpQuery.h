#pragma once

#include "platform/clock/ClockMeasurement.h"
#include "platform/clock/SntpPacket.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

class QUdpSocket;

// One SNTP query (RFC 4330) to one server, answered once through a callback on the calling
// thread: the measured offset of the system clock, or why there is none (no answer in time, a
// server that says it is not synchronized, figures beyond belief). Never blocks.
class SntpQuery : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 defaultPort = 123;
    static constexpr int defaultTimeoutMilliseconds = 3000;

    struct Result {
        QString server; // as given
        ClockMeasurement measurement;
    };

    // "host", "host:port", "[IPv6]" or "[IPv6]:port"; none for anything else.
    static std::optional<std::pair<QString, quint16>> parseServer(const QString& text);

    // Sends the query and calls done exactly once (the object deletes itself afterwards). The
    // time-out covers the name lookup and the answer.
    static void start(const QString& server, std::function<void(const Result&)> done,
                      int timeoutMilliseconds = defaultTimeoutMilliseconds);

  private:
    SntpQuery(QString server, std::function<void(const Result&)> done);
    void lookedUp(const QList<QHostAddress>& addresses, quint16 port);
    void readReplies();
    void fail(ClockProblem problem, const QString& error);
    void finish(Result result);

    QString server_;
    std::function<void(const Result&)> done_;
    QUdpSocket* socket_ = nullptr;
    QHostAddress address_;
    quint16 port_ = 0;
    std::uint64_t sentTransmit_ = 0;
    double sentAt_ = 0;
    QTimer timeout_;
    int lookupId_ = -1;
};
