#pragma once

#include <optional>
#include <string>
#include <vector>

// One camera as the sequence scheduler drives it: settings, the shutter, its state. The
// libgphoto2 implementation is GphotoCamera; a device belongs to one thread at a time. Plain C++.

struct CameraExposure {
    double shutterSeconds = 0;     // exposure time, seconds
    std::optional<double> fNumber; // none: leave the aperture alone
    std::optional<int> iso;        // none: leave the ISO alone

    bool operator==(const CameraExposure&) const = default;
};

// What a camera reports about itself; each part is absent when the camera does not tell.
struct CameraState {
    std::optional<int> batteryPercent;
    std::string batteryText;            // as the camera words it ("80%", "Full")
    std::optional<long long> freeShots; // pictures the card still takes
    std::optional<long long> freeKilobytes;
    std::string shutter; // current settings as the camera words them
    std::string aperture;
    std::string iso;

    bool operator==(const CameraState&) const = default;
};

// How an operation went. `lostConnection` means the camera no longer answers: the scheduler
// closes it and looks for it again.
struct CameraOutcome {
    bool ok = true;
    bool lostConnection = false;
    std::string message; // why it failed, or a note (a lens without aperture control)

    static CameraOutcome success(std::string note = {}) { return {true, false, std::move(note)}; }
    static CameraOutcome failure(std::string why, bool lost = false) {
        return {false, lost, std::move(why)};
    }
};

// A picture on the camera's card.
struct CameraPicture {
    std::string folder;
    std::string name;
    bool operator==(const CameraPicture&) const = default;
};

class CameraDevice {
  public:
    virtual ~CameraDevice() = default;

    // The model as the camera names itself ("Canon EOS R5").
    virtual std::string model() const = 0;

    // Sets the exposure through the camera's configuration. A setting the camera cannot take
    // (no aperture control on this lens) is skipped with a note in the outcome's message; the
    // outcome fails only when the camera refuses or stops answering.
    virtual CameraOutcome applyExposure(const CameraExposure& exposure) = 0;
    // Releases the shutter; the picture stays on the card.
    virtual CameraOutcome trigger() = 0;
    virtual std::optional<CameraState> readState() = 0;
    // One harmless request and its answer, to measure how long commands take.
    virtual CameraOutcome ping() = 0;
    // Pictures the camera announced since the last call, waiting up to `waitMilliseconds` for
    // announcements still on their way.
    virtual std::vector<CameraPicture> takeAddedFiles(int waitMilliseconds) = 0;
    // Copies a picture to a folder of this computer, under its own name.
    virtual CameraOutcome download(const CameraPicture& file, const std::string& folder) = 0;
};
