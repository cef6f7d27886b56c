#pragma once

#include "platform/settings/ValueSettingsStore.h"

#include <QSettings>
#include <memory>

// The user's settings: QSettings in our JSON file format at
// $XDG_CONFIG_HOME/Tamberlyn/Corvexa.json (organisation "Tamberlyn", application "Corvexa").
// A file that does not decode, or is larger than any settings file gets, is moved aside as
// Corvexa.damaged-<time>.json before anything is written, so a damaged file is never silently
// lost; the store then starts empty. Members it does not read (another kind of value, a key of a
// later version) stay in the file untouched. Something other than a regular file at the path (a
// FIFO, a device, a directory) is never opened: reading it could block for ever or never end.
// The store then keeps its values in memory, every write fails and fileProblem() says why.
class UserSettingsStore : public ValueSettingsStore {
public:
    UserSettingsStore();
    // A store over the given file (tests use a throw-away one).
    explicit UserSettingsStore(const QString& filePath);
    ~UserSettingsStore() override;

    void remove(const QString& key) override;
    QStringList keys() const override;
    bool writeFailed() const override;
    void setWriteFailureObserver(std::function<void()> observer) override;
    QString fileProblem() const override;
    QString filePath() const;

    // No settings file comes near this size; a larger one is set aside as damaged.
    static constexpr qint64 largestFileSize = 16 * 1024 * 1024;

    static QSettings::Format jsonFormat();

protected:
    std::optional<SettingsValue> value(const QString& key) const override;
    void setValue(const QString& key, const SettingsValue& value) override;

private:
  void sync();
  void reportWriteFailure();

  QString filePath_;
  // Absent when the path holds something other than a regular file; memory_ then holds the
  // values and fileProblem_ says why.
  std::unique_ptr<QSettings> settings_;
  SettingsValues memory_;
  QString fileProblem_;
  bool writeFailed_ = false;
  std::function<void()> writeFailureObserver_;
};
