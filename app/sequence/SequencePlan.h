#pragma once

#include "app/eclipse/solver/Instant.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/sequence/SequenceScript.h"

#include <optional>
#include <variant>
#include <vector>

// The instants a sequence is timed against, at one place. Sunrise and sunset exist only where
// the Sun crosses the horizon during the eclipse; C2 and C3 only where it is central.
struct SequenceContacts {
    Instant c1;
    std::optional<Instant> c2;
    Instant maximum;
    std::optional<Instant> c3;
    Instant c4;
    std::optional<Instant> sunrise;
    std::optional<Instant> sunset;

    static SequenceContacts from(const LocalCircumstances& circumstances);
    std::optional<Instant> at(ScriptReference reference) const;
};

struct SequencePlanOptions {
    // How soon after one exposure ends a camera can start the next: paces bursts and brackets.
    double shotIntervalSeconds = 0.5;
    // A loop that would repeat more often than this is an error, not a plan.
    int maxLoopRepetitions = 10'000;
    // Nor is a plan of more commands than this (each exposure of a series counts).
    std::size_t maxPlannedCommands = 100'000;
};

// One command of a sequence at its instant. Bursts and brackets become one command per
// exposure; loops one set of commands per repetition.
struct PlannedCommand {
    int line = 0;        // the script line it comes from
    int scriptIndex = 0; // into SequenceScript::commands
    ScriptCommandKind kind = ScriptCommandKind::takePicture;
    Instant instant;
    // What the instant is measured from: the written reference, or for a command timed from
    // (VAR), its loop's start reference.
    ScriptReference reference = ScriptReference::c1;
    double offsetSeconds = 0; // instant − reference
    std::string camera;
    Exposure exposure;
    VoicePrompt voice;
    std::string description;
    int shot = 0;  // which exposure of a burst or bracket, from 1; 0 for single commands
    int shots = 0; // how many exposures the burst or bracket has

    bool takesPicture() const {
        return kind == ScriptCommandKind::takePicture || kind == ScriptCommandKind::takeBurst ||
               kind == ScriptCommandKind::takeBracket;
    }
    bool operator==(const PlannedCommand&) const = default;
};

// Every command of the script at its instant, in time order (ties in file order), or the
// references this place lacks and the loops that run away.
std::variant<std::vector<PlannedCommand>, std::vector<SequenceError>>
planSequence(const SequenceScript& script, const SequenceContacts& contacts,
             const SequencePlanOptions& options = {});
