#pragma once

#include "app/sequence/VoicePrompt.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A camera sequence as its file states it: one command a line, each timed against an instant of
// the eclipse. The plain-text format is the one open-source eclipse controllers read:
//
//   # comment; blank lines are ignored; fields are separated by commas
//   take_picture, C2, -, 0:00:10, EOS R5, 1/1000, 8, 100, "Diamond ring"
//   take_burst,   C2, +, 0:00:02, EOS R5, 1/500, 8, 100, 3, "Baily's beads"
//   take_bracket, MAX, -, 0:00:30, EOS R5, 1/15, 8, 400, "+/- 1 2/3", "Corona"
//   voice_prompt, C2, -, 0:00:10, C2_IN_10_SECONDS, "Ten seconds"
//   sync_cameras, C1, -, 0:05:00, "Battery and card check"
//   for, C1, C2, 300, 0:05:00, -0:05:00      (every 300 s from C1+5 min to C2−5 min)
//   take_picture, (VAR), +, 0:00:00, EOS R5, 1/1000, 8, 100, "Partial phase"
//   endfor
//
// Times are REFERENCE, SIGN, H:MM:SS[.s]; REFERENCE is C1, C2, MAX, C3, C4, sunrise or sunset
// (any letter case), or (VAR) inside a loop. Descriptions may be quoted; a '#' outside quotes
// starts a comment. Plain C++, no Qt.

enum class ScriptReference { c1, c2, maximum, c3, c4, sunrise, sunset, loopVariable };

enum class ScriptCommandKind { takePicture, takeBurst, takeBracket, voicePrompt, syncCameras };

// The command word as written in files ("take_picture", …).
std::string_view commandName(ScriptCommandKind kind);
// The reference as written in files ("C1", "MAX", "sunrise", "(VAR)").
std::string_view referenceName(ScriptReference reference);

struct Exposure {
    double shutterSeconds = 0; // exposure time, seconds (1/1250 s is 0.0008)
    double fNumber = 0;        // 5.6 for f/5.6
    int iso = 0;

    bool operator==(const Exposure&) const = default;
};

// When a command happens: its reference plus a signed offset.
struct ScriptTiming {
    ScriptReference reference = ScriptReference::c1;
    double offsetSeconds = 0; // signed: negative before the reference
    int referenceColumn = 0;  // where the reference stands in its line, for errors found later
    bool operator==(const ScriptTiming&) const = default;
};

struct ScriptCommand {
    int line = 0; // 1-based
    ScriptCommandKind kind = ScriptCommandKind::takePicture;
    ScriptTiming timing;
    std::string camera;       // shots only
    Exposure exposure;        // shots only
    double burstSeconds = 0;  // take_burst: how long to keep shooting
    double bracketStepEv = 0; // take_bracket: stops between the five exposures
    VoicePrompt voice;        // voice_prompt
    std::string description;
    int loop = -1; // index into SequenceScript::loops for commands between for and endfor

    bool operator==(const ScriptCommand&) const = default;
};

// for, REF_START, REF_END, INTERVAL_SECONDS, START_OFFSET, END_OFFSET … endfor: the commands
// between run at REF_START+START_OFFSET, then every INTERVAL up to REF_END+END_OFFSET.
struct ScriptLoop {
    int line = 0;
    int column = 0; // of the word "for"
    ScriptTiming start;
    ScriptTiming end;
    double intervalSeconds = 0;

    bool operator==(const ScriptLoop&) const = default;
};

struct SequenceScript {
    std::vector<ScriptCommand> commands; // in file order
    std::vector<ScriptLoop> loops;
};

enum class SequenceErrorKind {
    notText,     // bytes that are not UTF-8 text
    lineTooLong, // detail: the limit in characters
    unterminatedQuote,
    unknownCommand, // detail: the word
    fieldCount,     // detail: the expected number of fields
    badReference,   // detail: the text
    loopVariableOutsideLoop,
    badSign,   // detail: the text
    badOffset, // detail: the text
    missingCamera,
    badShutter,      // detail: the text
    badAperture,     // detail: the text
    badIso,          // detail: the text
    badDuration,     // detail: the text
    badBracketSteps, // detail: the text
    badVoicePrompt,  // detail: the text
    badInterval,     // detail: the text
    nestedLoop,
    fixedTimeInLoop, // a command between for and endfor not timed from (VAR)
    endforWithoutFor,
    forWithoutEndfor,
    // Found when the sequence is laid on an eclipse at a place (SequencePlan).
    referenceUnavailable, // detail: the reference ("C2", "sunrise")
    loopTooLong,          // detail: the limit of repetitions
    tooManyCommands,      // detail: the limit of planned commands
};

// One fault, at a line and column (both 1-based; the column counts characters).
struct SequenceError {
    int line = 0;
    int column = 0;
    SequenceErrorKind kind = SequenceErrorKind::notText;
    std::string detail;

    bool operator==(const SequenceError&) const = default;
};

// Every fault of the text (up to maxReportedErrors), or the script. A script is returned only
// when the whole text is sound.
inline constexpr std::size_t maxReportedErrors = 50;
inline constexpr int maxLineCharacters = 1000;
std::variant<SequenceScript, std::vector<SequenceError>> parseSequenceScript(std::string_view text);
