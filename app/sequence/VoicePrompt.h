#pragma once

#include <optional>
#include <string_view>

// What a voice_prompt says, from its NAME: an event alone ("MAX", "C2"), an event ahead
// ("C2_IN_10_SECONDS") or behind ("C3_PLUS_1_MINUTE"), or the filter reminders ("FILTERS_OFF",
// "FILTERS_ON"). Names are read in any letter case. Plain C++.
struct VoicePrompt {
    enum class Kind { event, eventIn, eventPlus, filtersOff, filtersOn };
    enum class Event { c1, c2, maximum, c3, c4, sunrise, sunset };
    enum class Unit { second, minute, hour };

    Kind kind = Kind::event;
    Event event = Event::c1; // for event, eventIn and eventPlus
    int amount = 0;          // for eventIn and eventPlus: 1…999
    Unit unit = Unit::second;

    // The signed offset from the event that the words imply: −10 for C2_IN_10_SECONDS.
    double impliedOffsetSeconds() const;

    bool operator==(const VoicePrompt&) const = default;
};

std::optional<VoicePrompt> parseVoicePromptName(std::string_view name);
