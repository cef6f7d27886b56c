/*
 * Goes through the script's camera names in order and gives each one the index of a connected
 * camera, or none. A lone camera takes every name; with several, aliases are searched across the
 * whole list before models.
 */
#include "app/sequence/CameraRouting.h"

#include "app/sequence/ScriptText.h"

CameraRouting routeCameras(const std::vector<std::string>& names,
                           const std::vector<RoutedCamera>& cameras) {
    using ScriptText::equalsIgnoringCase;
    CameraRouting routing;
    // An empty alias or model matches nothing, not even an empty name.
    const auto answersTo = [](const RoutedCamera& camera, const std::string& name) {
        return (!camera.alias.empty() && equalsIgnoringCase(camera.alias, name)) ||
               (!camera.model.empty() && equalsIgnoringCase(camera.model, name));
    };
    for (const std::string& name : names) {
        std::optional<std::size_t> chosen;
        if (cameras.size() == 1) {
            chosen = 0;
            if (!answersTo(cameras.front(), name))
                routing.standIns.push_back(name);
        } else {
            // An alias is the user's own choice and wins over a model two bodies may share.
            for (std::size_t i = 0; i < cameras.size() && !chosen; ++i) {
                if (!cameras[i].alias.empty() && equalsIgnoringCase(cameras[i].alias, name))
                    chosen = i;
            }
            // Reached without a choice only if no alias matched, so the model decides here; of two
            // equal models the first in the list wins.
            for (std::size_t i = 0; i < cameras.size() && !chosen; ++i) {
                if (answersTo(cameras[i], name))
                    chosen = i;
            }
        }
        // Pushed even when empty, to keep the list parallel to the names.
        routing.cameraOf.push_back(chosen);
    }
    return routing;
}
