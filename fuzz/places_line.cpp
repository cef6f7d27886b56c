// A line of a places file (corvexa-cli circumstances --places) is outside input: it must parse
// or be refused with a reason, and a parsed place must lie within the coordinate ranges.
#include "app/cli/CliPlace.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (CliPlaces::isSkippedLine(line))
        return 0;
    const auto parsed = CliPlaces::parseLine(line);
    if (const auto* place = std::get_if<CliPlace>(&parsed)) {
        if (!(std::fabs(place->latitude) <= 90) || !(std::fabs(place->longitude) <= 180) ||
            !std::isfinite(place->elevationMeters))
            std::abort();
    } else if (std::get<QString>(parsed).isEmpty()) {
        std::abort();
    }
    return 0;
}
