// A catalog file given with --catalog is outside input: whatever bytes it holds, decoding must not
// crash, and whatever decodes must be usable by the solver (four coefficients in every list, no
// number large enough to overflow what is computed from it).
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto result = EclipseCatalogFile::decode(bytes);
    if (const auto* error = std::get_if<EclipseCatalogFile::LoadError>(&result)) {
        if (!error->diagnostic.startsWith(
                QStringLiteral("EclipseCatalog: failed to load eclipse data: ")))
            std::abort();
        return 0;
    }
    for (const EclipseElements& e : std::get<std::vector<EclipseElements>>(result)) {
        const auto& c = e.coefficients;
        for (const auto* series : {&c.x, &c.y, &c.d, &c.l1, &c.l2, &c.mu}) {
            if (series->size() < 4)
                std::abort();
        }
        // Nothing absurd gets through: every number stays far from overflowing.
        for (const double value :
             {e.deltaTSeconds, e.t0.hour, e.gamma, e.globalMagnitude, e.tanF1, e.tanF2})
            if (!(std::fabs(value) <= 1e6))
                std::abort();
        if (e.deltaTUncertaintySeconds && !(*e.deltaTUncertaintySeconds >= 0))
            std::abort();
        for (const auto* series : {&c.x, &c.y, &c.d, &c.l1, &c.l2, &c.mu})
            for (const double value : *series)
                if (!(std::fabs(value) <= 1e6))
                    std::abort();
        (void)e.t0Instant();
        // Any numbers at all: the iterations are bounded, so this must come back.
        (void)computeLocalCircumstances(e, 32.8, -96.8, 139);
    }
    return 0;
}
