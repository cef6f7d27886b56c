#pragma once

#include "platform/camera/CameraWorker.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The cameras of a sequence, each on a worker thread of its own. A camera is connected as soon
// as it is listed, so that its model, battery and card show before anything runs; it fires
// only when a run hands it jobs. Reports arrive on the main thread. Main thread only.
class CameraRig : public QObject {
    Q_OBJECT
  public:
    struct Camera {
        QString port;  // "usb:001,005", "ptpip:192.168.1.20"
        QString alias; // the user's name for it; may be empty
        bool operator==(const Camera&) const = default;
    };
    using DeviceOpener =
        std::function<std::unique_ptr<CameraDevice>(const std::string& port, std::string& error)>;

    // Cameras through libgphoto2.
    explicit CameraRig(QObject* parent = nullptr);
    CameraRig(DeviceOpener opener, CameraWorkerOptions options, QObject* parent = nullptr);
    ~CameraRig() override;

    // Keeps the workers of ports still listed (with their connections), starts the new ones.
    void setCameras(const QList<Camera>& cameras);
    int count() const { return static_cast<int>(entries_.size()); }
    QList<Camera> cameras() const;
    const Camera& camera(int index) const { return entries_[std::size_t(index)].camera; }
    const CameraStatus& status(int index) const { return entries_[std::size_t(index)].status; }
    // The alias, else the model, else the port.
    QString displayName(int index) const;
    int indexOfPort(const QString& port) const;

    void setJobs(int index, std::vector<CameraJob> jobs);
    void clearJobs();

  signals:
    void camerasChanged();
    void statusChanged(int index);
    void jobReported(int index, const CameraJobReport& report);

  private:
    struct Entry {
        Camera camera;
        CameraStatus status;
        std::unique_ptr<CameraWorker> worker;
    };
    std::unique_ptr<CameraWorker> startWorker(const QString& port);

    DeviceOpener opener_;
    CameraWorkerOptions options_;
    std::vector<Entry> entries_;
};
