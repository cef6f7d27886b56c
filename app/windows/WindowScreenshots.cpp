#include "app/windows/WindowScreenshots.h"

#include "app/windows/FieldDisplay.h"
#include "app/windows/MainWindow.h"
#include "app/windows/RecentsWindow.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <cmath>
#include <cstdio>

namespace WindowScreenshots {

std::optional<ManualLocation> parsePlace(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 4)
        return std::nullopt;
    bool latOk = false, lonOk = false, elevationOk = false;
    const ManualLocation location{parts[0], parts[1].toDouble(&latOk), parts[2].toDouble(&lonOk),
                                  parts[3].toDouble(&elevationOk)};
    if (!latOk || !lonOk || !elevationOk)
        return std::nullopt;
    // What the application would not read back (latitude 95, say) is refused here.
    const std::optional<QByteArray> json = location.toJson();
    if (!json || !ManualLocation::fromJson(*json))
        return std::nullopt;
    return location;
}

void saveWhenLaidOut(QWidget* window, const QString& file) {
    // A few turns of the event loop let the frame setup and the layouts settle.
    QTimer::singleShot(300, window, [window, file] {
        const bool saved = window->grab().save(file, "PNG");
        if (!saved)
            std::fprintf(stderr, "corvexa: cannot write %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

void takeRecentsScreenshot(CorvexaViewModel& viewModel, const QString& file, const QSize& size) {
    RecentsWindow* window = RecentsWindow::open(viewModel);
    window->resize(size);
    saveWhenLaidOut(window, file);
}

void takeFieldScreenshot(MainWindow& window, const QString& file, const QSize& size) {
    // Not full screen: the picture is of a screen of the given size.
    FieldDisplay* field = window.openFieldDisplay();
    field->showNormal();
    field->resize(size);
    saveWhenLaidOut(field, file);
}

} // namespace WindowScreenshots
