#pragma once

#include <optional>
#include <string>
#include <vector>

// Which connected camera takes the shots a script gives to a camera name. A name matches a
// camera's alias first, then its model as libgphoto2 reports it, in any letter case. When
// exactly one camera is there it takes every name, and each name it does not answer to is
// listed so that the user is told once. Plain C++.
struct RoutedCamera {
    std::string alias; // set by the user; may be empty
    std::string model; // empty until the camera has answered
};

struct CameraRouting {
    // For each name asked about, in order: the index of its camera, or none.
    std::vector<std::optional<std::size_t>> cameraOf;
    // Names the only camera takes although it goes by another name.
    std::vector<std::string> standIns;
};

CameraRouting routeCameras(const std::vector<std::string>& names,
                           const std::vector<RoutedCamera>& cameras);
