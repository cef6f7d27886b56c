// Values typed for "corvexa-cli settings set" are outside input: whatever the text, checking it
// must not crash, and a value that is accepted must read back as the application will see it.
#include "app/state/SettingsText.h"
#include "platform/settings/ValueSettingsStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const SettingsKind kinds[] = {SettingsKind::Text, SettingsKind::TruthValue,
                                  SettingsKind::JsonObject, SettingsKind::JsonArray,
                                  SettingsKind::StringDictionary};
    const SettingsKeyInfo key{QLatin1String("fuzzed"), kinds[data[0] % 5]};
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const auto parsed = SettingsText::parse(key.kind, text);
    if (!std::holds_alternative<SettingsValue>(parsed))
        return 0;
    MemorySettingsStore store;
    SettingsText::write(store, key.name, std::get<SettingsValue>(parsed));
    const auto shown = SettingsText::read(store, key);
    if (!shown)
        std::abort();
    if (key.kind == SettingsKind::StringDictionary) {
        // Shown as compact JSON, which must parse to the same dictionary.
        const auto again = SettingsText::parse(key.kind, *shown);
        if (!std::holds_alternative<SettingsValue>(again) ||
            std::get<SettingsValue>(again) != std::get<SettingsValue>(parsed))
            std::abort();
    } else if (*shown != text) {
        std::abort();
    }
    return 0;
}
