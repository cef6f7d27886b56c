#include "platform/clock/SntpPacket.h"

#include <cmath>

namespace SntpPacket {

namespace {

std::uint64_t readTimestamp(const QByteArray& packet, int at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<unsigned char>(packet[at + i]);
    return value;
}

void writeTimestamp(QByteArray& packet, int at, std::uint64_t value) {
    for (int i = 7; i >= 0; --i) {
        packet[at + i] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

constexpr int referenceIdAt = 12;
constexpr int originateAt = 24;
constexpr int receiveAt = 32;
constexpr int transmitAt = 40;

} // namespace

std::uint64_t timestampFromUnix(double secondsSince1970) {
    const double whole = std::floor(secondsSince1970);
    const auto seconds = static_cast<std::uint64_t>(static_cast<std::int64_t>(whole) +
                                                    static_cast<std::int64_t>(unixEpochSeconds));
    const auto fraction =
        static_cast<std::uint64_t>(std::ldexp(secondsSince1970 - whole, 32)) & 0xffffffffULL;
    return ((seconds & 0xffffffffULL) << 32) | fraction;
}

double unixFromTimestamp(std::uint64_t timestamp) {
    auto seconds = static_cast<double>(timestamp >> 32);
    // RFC 4330 section 3: with the top bit clear the time is in era 1 (from 2036).
    if ((timestamp >> 63) == 0)
        seconds += 4294967296.0;
    return seconds - static_cast<double>(unixEpochSeconds) +
           std::ldexp(static_cast<double>(timestamp & 0xffffffffULL), -32);
}

QByteArray request(std::uint64_t transmit) {
    QByteArray packet(size, '\0');
    packet[0] = static_cast<char>((0 << 6) | (4 << 3) | 3); // no leap warning, version 4, client
    writeTimestamp(packet, transmitAt, transmit);
    return packet;
}

Reply readReply(const QByteArray& packet, std::uint64_t sentTransmit) {
    Reply reply;
    if (packet.size() < size)
        return reply;
    const auto first = static_cast<unsigned char>(packet[0]);
    const int leap = first >> 6;
    const int version = (first >> 3) & 7;
    const int mode = first & 7;
    const int stratum = static_cast<unsigned char>(packet[1]);
    if (version < 1 || version > 4 || mode != 4 ||
        readTimestamp(packet, originateAt) != sentTransmit)
        return reply;
    if (leap == 3 || stratum > 15) {
        reply.kind = Reply::Kind::unsynchronized;
        return reply;
    }
    if (stratum == 0) {
        reply.kind = Reply::Kind::refused;
        for (int i = referenceIdAt; i < referenceIdAt + 4; ++i) {
            if (packet[i] >= 'A' && packet[i] <= 'Z')
                reply.kissCode += packet[i];
        }
        return reply;
    }
    const std::uint64_t received = readTimestamp(packet, receiveAt);
    const std::uint64_t transmitted = readTimestamp(packet, transmitAt);
    if (received == 0 || transmitted == 0)
        return reply;
    reply.kind = Reply::Kind::usable;
    reply.times = {unixFromTimestamp(received), unixFromTimestamp(transmitted), stratum};
    return reply;
}

std::optional<ServerTimes> parseReply(const QByteArray& packet, std::uint64_t sentTransmit) {
    const Reply reply = readReply(packet, sentTransmit);
    if (reply.kind != Reply::Kind::usable)
        return std::nullopt;
    return reply.times;
}

Measurement measure(double sent, const ServerTimes& server, double received) {
    return {((server.received - sent) + (server.transmitted - received)) / 2.0,
            (received - sent) - (server.transmitted - server.received)};
}

} // namespace SntpPacket
