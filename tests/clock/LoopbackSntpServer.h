#pragma once

#include "platform/clock/SntpPacket.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <chrono>

// An SNTP server on 127.0.0.1 whose clock runs `aheadSeconds` ahead of this machine's; it
// answers on the event loop of the thread that made it. `answer` false: it stays silent.
class LoopbackSntpServer : public QObject {
  public:
    explicit LoopbackSntpServer(double aheadSeconds, bool answer = true)
        : ahead_(aheadSeconds), answer_(answer) {
        socket_.bind(QHostAddress::LocalHost, 0);
        connect(&socket_, &QUdpSocket::readyRead, this, [this] { reply(); });
    }

    quint16 port() const { return socket_.localPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    int requests = 0;
    // What the answers say of the server: its leap indicator (3: not synchronized, as chrony
    // answers before it has a source), its stratum, and how long it claims to have held each
    // request (a lying server makes the round trip negative).
    int leap = 0;
    int stratum = 2;
    double claimedHoldSeconds = 0;

  private:
    static double now() {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    static void put(QByteArray& packet, int at, std::uint64_t value) {
        for (int i = 7; i >= 0; --i, value >>= 8)
            packet[at + i] = static_cast<char>(value & 0xff);
    }

    void reply() {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram request = socket_.receiveDatagram();
            ++requests;
            if (!answer_ || request.data().size() < SntpPacket::size)
                continue;
            const double received = now() + ahead_;
            QByteArray packet(SntpPacket::size, '\0');
            packet[0] = static_cast<char>((leap << 6) | (4 << 3) | 4); // version 4, server
            packet[1] = static_cast<char>(stratum);
            packet.replace(24, 8, request.data().mid(40, 8)); // originate = their transmit
            put(packet, 32, SntpPacket::timestampFromUnix(received));
            put(packet, 40, SntpPacket::timestampFromUnix(now() + ahead_ + claimedHoldSeconds));
            socket_.writeDatagram(packet, request.senderAddress(), request.senderPort());
        }
    }

    QUdpSocket socket_;
    double ahead_;
    bool answer_;
};
