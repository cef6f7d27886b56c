#pragma once

#include <optional>
#include <string>
#include <string_view>

// Camera addresses as users write them: "usb:001,005" (what detection lists) or
// "ptpip:HOST[:PORT]" for a camera on the network (HOST an IPv4 address, PORT 15740 unless
// given). Plain C++.
namespace CameraPort {

inline constexpr int standardPtpipPort = 15740;

bool isNetwork(std::string_view port);

// The path libgphoto2 opens, or none for an address that is not one of the forms above.
// libgphoto2 2.5.30 sends the event connection of "ptpip:HOST:PORT" to 15740 whatever PORT
// says; PTP/IP keeps both connections on the camera's one port, so the event port is spelled
// out: "ptpip:HOST:PORT:PORT".
std::optional<std::string> gphotoPath(std::string_view port);

} // namespace CameraPort
