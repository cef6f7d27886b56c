#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/sequence/SequenceChecks.h"
#include "app/sequence/SequencePlan.h"

#include <QString>
#include <optional>
#include <vector>

class CorvexaViewModel;

// A sequence file read and laid on one eclipse at one place: its commands at their instants,
// the warnings of each, or the faults that keep it from running.
struct SequenceDocument {
    // The eclipse and the place the sequence is laid on.
    struct Setting {
        std::optional<EclipseElements> eclipse;
        std::optional<LocalCircumstances> circumstances;
        double latitude = 0;
        double longitude = 0;
        double elevationMeters = 0;
    };

    static constexpr qint64 maxFileBytes = 1024 * 1024;

    QString path;
    QString fileName; // for messages: the name without folders
    SequenceScript script;
    std::vector<PlannedCommand> plan;
    std::vector<std::vector<SequenceWarning>> warnings; // one list per planned command
    std::vector<SequenceError> errors;
    // Why the file could not be read at all, in the interface language; empty when it was.
    QString unreadable;
    // No eclipse at the place: there is nothing to time the commands against.
    bool noEclipse = false;

    // Only a sound file on a place that sees the eclipse can start a run.
    bool canRun() const { return unreadable.isEmpty() && errors.empty() && !noEclipse; }
    // Every fault, one line each ("file:line:column: message"), in the interface language.
    QStringList problems(const QString& locale) const;
    int warningCount() const;

    static SequenceDocument read(const QString& path, const Setting& setting, const QString& locale,
                                 const SequencePlanOptions& options = {});
    // On the view model's eclipse, place and interface language.
    static SequenceDocument read(const QString& path, CorvexaViewModel& viewModel,
                                 const SequencePlanOptions& options = {});
    // The same, for text already in memory (path names it in messages).
    static SequenceDocument fromText(const QByteArray& text, const QString& path,
                                     const Setting& setting,
                                     const SequencePlanOptions& options = {});
    // Whether any command speaks: its prompts then stand in for the built-in warnings.
    bool hasVoicePrompts() const;
};
