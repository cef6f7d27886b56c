/*
 * Turns a sequence's plan, and the run going through it if there is one, into table cells. It
 * borrows both through raw pointers and reads them afresh whenever a view asks, so only the bold
 * row's number is remembered here. The owner must call setContent() when either object is
 * replaced, before a view reads again, and commandChanged() when the run has moved on.
 */
#include "app/windows/SequenceCommandsModel.h"

#include "app/sequence/run/SequenceDocument.h"
#include "app/sequence/run/SequenceRun.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/state/text/Localized.h"
#include "app/timing/TimeTexts.h"

#include <QFont>

namespace {

// There is no default label, so a compiler can warn when a new result is added; pending leaves the
// switch and shares the last return.
QString resultText(SequenceRun::Result result, const QString& locale) {
    switch (result) {
    case SequenceRun::Result::ok:
        return localized(QStringLiteral("sequence.result.ok"), locale);
    case SequenceRun::Result::skipped:
        return localized(QStringLiteral("sequence.result.skipped"), locale);
    case SequenceRun::Result::failed:
        return localized(QStringLiteral("sequence.result.failed"), locale);
    case SequenceRun::Result::pending:
        break;
    }
    return localized(QStringLiteral("sequence.result.pending"), locale);
}

} // namespace

void SequenceCommandsModel::setContent(const SequenceDocument* document, const SequenceRun* run,
                                       const QTimeZone& zone, const QString& locale) {
    // Views drop their indexes during a reset, which is needed because the new plan may have
    // another number of rows.
    beginResetModel();
    document_ = document;
    run_ = run;
    zone_ = zone;
    locale_ = locale;
    boldRow_ = run_ && run_->nextCommand() ? int(*run_->nextCommand()) : -1;
    endResetModel();
}

void SequenceCommandsModel::commandChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount_ - 1));
    const int bold = run_ && run_->nextCommand() ? int(*run_->nextCommand()) : -1;
    if (bold == boldRow_)
        return;
    // Both the row that loses the bold font and the one that gains it are redrawn. Going from 4 to
    // 5 redraws both; when no command is left, bold is -1 and only the old row is redrawn.
    for (const int changed : {boldRow_, bold}) {
        if (changed >= 0)
            emit dataChanged(index(changed, 0), index(changed, columnCount_ - 1), {Qt::FontRole});
    }
    boldRow_ = bold;
}

int SequenceCommandsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !document_ ? 0 : int(document_->plan.size());
}

int SequenceCommandsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

// A run's state for the row wins; without one the check's warnings are joined. That second path
// needs a document and a row within its plan, which data() has checked before it calls. A failed
// result with camera A and message "busy" reads as the failed text followed by " — A: busy".
QString SequenceCommandsModel::statusText(int row) const {
    if (run_ && std::size_t(row) < run_->states().size()) {
        const SequenceRun::CommandState& state = run_->states()[std::size_t(row)];
        QString text = resultText(state.result, locale_);
        if (!state.camera.isEmpty())
            text += QStringLiteral(" — ") + state.camera;
        if (!state.message.isEmpty())
            text += QStringLiteral(": ") + state.message;
        return text;
    }
    QStringList warnings;
    for (const SequenceWarning& warning : document_->warnings[std::size_t(row)])
        warnings << SequenceTexts::warning(warning, locale_);
    return warnings.join(QStringLiteral("; "));
}

QVariant SequenceCommandsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !document_ || std::size_t(index.row()) >= document_->plan.size())
        return {};
    const PlannedCommand& command = document_->plan[std::size_t(index.row())];
    // Tested before the column is looked at, so the whole row turns bold.
    if (role == Qt::FontRole && index.row() == boldRow_) {
        QFont font;
        font.setBold(true);
        return font;
    }
    // Repeats the status as a tooltip, since a long one may be cut off in its cell.
    if (role == Qt::ToolTipRole && index.column() == status)
        return statusText(index.row());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case line:
        return command.line;
    case time:
        return timeText(command.instant, zone_);
    // Qualified because the local variable of the same name hides the enumerator.
    case SequenceCommandsModel::command: {
        const std::string_view name = commandName(command.kind);
        // The length is passed along because a string_view need not end in a null character.
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    case camera:
        return QString::fromStdString(command.camera);
    case settings:
        return SequenceTexts::summary(command, locale_);
    case status:
        return statusText(index.row());
    default:
        return {};
    }
}

QVariant SequenceCommandsModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case line:
        return localized(QStringLiteral("Line"), locale_);
    case time:
        return localized(QStringLiteral("Time"), locale_);
    case command:
        return localized(QStringLiteral("Command"), locale_);
    case camera:
        return localized(QStringLiteral("Camera"), locale_);
    case settings:
        return localized(QStringLiteral("Settings"), locale_);
    case status:
        return localized(QStringLiteral("Status"), locale_);
    default:
        return {};
    }
}
