#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment for running corvexa itself under a throw-away home: every XDG folder (the
// runtime one private, as the session manager makes it) inside `home`, offscreen.
inline QProcessEnvironment appEnvironmentIn(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
        QDir(home.path()).mkpath(variable);
        environment.insert(variable, home.filePath(variable));
    }
    QFile::setPermissions(home.filePath("XDG_RUNTIME_DIR"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}
