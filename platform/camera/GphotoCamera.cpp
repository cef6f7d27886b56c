#include "platform/camera/GphotoCamera.h"

#include "platform/camera/CameraPort.h"

#include <gphoto2/gphoto2.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace {

// libgphoto2 loads its drivers through libltdl, which is not thread-safe: loading the lists,
// opening and closing cameras and detection take turns. Releasing a shutter does not.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The driver and port lists, read once (reading them loads every driver: half a second).
struct Lists {
    CameraAbilitiesList* abilities = nullptr;
    GPPortInfoList* ports = nullptr;
};
const Lists& lists() {
    static const Lists loaded = [] {
        // libgphoto2 writes to camera sockets with write(): a camera that hangs up must fail
        // the write, not end the process with SIGPIPE.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, nullptr);
        Lists lists;
        GPContext* context = gp_context_new();
        gp_abilities_list_new(&lists.abilities);
        gp_abilities_list_load(lists.abilities, context);
        gp_port_info_list_new(&lists.ports);
        gp_port_info_list_load(lists.ports);
        gp_context_unref(context);
        return lists;
    }();
    return loaded;
}

// Owns a widget tree from libgphoto2.
struct WidgetTree {
    CameraWidget* widget = nullptr;
    WidgetTree() = default;
    WidgetTree(const WidgetTree&) = delete;
    WidgetTree& operator=(const WidgetTree&) = delete;
    ~WidgetTree() {
        if (widget)
            gp_widget_free(widget);
    }
};

// Errors that mean the camera is gone rather than unwilling.
bool meansLost(int result) {
    return result == GP_ERROR_IO || result == GP_ERROR_IO_READ || result == GP_ERROR_IO_WRITE ||
           result == GP_ERROR_IO_USB_FIND || result == GP_ERROR_IO_USB_CLAIM ||
           result == GP_ERROR_TIMEOUT || result == GP_ERROR_CAMERA_BUSY ||
           result == GP_ERROR_MODEL_NOT_FOUND || result == GP_ERROR_IO_INIT ||
           result == GP_ERROR_IO_SERIAL_SPEED || result == GP_ERROR_IO_UPDATE;
}

// A number in a choice's text: "1/1250", "0.0080s", "2\"", "f/5.6", "ISO 400"; none for words
// such as "Bulb" or "Auto".
std::optional<double> choiceNumber(std::string_view text) {
    while (!text.empty() && !(text.front() >= '0' && text.front() <= '9'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!rest.empty() && rest.front() == '/') {
        double denominator = 0;
        const auto [end2, error2] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), denominator);
        if (error2 != std::errc() || denominator <= 0)
            return std::nullopt;
        value /= denominator;
    }
    return value > 0 && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A file name from the camera that stays inside the folder it is saved to.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<GphotoCamera> GphotoCamera::open(const std::string& port, std::string& error,
                                                 const std::string& driverModel) {
    const std::optional<std::string> path = CameraPort::gphotoPath(port);
    if (!path) {
        error = "not a camera address: " + port;
        return nullptr;
    }
    const std::string model = !driverModel.empty()
                                  ? driverModel
                                  : (CameraPort::isNetwork(port) ? "PTP/IP Camera" : std::string());
    std::lock_guard lock(libraryMutex());
    const Lists& known = lists();
    GPContext* context = gp_context_new();
    Camera* camera = nullptr;
    gp_camera_new(&camera);
    const auto fail = [&](int result, const std::string& what) {
        error = what + ": " + gp_result_as_string(result);
        gp_camera_free(camera);
        gp_context_unref(context);
        return nullptr;
    };
    if (!model.empty()) {
        const int index = gp_abilities_list_lookup_model(known.abilities, model.c_str());
        if (index < 0)
            return fail(index, "no driver for " + model);
        CameraAbilities abilities;
        gp_abilities_list_get_abilities(known.abilities, index, &abilities);
        gp_camera_set_abilities(camera, abilities);
    }
    const int portIndex = gp_port_info_list_lookup_path(known.ports, path->c_str());
    if (portIndex < 0)
        return fail(portIndex, "no such port " + port);
    GPPortInfo info;
    gp_port_info_list_get_info(known.ports, portIndex, &info);
    gp_camera_set_port_info(camera, info);
    if (const int result = gp_camera_init(camera, context); result < GP_OK)
        return fail(result, "cannot open the camera at " + port);

    std::unique_ptr<GphotoCamera> opened(new GphotoCamera(camera, context));
    opened->model_ = opened->currentText("cameramodel");
    if (opened->model_.empty()) {
        CameraAbilities abilities;
        gp_camera_get_abilities(camera, &abilities);
        opened->model_ = abilities.model;
    }
    opened->shutterWidget_ = opened->firstWidget({"shutterspeed", "shutterspeed2", "exptime"});
    opened->apertureWidget_ = opened->firstWidget({"aperture", "f-number", "fnumber"});
    opened->isoWidget_ = opened->firstWidget({"iso", "isospeed", "exposureindex"});
    return opened;
}

