#pragma once

#include "platform/camera/CameraDevice.h"

#include <memory>
#include <string>
#include <vector>

struct _Camera;
struct _GPContext;

// A camera through libgphoto2 (the ptp2 driver covers the common DSLR and mirrorless bodies, over
// USB and PTP/IP). Settings go through the camera's configuration widgets, whichever of the usual
// names the body uses; the shutter is released without downloading. One thread at a time.
class GphotoCamera final : public CameraDevice {
  public:
    // Opens the camera at a port ("usb:001,005", "ptpip:HOST[:PORT]"). Without a model the
    // driver is chosen by the port: the ptp2 driver's "PTP/IP Camera" for network ports, the
    // camera found there for USB. None, with the reason in `error`, when it does not answer.
    static std::unique_ptr<GphotoCamera> open(const std::string& port, std::string& error,
                                              const std::string& driverModel = {});
    ~GphotoCamera() override;

    std::string model() const override { return model_; }
    CameraOutcome applyExposure(const CameraExposure& exposure) override;
    CameraOutcome trigger() override;
    std::optional<CameraState> readState() override;
    CameraOutcome ping() override;
    std::vector<CameraPicture> takeAddedFiles(int waitMilliseconds) override;
    CameraOutcome download(const CameraPicture& file, const std::string& folder) override;

  private:
    GphotoCamera(_Camera* camera, _GPContext* context);
    // The first of these configuration names the camera has.
    std::string firstWidget(std::initializer_list<const char*> names) const;
    std::string currentText(const std::string& name) const;
    // Sets a radio or menu widget to the choice nearest `target` (by `distance`); false with
    // the reason when the camera refuses.
    CameraOutcome setNearest(const std::string& name, double target, bool logarithmic);
    CameraOutcome failure(int result, const char* what) const;
    void collectEvents(int timeoutMilliseconds);

    _Camera* camera_;
    _GPContext* context_;
    std::string model_;
    std::string shutterWidget_;
    std::string apertureWidget_;
    std::string isoWidget_;
    std::vector<CameraPicture> added_;
};

// A camera that libgphoto2 finds on USB, as autodetection lists it.
struct DetectedCamera {
    std::string model;
    std::string port;
    bool operator==(const DetectedCamera&) const = default;
};
std::vector<DetectedCamera> detectCameras();
