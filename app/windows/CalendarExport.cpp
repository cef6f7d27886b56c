#include "app/windows/CalendarExport.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/export/SafeFile.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/EclipseCalendar.h"
#include "app/state/text/Localized.h"
#include "app/timing/Clock.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace CalendarExport {

bool isAvailable(CorvexaViewModel& viewModel) {
    return !viewModel.isSimulated() && viewModel.circumstances().has_value() &&
           viewModel.catalog().selectedEclipse().has_value();
}

QString suggestedFileName(CorvexaViewModel& viewModel) {
    const auto eclipse = viewModel.catalog().selectedEclipse();
    return (eclipse ? QString::fromStdString(eclipse->id) : QStringLiteral("eclipse")) +
           QStringLiteral(".ics");
}

std::optional<QString> write(CorvexaViewModel& viewModel, const QString& path) {
    const QString locale = viewModel.interfaceLocale();
    if (!isAvailable(viewModel))
        return localized(QStringLiteral("There is no eclipse at this location to export."), locale);
    const ManualLocation& location = viewModel.locationStore().location();
    const EclipseCalendar::Place place{location.name.isEmpty() ? location.id() : location.name,
                                       location.latitude, location.longitude};
    // Real times even during a rehearsal: the circumstances are the day's own.
    const QByteArray calendar =
        EclipseCalendar::file(*viewModel.catalog().selectedEclipse(), *viewModel.circumstances(),
                              place, locale, Clock::standard().now());
    if (const std::optional<QString> problem = writeFileSafely(path, calendar))
        return localized(QStringLiteral("calendarExport.failed"), locale)
            .arg(QDir::toNativeSeparators(path), *problem);
    return std::nullopt;
}

void run(QWidget* parent, CorvexaViewModel& viewModel) {
    const QString locale = viewModel.interfaceLocale();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        parent, localized(QStringLiteral("Export to Calendar"), locale),
        QDir(folder).filePath(suggestedFileName(viewModel)),
        localized(QStringLiteral("calendarExport.filter"), locale));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = write(viewModel, path)) {
        QMessageBox box(QMessageBox::Warning,
                        localized(QStringLiteral("Export to Calendar"), locale), *error,
                        QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

} // namespace CalendarExport
