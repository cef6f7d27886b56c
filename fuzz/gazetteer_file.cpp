// The gazetteer file is read in place, so every count, offset and index in it must be checked:
// whatever bytes it holds, reading must not crash, and what reads must answer searches and
// lookups without touching memory outside the file.
#include "core/places/Gazetteer.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<Gazetteer> gazetteer = Gazetteer::fromData(bytes)) {
        for (std::size_t i = 0; i < gazetteer->size(); ++i)
            (void)gazetteer->entry(i);
        (void)gazetteer->search(u"Moorhead, Minnesota, US");
        (void)gazetteer->search(u"a, b");
        (void)gazetteer->nearest(45, 4, 20000);
        (void)gazetteer->nearest(-89.9, 179.9, 500);
    }
    return 0;
}
