#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// The per-user settings store: every remembered value of the application lives here under a
// plain string key. Reads never fail: a missing key, or a value of another kind than the one
// asked for, reads as absent (false for truth values). Used from the main thread only.
class SettingsStore {
public:
    using StringDictionary = QMap<QString, QString>;

    virtual ~SettingsStore() = default;

    virtual std::optional<QString> string(const QString& key) const = 0;
    // False when absent or not a truth value.
    virtual bool boolean(const QString& key) const = 0;
    // True when the key holds a value of any kind.
    virtual bool hasValue(const QString& key) const = 0;
    virtual std::optional<QByteArray> data(const QString& key) const = 0;
    virtual std::optional<StringDictionary> stringDictionary(const QString& key) const = 0;

    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBoolean(const QString& key, bool value) = 0;
    virtual void setData(const QString& key, const QByteArray& value) = 0;
    virtual void setStringDictionary(const QString& key, const StringDictionary& value) = 0;
    virtual void remove(const QString& key) = 0;

    // Every key that holds a value, sorted.
    virtual QStringList keys() const = 0;

    // Whether a write or removal has failed to reach the stored file (a full disk, a path that
    // is not writable) since the store was opened. Stores in memory never fail.
    virtual bool writeFailed() const { return false; }
    // Called after each write or removal that failed to reach the file (main thread).
    virtual void setWriteFailureObserver(std::function<void()> observer) { (void)observer; }
    // Why the store keeps its values in memory only, neither read from its file nor written to
    // it (one line, for the user); empty when it uses its file. Stores in memory have none.
    virtual QString fileProblem() const { return {}; }

    // A desktop-wide preference ("NSQuitAlwaysKeepsWindows" and the like). Linux desktops have
    // none of these, so the store answers from its own values; absent when not a truth value.
    virtual std::optional<bool> systemBoolean(const QString& key) const = 0;

    // The store of the user's configuration, created on first use (main thread).
    static SettingsStore& standard();
    // Replaces the store that standard() hands out; for tests and the command-line front end.
    static void setStandard(SettingsStore* store);
};
