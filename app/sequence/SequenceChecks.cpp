/*
 * Walks the plan once, in order, and collects the warnings for each command under that command's
 * index. Two things are carried from one command to the next: when each camera is free again, and
 * whether the solar filter is off. The plan must therefore be in time order, as planSequence
 * leaves it. Voice prompts change the filter state or have their timing checked; picture commands
 * go on to the checks of camera speed, filter and totality. The plan must also come from the same
 * script, because its indices are used to look up the written commands.
 */
#include "app/sequence/SequenceChecks.h"

#include "app/sequence/ScriptText.h"

#include <cmath>
#include <map>

namespace {

// The Sun's centre at the horizon with refraction, as the solver's sunrise and sunset.
constexpr double horizonDegrees = -0.833;
// Allowance for rounding when instants are compared, so that shots planned exactly back to back
// raise no warning.
constexpr double slackSeconds = 1e-3;
// Shots this soon after C3 catch the diamond ring: taken without the filter on purpose.
constexpr double diamondRingSeconds = 30;

bool isFromTotality(ScriptReference reference) {
    return reference == ScriptReference::c2 || reference == ScriptReference::maximum;
}
bool isToTotality(ScriptReference reference) {
    return reference == ScriptReference::maximum || reference == ScriptReference::c3;
}

// A command in a loop is judged by the references of the loop's two ends alone, whatever their
// offsets. Any other command is judged by its own timing: C2 + 5 s counts as totality, C2 - 5 s
// does not.
bool meantForTotality(const SequenceScript& script, const PlannedCommand& command) {
    const ScriptCommand& written = script.commands[static_cast<std::size_t>(command.scriptIndex)];
    if (written.loop >= 0) {
        const ScriptLoop& loop = script.loops[static_cast<std::size_t>(written.loop)];
        return isFromTotality(loop.start.reference) && isToTotality(loop.end.reference);
    }
    const ScriptTiming& timing = written.timing;
    return timing.reference == ScriptReference::maximum ||
           (timing.reference == ScriptReference::c2 && timing.offsetSeconds >= 0) ||
           (timing.reference == ScriptReference::c3 && timing.offsetSeconds <= 0);
}

// A burst or bracket the script starts before C3 runs its course: its later exposures go past
// C3 because the script says so (Baily's beads into the diamond ring).
bool runsIntoThirdContactOnPurpose(const SequenceScript& script, const PlannedCommand& command) {
    const ScriptTiming& timing =
        script.commands[static_cast<std::size_t>(command.scriptIndex)].timing;
    // The first exposure of a series is not excused: if it alone stays open past C3, the warning
    // stands.
    return command.shot > 1 && timing.reference == ScriptReference::c3 && timing.offsetSeconds <= 0;
}

// None when the contact does not occur or is not known; the prompt's timing is then left unjudged.
std::optional<Instant> promptEvent(const SequenceContacts& contacts, VoicePrompt::Event event) {
    switch (event) {
    case VoicePrompt::Event::c1:
        return contacts.c1;
    case VoicePrompt::Event::c2:
        return contacts.c2;
    case VoicePrompt::Event::maximum:
        return contacts.maximum;
    case VoicePrompt::Event::c3:
        return contacts.c3;
    case VoicePrompt::Event::c4:
        return contacts.c4;
    case VoicePrompt::Event::sunrise:
        return contacts.sunrise;
    case VoicePrompt::Event::sunset:
        return contacts.sunset;
    }
    return std::nullopt;
}

// Camera names match in any letter case.
std::string folded(const std::string& name) {
    // Used as the map key, so that "Cam" and "cam" share one record of when the camera is free.
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

} // namespace

// The views point to string literals, so they stay valid for the whole run. They must stay in step
// with the enumerators.
std::string_view warningName(SequenceWarningKind kind) {
    switch (kind) {
    case SequenceWarningKind::tooFast:
        return "tooFast";
    case SequenceWarningKind::sunBelowHorizon:
        return "sunBelowHorizon";
    case SequenceWarningKind::partialWithoutFilter:
        return "partialWithoutFilter";
    case SequenceWarningKind::beforeSecondContact:
        return "beforeSecondContact";
    case SequenceWarningKind::afterThirdContact:
        return "afterThirdContact";
    case SequenceWarningKind::outsideEclipse:
        return "outsideEclipse";
    case SequenceWarningKind::promptMistimed:
        return "promptMistimed";
    }
    return {};
}

std::vector<std::vector<SequenceWarning>> checkSequence(const SequenceScript& script,
                                                        const std::vector<PlannedCommand>& plan,
                                                        const SequenceContacts& contacts,
                                                        const SunAltitude& sunAltitude,
                                                        double shotIntervalSeconds) {
    std::vector<std::vector<SequenceWarning>> warnings(plan.size());
    std::map<std::string, Instant> cameraFreeAt; // when each camera can start the next exposure
    bool filterOff = false;
    const bool central = contacts.c2 && contacts.c3;

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedCommand& command = plan[i];
        std::vector<SequenceWarning>& found = warnings[i];
        const Instant at = command.instant;

        // The value is measured from the edge of the margin, not from the contact: a command 90
        // minutes before C1 gives -1800.
        if (at < contacts.c1 - Seconds(eclipseMarginSeconds))
            found.push_back({SequenceWarningKind::outsideEclipse,
                             (at - (contacts.c1 - Seconds(eclipseMarginSeconds))).count()});
        else if (at > contacts.c4 + Seconds(eclipseMarginSeconds))
            found.push_back({SequenceWarningKind::outsideEclipse,
                             (at - (contacts.c4 + Seconds(eclipseMarginSeconds))).count()});
        // Both an empty function and an unknown altitude skip this check.
        if (sunAltitude) {
            if (const std::optional<double> altitude = sunAltitude(at);
                altitude && *altitude < horizonDegrees)
                found.push_back({SequenceWarningKind::sunBelowHorizon, *altitude});
        }

        if (command.kind == ScriptCommandKind::voicePrompt) {
            const VoicePrompt& voice = command.voice;
            // Filter prompts only switch the state for the commands after them; their own timing
            // is not compared with any event.
            if (voice.kind == VoicePrompt::Kind::filtersOff)
                filterOff = true;
            else if (voice.kind == VoicePrompt::Kind::filtersOn)
                filterOff = false;
            else if (const std::optional<Instant> event = promptEvent(contacts, voice.event)) {
                // If a prompt implies 60 s before C2 but is spoken 55 s before it, late is -55 +
                // 60 = 5. Up to one second either way is accepted.
                const double late = (at - (*event + Seconds(voice.impliedOffsetSeconds()))).count();
                if (std::abs(late) > 1)
                    found.push_back({SequenceWarningKind::promptMistimed, late});
            }
            continue;
        }
        if (!command.takesPicture())
            continue;

        const double exposure = command.exposure.shutterSeconds;
        // A reference into the map, so the assignment to freeAt below updates this camera's entry.
        // Each camera is tracked on its own, and shots of different cameras may overlap.
        Instant& freeAt = cameraFreeAt.try_emplace(folded(command.camera), Instant()).first->second;
        if (at < freeAt - Seconds(slackSeconds))
            found.push_back({SequenceWarningKind::tooFast, (freeAt - at).count()});
        // The later time is kept, so a short shot inside a long exposure does not free the camera
        // early. With a 10 s exposure at 0 and an interval of 1 s the camera is free at 11; a
        // brief shot at 5 is reported as 6 s too early and 11 remains.
        freeAt = std::max(freeAt, at + Seconds(exposure + shotIntervalSeconds));

        // Both contacts count as totality. The filter then stays off until a filters-on prompt,
        // which is how a later partial shot is caught.
        const bool inTotality = central && at >= *contacts.c2 && at <= *contacts.c3;
        if (inTotality)
            filterOff = true; // nobody photographs the corona through a solar filter
        // Around the contacts a shot without its filter is a diamond ring or Baily's beads, on
        // purpose; later after C3 (or anywhere in a partial eclipse) it is a forgotten filter.
        const bool unfilteredPhase =
            central ? at > *contacts.c3 + Seconds(diamondRingSeconds) && at <= contacts.c4
                    : at >= contacts.c1 && at <= contacts.c4;
        // In a central eclipse nothing before C3 is reported here, so filters taken off ahead of
        // C2 raise no warning.
        if (unfilteredPhase && filterOff)
            found.push_back({SequenceWarningKind::partialWithoutFilter, 0});

        // The start is compared with C2 but the end of the exposure with C3: a 2 s exposure begun
        // 1 s before C3 gives a value of 1. A shot gets at most one of the two warnings.
        if (central && meantForTotality(script, command)) {
            if (at < *contacts.c2 - Seconds(slackSeconds))
                found.push_back(
                    {SequenceWarningKind::beforeSecondContact, (*contacts.c2 - at).count()});
            else if (at + Seconds(exposure) > *contacts.c3 + Seconds(slackSeconds) &&
                     !runsIntoThirdContactOnPurpose(script, command))
                found.push_back({SequenceWarningKind::afterThirdContact,
                                 (at + Seconds(exposure) - *contacts.c3).count()});
        }
    }
    return warnings;
}
