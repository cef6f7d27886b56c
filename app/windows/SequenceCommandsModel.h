#pragma once

#include <QAbstractTableModel>
#include <QTimeZone>

struct SequenceDocument;
class SequenceRun;

// The commands of a sequence as table rows: line, local time, command, camera, what it does and
// how it went (before a run: the check's warnings). The row of the next command is bold.
class SequenceCommandsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { line, time, command, camera, settings, status, columnCount_ };

    using QAbstractTableModel::QAbstractTableModel;

    // The document and the run stay owned by the caller; either may be null.
    void setContent(const SequenceDocument* document, const SequenceRun* run, const QTimeZone& zone,
                    const QString& locale);
    // Redraws the status of one command, and the bold row.
    void commandChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The status text of a command: warnings before a run, the result during and after.
    QString statusText(int row) const;

  private:
    const SequenceDocument* document_ = nullptr;
    const SequenceRun* run_ = nullptr;
    QTimeZone zone_;
    QString locale_;
    int boldRow_ = -1;
};
