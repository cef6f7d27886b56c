#include "BuildInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tamberlyn");
    QApplication::setApplicationName("Corvexa");
    QApplication::setApplicationVersion(CORVEXA_VERSION_SHORT);

    QMainWindow window;
    window.setWindowTitle("Corvexa");
    window.resize(560, 800);
    window.show();
    return app.exec();
}
