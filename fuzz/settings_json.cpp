// The settings file is outside input: whatever bytes it holds, decoding must not crash, and
// whatever decodes must encode and decode back to the same values.
#include "platform/settings/SettingsJson.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto values = SettingsJson::decode(bytes)) {
        auto again = SettingsJson::decode(SettingsJson::encode(*values));
        if (!again || *again != *values)
            std::abort();
    }
    return 0;
}
