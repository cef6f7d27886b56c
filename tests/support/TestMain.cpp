// Every test executable starts here: a throw-away home for settings, data and caches, and a
// QApplication (offscreen under CTest) whose event loop the asynchronous tests spin.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, (home.path() + "/" + variable).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Tamberlyn");
    QCoreApplication::setApplicationName("Corvexa");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
