/*
 * Keeps one worker per camera port and passes traffic both ways: job lists go down to a worker by
 * index, and its reports and status come back as signals on this object's thread. The port
 * identifies a camera across threads and list changes, while an index is valid just for the
 * current list. setCameras rebuilds the list and carries over the workers whose ports remain.
 */
#include "app/sequence/run/CameraRig.h"

#include "platform/camera/GphotoCamera.h"

#include <algorithm>

CameraRig::CameraRig(QObject* parent)
    : CameraRig(
          [](const std::string& port, std::string& error) -> std::unique_ptr<CameraDevice> {
              return GphotoCamera::open(port, error);
          },
          CameraWorkerOptions{}, parent) {}

CameraRig::CameraRig(DeviceOpener opener, CameraWorkerOptions options, QObject* parent)
    : QObject(parent), opener_(std::move(opener)), options_(options) {}

CameraRig::~CameraRig() {
    // Each worker silences itself before it goes: nothing reaches this object afterwards.
    entries_.clear();
}

std::unique_ptr<CameraWorker> CameraRig::startWorker(const QString& port) {
    const std::string portText = port.toStdString();
    CameraWorker::Listener listener;
    // Workers call from their own threads; each call is handed to this object's thread and
    // finds its camera by port, since the list may have changed in between.
    listener.report = [this, port](const CameraJobReport& report) {
        QMetaObject::invokeMethod(
            this,
            [this, port, report] {
                // A port that has left the list gives -1, and its late report is dropped.
                if (const int index = indexOfPort(port); index >= 0)
                    emit jobReported(index, report);
            },
            Qt::QueuedConnection);
    };
    listener.status = [this, port](const CameraStatus& status) {
        QMetaObject::invokeMethod(
            this,
            [this, port, status] {
                if (const int index = indexOfPort(port); index >= 0) {
                    // Stored before the signal, so a slot that calls status(index) reads the new
                    // value.
                    entries_[std::size_t(index)].status = status;
                    emit statusChanged(index);
                }
            },
            Qt::QueuedConnection);
    };
    // A copy goes into the worker's open function, so opening a port does not reach into this
    // object from another thread.
    const DeviceOpener opener = opener_;
    return std::make_unique<CameraWorker>(
        portText, [opener, portText](std::string& error) { return opener(portText, error); },
        std::move(listener), options_);
}

// From ports A, B to B, C: B keeps its worker and status, C gets a new worker, and A's worker is
// destroyed when entries_ is replaced. If a port is listed twice, the first entry wins.
void CameraRig::setCameras(const QList<Camera>& cameras) {
    std::vector<Entry> entries;
    for (const Camera& camera : cameras) {
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.camera.port == camera.port; }))
            continue; // one worker per port
        const int existing = indexOfPort(camera.port);
        Entry entry;
        // Taken from the new list even for a kept worker, so a changed alias takes effect without
        // reconnecting.
        entry.camera = camera;
        if (existing >= 0) {
            entry.status = entries_[std::size_t(existing)].status;
            entry.worker = std::move(entries_[std::size_t(existing)].worker);
        } else {
            entry.status.port = camera.port.toStdString();
            entry.worker = startWorker(camera.port);
        }
        entries.push_back(std::move(entry));
    }
    // Until here entries_ still holds the old ports, which the lookups above need; entries whose
    // workers were moved out hold null.
    entries_ = std::move(entries);
    emit camerasChanged();
}

QList<CameraRig::Camera> CameraRig::cameras() const {
    QList<Camera> cameras;
    for (const Entry& entry : entries_)
        cameras << entry.camera;
    return cameras;
}

// The index must lie in 0 to count() - 1; it is not checked.
QString CameraRig::displayName(int index) const {
    const Entry& entry = entries_[std::size_t(index)];
    if (!entry.camera.alias.isEmpty())
        return entry.camera.alias;
    if (!entry.status.model.empty())
        return QString::fromStdString(entry.status.model);
    return entry.camera.port;
}

int CameraRig::indexOfPort(const QString& port) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].camera.port == port)
            return static_cast<int>(i);
    }
    return -1;
}

void CameraRig::setJobs(int index, std::vector<CameraJob> jobs) {
    entries_[std::size_t(index)].worker->setJobs(std::move(jobs));
}

void CameraRig::clearJobs() {
    for (Entry& entry : entries_)
        entry.worker->setJobs({});
}
