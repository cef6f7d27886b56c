#include "platform/clock/SntpQuery.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <chrono>

namespace {

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::optional<std::pair<QString, quint16>> SntpQuery::parseServer(const QString& text) {
    const QString trimmed = text.trimmed();
    QString host = trimmed;
    QString port;
    bool hasPort = false;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            port = rest.mid(1);
            hasPort = true;
        }
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (trimmed.count(QLatin1Char(':')) == 1) {
        host = trimmed.section(QLatin1Char(':'), 0, 0);
        port = trimmed.section(QLatin1Char(':'), 1);
        hasPort = true;
    } else if (trimmed.count(QLatin1Char(':')) > 1) {
        // A bare IPv6 address; a port needs the brackets.
        if (QHostAddress(trimmed).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    }
    if (host.isEmpty() || host.contains(QLatin1Char(' ')) || host.contains(QLatin1Char('/')))
        return std::nullopt;
    quint16 number = defaultPort;
    if (hasPort) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
        if (!ok || value == 0 || value > 65535)
            return std::nullopt;
        number = static_cast<quint16>(value);
    }
    return std::pair{host, number};
}

SntpQuery::SntpQuery(QString server, std::function<void(const Result&)> done)
    : server_(std::move(server)), done_(std::move(done)) {}

void SntpQuery::start(const QString& server, std::function<void(const Result&)> done,
                      int timeoutMilliseconds) {
    auto* query = new SntpQuery(server, std::move(done));
    const auto parsed = parseServer(server);
    if (!parsed) {
        QTimer::singleShot(0, query, [query] {
            query->fail(ClockProblem::failed,
                        QStringLiteral("\"%1\" is not a server name with an optional port")
                            .arg(query->server_));
        });
        return;
    }
    query->timeout_.setSingleShot(true);
    connect(&query->timeout_, &QTimer::timeout, query, [query] {
        query->fail(ClockProblem::noAnswer, QStringLiteral("no answer from %1 within %2 s")
                                                .arg(query->server_)
                                                .arg(query->timeout_.interval() / 1000.0));
    });
    query->timeout_.start(timeoutMilliseconds);
    const quint16 port = parsed->second;
    const QHostAddress literal(parsed->first);
    if (!literal.isNull()) {
        QTimer::singleShot(0, query, [query, literal, port] { query->lookedUp({literal}, port); });
        return;
    }
    query->lookupId_ =
        QHostInfo::lookupHost(parsed->first, query, [query, port](const QHostInfo& info) {
            query->lookupId_ = -1;
            if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
                query->fail(
                    ClockProblem::failed,
                    QStringLiteral("cannot find %1: %2").arg(query->server_, info.errorString()));
                return;
            }
            query->lookedUp(info.addresses(), port);
        });
}

void SntpQuery::lookedUp(const QList<QHostAddress>& addresses, quint16 port) {
    address_ = addresses.first();
    port_ = port;
    socket_ = new QUdpSocket(this);
    const bool bound = address_.protocol() == QAbstractSocket::IPv6Protocol
                           ? socket_->bind(QHostAddress::AnyIPv6, 0)
                           : socket_->bind(QHostAddress::AnyIPv4, 0);
    if (!bound) {
        fail(ClockProblem::failed, socket_->errorString());
        return;
    }
    connect(socket_, &QUdpSocket::readyRead, this, &SntpQuery::readReplies);
    sentAt_ = systemSeconds();
    // The low bits of the transmit timestamp are below the clock's resolution anyway; random
    // ones make a blind forged answer improbable.
    sentTransmit_ =
        SntpPacket::timestampFromUnix(sentAt_) ^ (QRandomGenerator::system()->generate() & 0xffffu);
    if (socket_->writeDatagram(SntpPacket::request(sentTransmit_), address_, port_) < 0)
        fail(ClockProblem::failed, socket_->errorString());
}

void SntpQuery::readReplies() {
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_->receiveDatagram(1024);
        const double receivedAt = systemSeconds();
        // Only the server asked may answer.
        if (!datagram.senderAddress().isEqual(address_, QHostAddress::TolerantConversion) ||
            datagram.senderPort() != port_)
            continue;
        const SntpPacket::Reply reply = SntpPacket::readReply(datagram.data(), sentTransmit_);
        switch (reply.kind) {
        case SntpPacket::Reply::Kind::notOurs:
            continue;
        case SntpPacket::Reply::Kind::unsynchronized:
            fail(ClockProblem::notSynchronized,
                 QStringLiteral("the server %1 is not synchronized").arg(server_));
            return;
        case SntpPacket::Reply::Kind::refused:
            fail(ClockProblem::failed, QStringLiteral("the server %1 refused the query (%2)")
                                           .arg(server_, QString::fromLatin1(reply.kissCode)));
            return;
        case SntpPacket::Reply::Kind::usable: {
            const SntpPacket::Measurement m = SntpPacket::measure(sentAt_, reply.times, receivedAt);
            finish(
                {server_, ClockMeasurement::judged(m.offsetSeconds, m.roundTripSeconds, server_)});
            return;
        }
        }
    }
}

void SntpQuery::fail(ClockProblem problem, const QString& error) {
    finish({server_, ClockMeasurement::failure(problem, error)});
}

void SntpQuery::finish(Result result) {
    if (!done_)
        return;
    timeout_.stop();
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    if (socket_)
        socket_->close();
    auto done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    done(result);
}
