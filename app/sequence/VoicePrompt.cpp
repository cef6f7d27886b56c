/*
 * Reads a voice prompt's name into its kind, event, amount and unit, and turns the last two into
 * signed seconds. The two filter names are compared whole; any other name is split at its
 * underscores and its words looked up in the tables. Letter case is ignored, and a name that
 * doesn't fit gives no prompt at all.
 */
#include "app/sequence/VoicePrompt.h"

#include "app/sequence/ScriptText.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, VoicePrompt::Event>, 7> events{{
    {"C1", VoicePrompt::Event::c1},
    {"C2", VoicePrompt::Event::c2},
    {"MAX", VoicePrompt::Event::maximum},
    {"C3", VoicePrompt::Event::c3},
    {"C4", VoicePrompt::Event::c4},
    {"SUNRISE", VoicePrompt::Event::sunrise},
    {"SUNSET", VoicePrompt::Event::sunset},
}};

// Singular and plural are not checked against the amount: 1_SECONDS reads the same as 1_SECOND.
constexpr std::array<std::pair<std::string_view, VoicePrompt::Unit>, 6> units{{
    {"SECOND", VoicePrompt::Unit::second},
    {"SECONDS", VoicePrompt::Unit::second},
    {"MINUTE", VoicePrompt::Unit::minute},
    {"MINUTES", VoicePrompt::Unit::minute},
    {"HOUR", VoicePrompt::Unit::hour},
    {"HOURS", VoicePrompt::Unit::hour},
}};

template <typename T, std::size_t N>
std::optional<T> lookUp(const std::array<std::pair<std::string_view, T>, N>& table,
                        std::string_view word) {
    for (const auto& [name, value] : table) {
        if (ScriptText::equalsIgnoringCase(word, name))
            return value;
    }
    return std::nullopt;
}

} // namespace

double VoicePrompt::impliedOffsetSeconds() const {
    // C2_IN_10_SECONDS gives -10 and C1_PLUS_2_MINUTES gives 120; the other kinds carry no
    // distance.
    if (kind != Kind::eventIn && kind != Kind::eventPlus)
        return 0;
    const double unitSeconds = unit == Unit::hour ? 3600 : unit == Unit::minute ? 60 : 1;
    return (kind == Kind::eventIn ? -1 : 1) * amount * unitSeconds;
}

std::optional<VoicePrompt> parseVoicePromptName(std::string_view name) {
    if (ScriptText::equalsIgnoringCase(name, "FILTERS_OFF"))
        return VoicePrompt{VoicePrompt::Kind::filtersOff};
    if (ScriptText::equalsIgnoringCase(name, "FILTERS_ON"))
        return VoicePrompt{VoicePrompt::Kind::filtersOn};

    // EVENT, or EVENT_IN_N_UNIT, or EVENT_PLUS_N_UNIT.
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('_', start), name.size());
        // A fifth part is refused before it could be written past the array.
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = name.substr(start, end - start);
        start = end + 1;
    }
    VoicePrompt prompt;
    const std::optional<VoicePrompt::Event> event = lookUp(events, parts[0]);
    if (!event)
        return std::nullopt;
    prompt.event = *event;
    // A bare event keeps the kind a new VoicePrompt starts with.
    if (count == 1)
        return prompt;
    if (count != 4)
        return std::nullopt;
    if (ScriptText::equalsIgnoringCase(parts[1], "IN"))
        prompt.kind = VoicePrompt::Kind::eventIn;
    else if (ScriptText::equalsIgnoringCase(parts[1], "PLUS"))
        prompt.kind = VoicePrompt::Kind::eventPlus;
    else
        return std::nullopt;
    const std::optional<double> amount = ScriptText::decimal(parts[2]);
    // Whole numbers from 1 to 999. The range is tested before the cast, which could otherwise
    // overflow; "5.0" equals its integer, so the point is looked for separately.
    if (!amount || *amount < 1 || *amount > 999 || *amount != static_cast<int>(*amount) ||
        parts[2].find('.') != std::string_view::npos)
        return std::nullopt;
    prompt.amount = static_cast<int>(*amount);
    const std::optional<VoicePrompt::Unit> unit = lookUp(units, parts[3]);
    if (!unit)
        return std::nullopt;
    prompt.unit = *unit;
    return prompt;
}
