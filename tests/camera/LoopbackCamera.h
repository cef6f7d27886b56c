/*
 * Runs a simulated camera as a child process and hands its record of received operations to the
 * tests. The constructor starts the child with paths in a temporary directory and blocks until the
 * ready file supplies the port, so a test checks isListening() before it uses address(). After
 * that the class learns what happened from the record file, which operations() reads afresh on
 * each call. waitFor() is for tests whose objects need the event loop to make progress.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <vector>

// Spins the event loop until `done` or the time is up; what `done` says then.
inline bool waitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition that came true during the last round of events still counts
    // although the time is up.
    return done();
}

// The loopback PTP/IP camera of tests/camera as a child process: listens on a free port of
// 127.0.0.1 and writes down every operation it receives.
class LoopbackCamera {
  public:
    struct Operation {
        double time = 0;   // Unix seconds
        QString operation; // "0x100E", "connect", "drop"
        QList<qint64> parameters;
        // Empty for operations that carry no value, which keeps them apart from a property set to
        // 0.
        std::optional<qint64> value; // what SetDevicePropValue set
    };

    explicit LoopbackCamera(const QStringList& options = {}) {
        const QString program = qEnvironmentVariable("CORVEXA_SOURCE_DIR") +
                                QStringLiteral("/tests/camera/loopback-camera");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                            QStringLiteral("--record"), recordPath(),
                                            QStringLiteral("--ready"), readyPath()} +
                                    options);
        QElapsedTimer waited;
        waited.start();
        // Gives up after 20 s, or at once when the child has ended or could not be started; port_
        // then stays 0 and isListening() is false.
        while (waited.elapsed() < 20000 && process_.state() != QProcess::NotRunning) {
            QFile ready(readyPath());
            if (ready.open(QIODevice::ReadOnly)) {
                port_ = ready.readAll().trimmed().toInt();
                break;
            }
            QThread::msleep(20);
        }
    }
    ~LoopbackCamera() {
        // The child is killed and waited for here, before the members go and the directory it
        // writes to is removed.
        process_.kill();
        process_.waitForFinished(5000);
    }

    bool isListening() const { return port_ > 0; }
    int port() const { return port_; }
    QString address() const { return QStringLiteral("ptpip:127.0.0.1:%1").arg(port_); }

    std::vector<Operation> operations() const {
        std::vector<Operation> found;
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The child may be in the middle of writing. A half-written last line does not parse,
            // gives an empty object and is skipped, as is the empty piece after the final newline.
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            if (object.isEmpty())
                continue;
            Operation op;
            op.time = object.value(QStringLiteral("time")).toDouble();
            op.operation = object.value(QStringLiteral("operation")).toString();
            for (const auto& p : object.value(QStringLiteral("parameters")).toArray())
                op.parameters << static_cast<qint64>(p.toDouble());
            if (object.contains(QStringLiteral("value")))
                op.value = static_cast<qint64>(object.value(QStringLiteral("value")).toDouble());
            found.push_back(op);
        }
        return found;
    }

    // The code is compared as text, letter case included: "0x100E" is found, "0x100e" is not.
    std::vector<Operation> operations(const QString& code) const {
        std::vector<Operation> found;
        for (const Operation& op : operations()) {
            if (op.operation == code)
                found.push_back(op);
        }
        return found;
    }

  private:
    QString recordPath() const { return dir_.filePath(QStringLiteral("record.jsonl")); }
    QString readyPath() const { return dir_.filePath(QStringLiteral("ready")); }

    // Declared before process_ and so destroyed after it.
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};
