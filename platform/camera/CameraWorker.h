#pragma once

#include "platform/camera/CameraDevice.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Instants on the system clock, as the rest of the application counts them.
using CameraInstant =
    std::chrono::time_point<std::chrono::system_clock, std::chrono::duration<double>>;

// Something a camera must do at an instant.
struct CameraJob {
    enum class Kind {
        shot,     // set the exposure, then release the shutter at the instant
        sync,     // read the camera's state and measure its latency again
        download, // copy the pictures taken so far to `folder`
    };
    int id = 0;
    Kind kind = Kind::shot;
    CameraInstant instant;
    CameraExposure exposure; // shots
    std::string folder;      // downloads
};

enum class CameraJobResult { ok, skipped, failed };

struct CameraJobReport {
    int id = 0;
    CameraJobResult result = CameraJobResult::ok;
    std::optional<CameraInstant> sent;         // when the command left for the camera
    std::optional<CameraInstant> acknowledged; // when the camera answered
    std::string message;
};

struct CameraStatus {
    std::string port;
    bool connected = false;
    std::string model;
    std::optional<CameraState> state;
    std::optional<double> latencySeconds; // half the round trip of a small request
    std::string message;                  // why it is not connected
};

struct CameraWorkerOptions {
    // How often a missing camera is looked for.
    std::chrono::duration<double> retryInterval{2.0};
    // How late a command may still leave; later it is skipped, never fired late.
    std::chrono::duration<double> lateTolerance{0.05};
    // How often an idle camera's battery and card are read again.
    std::chrono::duration<double> idleRefresh{60.0};
};

// One camera on a thread of its own: connects (and reconnects every two seconds after the
// camera goes away), measures its command latency, and carries out its jobs at their instants
// minus that latency. A shot's exposure is set as soon as the camera is free, so only the
// shutter waits for the instant. A job whose moment has passed is skipped and reported, never
// carried out late. Nothing this camera does waits on another camera or on the caller.
//
// The listener is called on the worker's thread; it must hand over and return quickly.
// Destroying the worker stops it at once: a camera caught in a slow call finishes that call
// on its own and is closed afterwards, without holding up the caller.
class CameraWorker {
  public:
    using Opener = std::function<std::unique_ptr<CameraDevice>(std::string& error)>;
    struct Listener {
        std::function<void(const CameraJobReport&)> report;
        std::function<void(const CameraStatus&)> status;
    };

    CameraWorker(std::string port, Opener opener, Listener listener,
                 CameraWorkerOptions options = {});
    ~CameraWorker();
    CameraWorker(const CameraWorker&) = delete;
    CameraWorker& operator=(const CameraWorker&) = delete;

    // Replaces the jobs still waiting (a job under way finishes first).
    void setJobs(std::vector<CameraJob> jobs);
    const std::string& port() const;

    // Waits, at most `limit`, until the thread of every worker has closed its camera and ended
    // (call it once the workers are destroyed): a camera left in a session stays locked to this
    // computer. False when some are still busy. For the end of the process.
    static bool waitForClosedCameras(std::chrono::duration<double> limit);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};