GphotoCamera::GphotoCamera(Camera* camera, GPContext* context)
    : camera_(camera), context_(context) {}

GphotoCamera::~GphotoCamera() {
    std::lock_guard lock(libraryMutex());
    gp_camera_exit(camera_, context_);
    gp_camera_free(camera_);
    gp_context_unref(context_);
}

std::string GphotoCamera::firstWidget(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        WidgetTree tree;
        if (gp_camera_get_single_config(camera_, name, &tree.widget, context_) == GP_OK)
            return name;
    }
    return {};
}

std::string GphotoCamera::currentText(const std::string& name) const {
    WidgetTree tree;
    if (name.empty() ||
        gp_camera_get_single_config(camera_, name.c_str(), &tree.widget, context_) != GP_OK)
        return {};
    CameraWidgetType type;
    gp_widget_get_type(tree.widget, &type);
    if (type != GP_WIDGET_TEXT && type != GP_WIDGET_RADIO && type != GP_WIDGET_MENU)
        return {};
    const char* value = nullptr;
    if (gp_widget_get_value(tree.widget, &value) != GP_OK || !value)
        return {};
    return value;
}

CameraOutcome GphotoCamera::failure(int result, const char* what) const {
    return CameraOutcome::failure(std::string(what) + ": " + gp_result_as_string(result),
                                  meansLost(result));
}

CameraOutcome GphotoCamera::setNearest(const std::string& name, double target, bool logarithmic) {
    WidgetTree tree;
    if (const int result =
            gp_camera_get_single_config(camera_, name.c_str(), &tree.widget, context_);
        result != GP_OK)
        return failure(result, name.c_str());
    CameraWidgetType type;
    gp_widget_get_type(tree.widget, &type);
    int readOnly = 0;
    gp_widget_get_readonly(tree.widget, &readOnly);
    if (readOnly || (type != GP_WIDGET_RADIO && type != GP_WIDGET_MENU))
        return CameraOutcome::failure(name + " cannot be set on this camera");
    const char* best = nullptr;
    double bestDistance = INFINITY;
    for (int i = 0, count = gp_widget_count_choices(tree.widget); i < count; ++i) {
        const char* choice = nullptr;
        if (gp_widget_get_choice(tree.widget, i, &choice) != GP_OK || !choice)
            continue;
        const std::optional<double> value = choiceNumber(choice);
        if (!value)
            continue;
        const double distance =
            logarithmic ? std::abs(std::log2(*value / target)) : std::abs(*value - target);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = choice;
        }
    }
    if (!best)
        return CameraOutcome::failure(name + " offers no values");
    if (const int result = gp_widget_set_value(tree.widget, best); result != GP_OK)
        return failure(result, name.c_str());
    if (const int result =
            gp_camera_set_single_config(camera_, name.c_str(), tree.widget, context_);
        result != GP_OK)
        return failure(result, name.c_str());
    return CameraOutcome::success();
}

CameraOutcome GphotoCamera::applyExposure(const CameraExposure& exposure) {
    std::string notes;
    if (shutterWidget_.empty())
        return CameraOutcome::failure("the camera offers no shutter speed setting");
    if (CameraOutcome set = setNearest(shutterWidget_, exposure.shutterSeconds, true); !set.ok)
        return set;
    if (exposure.fNumber) {
        // A manual lens, or one the body cannot stop down: the shot is still worth taking.
        if (apertureWidget_.empty())
            notes = "no aperture control on this lens; aperture left as it is";
        else if (CameraOutcome set = setNearest(apertureWidget_, *exposure.fNumber, true);
                 !set.ok) {
            if (set.lostConnection)
                return set;
            notes = "aperture not set (" + set.message + ")";
        }
    }
    if (exposure.iso) {
        if (isoWidget_.empty())
            return CameraOutcome::failure("the camera offers no ISO setting");
        if (CameraOutcome set = setNearest(isoWidget_, *exposure.iso, true); !set.ok)
            return set;
    }
    return CameraOutcome::success(notes);
}

