#pragma once

#include "app/sequence/SequenceChecks.h"
#include "app/sequence/SequencePlan.h"

#include <QString>

// The words of camera sequences in the interface language ("en" or "es"): faults of a file,
// warnings of its check, what a command does and what a voice prompt says.
namespace SequenceTexts {

// "sunrise.txt:12:30: “C5” is not a reference (…)".
QString error(const QString& fileName, const SequenceError& error, const QString& locale);
QString warning(const SequenceWarning& warning, const QString& locale);

// What a voice prompt says aloud: "Second contact in 10 seconds", "Filters off".
QString spokenPrompt(const VoicePrompt& prompt, const QString& locale);

// One line about a planned command: "1/1250 f/5.6 ISO 100 — Diamond ring (2 of 5)".
QString summary(const PlannedCommand& command, const QString& locale);

// The reference as files write it ("C2", "MAX", "sunrise").
QString reference(ScriptReference reference);

} // namespace SequenceTexts
