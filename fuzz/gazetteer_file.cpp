// The gazetteer file is read in place, so every count, offset and index in it must be checked:
// whatever bytes it holds, reading must not crash, and what reads must answer searches and
// lookups without touching memory outside the file.
#include "core/places/Gazetteer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<Gazetteer> gazetteer = Gazetteer::fromData(bytes)) {
        for (std::size_t i = 0; i < gazetteer->size(); ++i)
            (void)gazetteer->entry(i);
        (void)gazetteer->search(u"Moorhead, Minnesota, US");
        (void)gazetteer->search(u"a, b");
        // What a person types: a beginning, and one of a division or country after a comma.
        for (const std::size_t index : gazetteer->matches(u"m", Gazetteer::suggestionCount)) {
            if (index >= gazetteer->size())
                std::abort();
            (void)gazetteer->entry(index).qualifiedName();
        }
        (void)gazetteer->matches(u"a, b", 3);
        (void)gazetteer->nearest(45, 4, 20000);
        (void)gazetteer->nearest(-89.9, 179.9, 500);
    }
    return 0;
}
