#include "platform/camera/CameraPort.h"

#include <arpa/inet.h>
#include <charconv>

namespace CameraPort {

namespace {

constexpr std::string_view ptpipPrefix = "ptpip:";
constexpr std::string_view usbPrefix = "usb:";

bool isIpv4(std::string_view host) {
    if (host.empty() || host.size() > 15)
        return false;
    const std::string text(host);
    in_addr address{};
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

} // namespace

bool isNetwork(std::string_view port) {
    return port.substr(0, ptpipPrefix.size()) == ptpipPrefix;
}

std::optional<std::string> gphotoPath(std::string_view port) {
    if (port.substr(0, usbPrefix.size()) == usbPrefix) {
        // "usb:" alone or "usb:BUS,DEVICE" as detection lists them.
        const std::string_view rest = port.substr(usbPrefix.size());
        for (const char c : rest) {
            if (!(c >= '0' && c <= '9') && c != ',')
                return std::nullopt;
        }
        return std::string(port);
    }
    if (!isNetwork(port))
        return std::nullopt;
    std::string_view rest = port.substr(ptpipPrefix.size());
    int number = standardPtpipPort;
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            number < 1 || number > 65535)
            return std::nullopt;
        rest = rest.substr(0, colon);
    }
    if (!isIpv4(rest))
        return std::nullopt;
    const std::string text = std::to_string(number);
    return std::string(ptpipPrefix) + std::string(rest) + ":" + text + ":" + text;
}

} // namespace CameraPort
