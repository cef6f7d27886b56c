#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// The 48-byte packets of the Simple Network Time Protocol (RFC 4330). Timestamps are NTP's:
// seconds since 1900-01-01 UTC in the upper 32 bits, the fraction in the lower 32.
namespace SntpPacket {

constexpr int size = 48;
constexpr std::uint64_t unixEpochSeconds = 2'208'988'800ULL; // 1900 to 1970

// Seconds since 1970 (UTC, fractions kept) and NTP timestamps, back and forth. Instants before
// 1970 are not needed here; era 0 (until 2036) and era 1 are told apart by the top bit.
std::uint64_t timestampFromUnix(double secondsSince1970);
double unixFromTimestamp(std::uint64_t timestamp);

// A client request (version 4, mode 3) whose transmit timestamp is `transmit`; the server
// copies it into its answer's originate field, which is how the answer is matched to it.
QByteArray request(std::uint64_t transmit);

// The server's two clock readings in a reply.
struct ServerTimes {
    double received = 0;    // T2: when the request arrived, seconds since 1970
    double transmitted = 0; // T3: when the reply left, seconds since 1970
    int stratum = 0;
};

// What a datagram says to our request.
struct Reply {
    enum class Kind {
        notOurs,        // wrong length, version or mode, another originate, no clock readings
        unsynchronized, // "alarm" leap bits (3) or stratum 16: the server's clock is not set
        refused,        // a kiss-of-death (stratum 0): the server will not answer us
        usable,
    };
    Kind kind = Kind::notOurs;
    ServerTimes times;   // for `usable`
    QByteArray kissCode; // for `refused`: the four ASCII letters of the reference id ("RATE")
};

// Only an answer to our request (the right length, version 1 to 4, mode 4 (server), the
// originate timestamp equal to what we sent) is more than notOurs, so that a forged or stale
// packet can neither set our clock nor end the query; usable ones also have non-zero readings.
Reply readReply(const QByteArray& packet, std::uint64_t sentTransmit);

// The server's times of a usable reply; none for any other.
std::optional<ServerTimes> parseReply(const QByteArray& packet, std::uint64_t sentTransmit);

// What the four readings say (RFC 4330, section 5): the offset to add to the local clock to
// read the server's time, and the round trip, both in seconds.
struct Measurement {
    double offsetSeconds = 0;
    double roundTripSeconds = 0;
};
Measurement measure(double sent, const ServerTimes& server, double received);

} // namespace SntpPacket