CameraOutcome GphotoCamera::trigger() {
    if (const int result = gp_camera_trigger_capture(camera_, context_); result != GP_OK)
        return failure(result, "shutter");
    collectEvents(0);
    return CameraOutcome::success();
}

std::optional<CameraState> GphotoCamera::readState() {
    CameraState state;
    state.batteryText = currentText("batterylevel");
    if (const std::optional<double> percent = choiceNumber(state.batteryText))
        state.batteryPercent = static_cast<int>(std::lround(*percent));
    CameraStorageInformation* storages = nullptr;
    int count = 0;
    const int result = gp_camera_get_storageinfo(camera_, &storages, &count, context_);
    if (result != GP_OK && meansLost(result))
        return std::nullopt;
    if (result == GP_OK) {
        for (int i = 0; i < count; ++i) {
            const CameraStorageInformation& storage = storages[i];
            if (storage.fields & GP_STORAGEINFO_FREESPACEIMAGES)
                state.freeShots =
                    state.freeShots.value_or(0) + static_cast<long long>(storage.freeimages);
            if (storage.fields & GP_STORAGEINFO_FREESPACEKBYTES)
                state.freeKilobytes =
                    state.freeKilobytes.value_or(0) + static_cast<long long>(storage.freekbytes);
        }
        std::free(storages);
    }
    state.shutter = currentText(shutterWidget_);
    state.aperture = currentText(apertureWidget_);
    state.iso = currentText(isoWidget_);
    return state;
}

CameraOutcome GphotoCamera::ping() {
    WidgetTree tree;
    const std::string name = !shutterWidget_.empty() ? shutterWidget_ : std::string("batterylevel");
    if (const int result =
            gp_camera_get_single_config(camera_, name.c_str(), &tree.widget, context_);
        result != GP_OK)
        return failure(result, "ping");
    return CameraOutcome::success();
}

void GphotoCamera::collectEvents(int timeoutMilliseconds) {
    // A handful at most: a camera that keeps talking must not hold up the next shot.
    for (int i = 0; i < 16; ++i) {
        CameraEventType type = GP_EVENT_UNKNOWN;
        void* data = nullptr;
        if (gp_camera_wait_for_event(camera_, timeoutMilliseconds, &type, &data, context_) != GP_OK)
            return;
        if (type == GP_EVENT_FILE_ADDED && data) {
            const auto* path = static_cast<const CameraFilePath*>(data);
            added_.push_back({path->folder, path->name});
        }
        std::free(data);
        if (type == GP_EVENT_TIMEOUT)
            return;
    }
}

std::vector<CameraPicture> GphotoCamera::takeAddedFiles(int waitMilliseconds) {
    collectEvents(waitMilliseconds);
    return std::exchange(added_, {});
}

CameraOutcome GphotoCamera::download(const CameraPicture& file, const std::string& folder) {
    if (!isPlainFileName(file.name))
        return CameraOutcome::failure("refused the camera's file name");
    std::string target = folder + "/" + file.name;
    struct stat existing {};
    for (int n = 2; ::stat(target.c_str(), &existing) == 0; ++n)
        target = folder + "/" + std::to_string(n) + "-" + file.name;
    CameraFile* data = nullptr;
    gp_file_new(&data);
    int result = gp_camera_file_get(camera_, file.folder.c_str(), file.name.c_str(),
                                    GP_FILE_TYPE_NORMAL, data, context_);
    if (result == GP_OK)
        result = gp_file_save(data, target.c_str());
    gp_file_unref(data);
    if (result != GP_OK)
        return failure(result, "download");
    return CameraOutcome::success(target);
}

std::vector<DetectedCamera> detectCameras() {
    std::lock_guard lock(libraryMutex());
    lists();
    std::vector<DetectedCamera> found;
    GPContext* context = gp_context_new();
    CameraList* list = nullptr;
    gp_list_new(&list);
    if (gp_camera_autodetect(list, context) >= GP_OK) {
        for (int i = 0, count = gp_list_count(list); i < count; ++i) {
            const char* model = nullptr;
            const char* port = nullptr;
            gp_list_get_name(list, i, &model);
            gp_list_get_value(list, i, &port);
            if (model && port)
                found.push_back({model, port});
        }
    }
    gp_list_free(list);
    gp_context_unref(context);
    return found;
}
