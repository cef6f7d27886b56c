// The version file comes from the network: whatever bytes arrive, parsing must not crash, and
// whatever it accepts must hold a comparable version, a non-negative build and only a download
// address on the site.
#include "core/version/UpdateCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QUrl siteRoot(QStringLiteral("https://www.example.org/tamberlyn/"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto published = UpdateCheck::parse(bytes, siteRoot)) {
        if (!VersionNumber::components(published->number.version) || published->number.build < 0)
            std::abort();
        if (published->download && !TamberlynSite::isSiteAddress(*published->download, siteRoot))
            std::abort();
        if (size > 4096)
            std::abort();
    }
    return 0;
}
