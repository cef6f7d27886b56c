// An SNTP answer comes from the network: whatever bytes arrive, parsing must not crash, only a
// packet that echoes our transmit timestamp may ever be more than noise, and no offset beyond the
// plausible bounds may ever be handed on as one to use.
#include "platform/clock/ClockMeasurement.h"
#include "platform/clock/SntpPacket.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16)
        return 0;
    std::uint64_t sent = 0;
    std::memcpy(&sent, data, 8);
    // When the request left and the answer came, by this machine's clock: any instant at all.
    std::uint32_t sentAt = 0;
    std::uint32_t wait = 0;
    std::memcpy(&sentAt, data + 8, 4);
    std::memcpy(&wait, data + 12, 4);
    const double sentSeconds = double(sentAt);
    const double receivedSeconds = sentSeconds + double(wait) / 1000.0;
    const QByteArray packet(reinterpret_cast<const char*>(data + 16), qsizetype(size - 16));
    for (std::uint64_t expected : {sent, SntpPacket::timestampFromUnix(1.8e9)}) {
        const SntpPacket::Reply reply = SntpPacket::readReply(packet, expected);
        if (reply.kind != SntpPacket::Reply::Kind::notOurs && packet.size() < SntpPacket::size)
            std::abort();
        if (reply.kind != SntpPacket::Reply::Kind::usable)
            continue;
        const auto& times = reply.times;
        if (!std::isfinite(times.received) || !std::isfinite(times.transmitted) ||
            times.stratum < 1 || times.stratum > 15)
            std::abort();
        const auto m = SntpPacket::measure(sentSeconds, times, receivedSeconds);
        const ClockMeasurement judged =
            ClockMeasurement::judged(m.offsetSeconds, m.roundTripSeconds, QStringLiteral("fuzz"));
        if (judged.problem == ClockProblem::none &&
            (!(std::abs(judged.offsetSeconds) <= ClockPlausibility::maximumOffsetSeconds) ||
             !(m.roundTripSeconds >= 0 &&
               m.roundTripSeconds <= ClockPlausibility::maximumRoundTripSeconds)))
            std::abort();
    }
    return 0;
}
