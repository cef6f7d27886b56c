#pragma once

#include "app/eclipse/solver/Instant.h"

#include <QString>
#include <optional>

// What happened to one command of a run.
struct SequenceLogEntry {
    int line = 0;    // in the sequence file; 0 for the run's own steps (downloads)
    QString command; // "take_picture", "voice_prompt", …
    QString camera;  // who carried it out; empty for speech and dry runs
    Instant planned; // when it was due, on the machine's (corrected) clock
    std::optional<Instant> sent;
    std::optional<Instant> acknowledged;
    QString result; // "ok", "skipped" or "failed"
    QString message;
    bool rehearsal = false;
};

// The log of camera sequences: one JSON object a line, appended, so that several runs and a
// crash in the middle of one leave everything written so far readable. Keys: "line",
// "command", "camera", "planned", "sent", "acknowledged" (UTC ISO-8601 with milliseconds, or
// null), "result", "message", "rehearsal".
class SequenceLog {
  public:
    // Next to the settings file: …/Tamberlyn/Corvexa-sequence-log.jsonl.
    static QString defaultPath();

    explicit SequenceLog(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // False when the file cannot be written; the run goes on regardless.
    bool append(const SequenceLogEntry& entry);
    static QByteArray line(const SequenceLogEntry& entry);

  private:
    QString path_;
};
