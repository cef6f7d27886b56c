#include "BuildInfo.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/LanguageOverride.h"
#include "app/windows/AppShell.h"
#include "app/windows/FirstFrame.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowFrameSaver.h"
#include "app/windows/RecentsWindow.h"
#include "app/windows/SettingsWindow.h"
#include "app/windows/SettingsWriteAlert.h"
#include "app/windows/SingleInstance.h"
#include "app/windows/WindowScreenshots.h"
#include "core/location/CurrentLocationFinder.h"
#include "core/places/SharedGazetteer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "ui/AppearanceSetting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

struct ScreenshotRequest {
    QString file;
    QSize size{560, 800};
};

// Writes a picture of the window once its layout has settled, then ends the run.
void takeScreenshotWhenSettled(MainWindow& window, const ScreenshotRequest& request) {
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    auto settledPasses = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, request, poll, settledPasses] {
        // A few quiet passes after settling let fonts and the picker finish their own layout.
        if (!window.hasSettled() || ++*settledPasses < 4)
            return;
        poll->stop();
        const bool saved = window.grab().save(request.file, "PNG");
        if (!saved)
            std::fprintf(stderr, "corvexa: cannot write %s\n", qPrintable(request.file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
    poll->start();
}

// Pictures the settings window once it has laid itself out.
void takeSettingsScreenshot(AppShell& shell, const QString& file) {
    shell.openSettings();
    WindowScreenshots::saveWhenLaidOut(SettingsWindow::current(), file);
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    // The place list is read after the window's first frame, which shows the zone stored with
    // the place (see below for a place stored without one).
    SharedGazetteer::hold();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tamberlyn"));
    QApplication::setApplicationName(QStringLiteral("Corvexa"));
    QApplication::setApplicationVersion(QStringLiteral(CORVEXA_VERSION_SHORT));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tamberlyn.Corvexa"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Corvexa: local circumstances and countdowns for solar eclipses."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Write a PNG of the main window to FILE and exit."), QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size for --screenshot, as WIDTHxHEIGHT."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("With --screenshot: interface language, en or es."), QStringLiteral("CODE"));
    const QCommandLineOption appearance(QStringLiteral("appearance"),
                                        QStringLiteral("With --screenshot: light or dark."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption timing(QStringLiteral("report-startup"),
                                    QStringLiteral("Print the time to the first painted window."));
    const QCommandLineOption eclipse(
        QStringLiteral("eclipse"),
        QStringLiteral("With --screenshot: the eclipse to show, by its id."), QStringLiteral("ID"));
    const QCommandLineOption place(
        QStringLiteral("place"),
        QStringLiteral("With --screenshot: the place, as NAME;LAT;LON;ELEVATION."),
        QStringLiteral("PLACE"));
    parser.addOptions({screenshot, size, language, appearance, eclipse, place, timing});
    const QCommandLineOption screenshotWindow(
        QStringLiteral("screenshot-window"),
        QStringLiteral("With --screenshot: the window to picture, main (default), recents, "
                       "settings, field or field-night (the field display in either palette)."),
        QStringLiteral("NAME"));
    const QCommandLineOption rehearse(
        QStringLiteral("rehearse"),
        QStringLiteral("Start in a rehearsal of the selected eclipse, second contact (the maximum "
                       "where it is partial) MINUTES from now; negative: that long after it."),
        QStringLiteral("MINUTES"));
    const QCommandLineOption recent(
        QStringLiteral("recent"),
        QStringLiteral("With --screenshot: a remembered place, as NAME;LAT;LON;ELEVATION "
                       "(repeatable, most recent first)."),
        QStringLiteral("PLACE"));
    const QCommandLineOption fieldDisplay(
        QStringLiteral("field-display"),
        QStringLiteral("Start in the field display (View ▸ Field Display)."));
    parser.addOptions({screenshotWindow, recent, rehearse, fieldDisplay});
    parser.process(app);
    // Values the options do not take are refused, as corvexa-cli refuses them.
    const QString languageCode = parser.value(language);
    if (parser.isSet(language) && languageCode != QLatin1String("es") &&
        languageCode != QLatin1String("en")) {
        std::fprintf(stderr, "corvexa: --language takes en or es\n");
        return 2;
    }
    const QString appearanceName = parser.value(appearance);
    if (parser.isSet(appearance) &&
        Appearance::rawText(Appearance::fromRawText(appearanceName)) != appearanceName) {
        std::fprintf(stderr, "corvexa: --appearance takes system, light or dark\n");
        return 2;
    }

    bool leadIsNumber = false;
    const double leadMinutes = parser.value(rehearse).toDouble(&leadIsNumber);
    if (parser.isSet(rehearse) && (!leadIsNumber || !std::isfinite(leadMinutes))) {
        std::fprintf(stderr, "corvexa: --rehearse takes a number of minutes\n");
        return 2;
    }

    std::optional<ScreenshotRequest> request;
    // A screenshot shows a fresh installation (default place, upcoming eclipse) and leaves the
    // user's own settings alone.
    MemorySettingsStore screenshotSettings;
    if (parser.isSet(screenshot)) {
        request = ScreenshotRequest{parser.value(screenshot)};
        if (parser.isSet(size)) {
            const auto match = QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"))
                                   .match(parser.value(size));
            if (!match.hasMatch()) {
                std::fprintf(stderr, "corvexa: --size takes WIDTHxHEIGHT, for example 900x700\n");
                return 2;
            }
            request->size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        }
        const QString code = parser.value(language);
        if (code == QLatin1String("es"))
            LanguageOverride(LanguageOverride::spanish).write(screenshotSettings);
        else if (code == QLatin1String("en"))
            LanguageOverride(LanguageOverride::english).write(screenshotSettings);
        if (parser.isSet(eclipse))
            screenshotSettings.setString(EclipseCatalog::selectedEclipseIDKey,
                                         parser.value(eclipse));
        if (parser.isSet(place)) {
            const auto location = WindowScreenshots::parsePlace(parser.value(place));
            const std::optional<QByteArray> json = location ? location->toJson() : std::nullopt;
            if (!json) {
                std::fprintf(stderr, "corvexa: --place takes NAME;LAT;LON;ELEVATION\n");
                return 2;
            }
            screenshotSettings.setData(LocationStore::manualLocationKey, *json);
        }
        if (parser.isSet(appearance))
            screenshotSettings.setString(Appearance::storageKey, parser.value(appearance));
        QList<ManualLocation> recents;
        for (const QString& text : parser.values(recent)) {
            const auto location = WindowScreenshots::parsePlace(text);
            if (!location) {
                std::fprintf(stderr, "corvexa: --recent takes NAME;LAT;LON;ELEVATION\n");
                return 2;
            }
            recents << *location;
        }
        if (const auto json = ManualLocation::listToJson(recents); json && !recents.isEmpty())
            screenshotSettings.setData(LocationStore::recentLocationsKey, *json);
        if (!QStringList{QString(), QStringLiteral("main"), QStringLiteral("recents"),
                         QStringLiteral("settings"), QStringLiteral("field"),
                         QStringLiteral("field-night")}
                 .contains(parser.value(screenshotWindow))) {
            std::fprintf(stderr, "corvexa: --screenshot-window takes main, recents, settings, "
                                 "field or field-night\n");
            return 2;
        }
        SettingsStore::setStandard(&screenshotSettings);
    }
    SettingsStore& settings = SettingsStore::standard();
    if (const QString problem = settings.fileProblem(); !problem.isEmpty())
        QTextStream(stdout) << "UserSettingsStore: " << problem << Qt::endl;
    // A place stored without its zone needs the place list before the first frame (below): its
    // reading starts now, beside the rest of the start.
    if (const auto stored = settings.data(LocationStore::manualLocationKey);
        !stored || !ManualLocation::timeZoneIdFromJson(*stored))
        SharedGazetteer::release();

    // A second start on the same display and settings brings the running window to the front
    // instead of opening another that writes the same settings. Screenshots run on their own.
    std::unique_ptr<SingleInstance> instance;
    if (!request) {
        const auto* user = dynamic_cast<UserSettingsStore*>(&settings);
        const QString display = QGuiApplication::platformName() + QLatin1Char(':') +
                                qEnvironmentVariable("WAYLAND_DISPLAY") + QLatin1Char(':') +
                                qEnvironmentVariable("DISPLAY");
        instance = std::make_unique<SingleInstance>(
            SingleInstance::defaultDirectory(),
            SingleInstance::defaultName(display, user ? user->filePath() : QString()));
        if (instance->start() == SingleInstance::Role::handedOver)
            return 0;
    }

    AppearanceController& appearanceController = AppearanceController::shared();
    appearanceController.apply();

    CorvexaViewModel::Environment environment;
    // A picture is taken in silence, whatever the machine's sound.
    if (request)
        environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    CorvexaViewModel viewModel(std::move(environment));
    // A place stored without its zone (by an earlier version, or a default brought back from the
    // recents) waits for the place list, so that the first frame shows its own zone all the same.
    if (!viewModel.locationStore().isTimeZoneKnown()) {
        SharedGazetteer::wait();
        viewModel.locationStore().refreshTimeZone();
    }
    MainWindow window({viewModel, appearanceController, settings, nullptr,
                       [&viewModel] { RecentsWindow::open(viewModel); }, nullptr, !request});
    SettingsWriteAlert settingsWriteAlert(&window, settings);
    AppShell shell(viewModel, appearanceController, settings);
    shell.attachMainWindow(&window, {.showsSplash = !request});
    const QString pictured = parser.value(screenshotWindow);
    if (parser.isSet(rehearse))
        viewModel.rehearseThisEclipse(Seconds(leadMinutes * 60));
    if (request && pictured == QLatin1String("recents")) {
        WindowScreenshots::takeRecentsScreenshot(
            viewModel, request->file, parser.isSet(size) ? request->size : QSize(420, 320));
        return app.exec();
    }
    if (request && pictured == QLatin1String("settings")) {
        takeSettingsScreenshot(shell, request->file);
    } else if (request && pictured.startsWith(QLatin1String("field"))) {
        settings.setBoolean(SettingsKeys::fieldDisplayNight,
                            pictured.endsWith(QLatin1String("night")));
        WindowScreenshots::takeFieldScreenshot(window, request->file, request->size);
        return app.exec();
    } else if (request) {
        window.resize(request->size);
        takeScreenshotWhenSettled(window, *request);
    } else {
        auto* saver = new MainWindowFrameSaver(&window, settings);
        saver->restoreThenTrack();
        QTimer::singleShot(0, &window, [&window] { window.runLaunchLocationTask(); });
        QObject::connect(instance.get(), &SingleInstance::activationRequested, &window,
                         [&window] { window.bringToFront(); });
    }
    window.show();
    if (parser.isSet(fieldDisplay) && !request)
        window.openFieldDisplay();
    const bool reportsStartup = parser.isSet(timing);
    FirstFrame::whenPainted(&window, [&started, reportsStartup] {
        if (reportsStartup) {
            // Processor time too: on a busy machine the wall-clock figure mostly measures the
            // others.
            std::printf("Corvexa: first window painted after %lld ms (%lld ms of processor time)\n",
                        static_cast<long long>(started.elapsed()),
                        static_cast<long long>(std::clock() * 1000 / CLOCKS_PER_SEC));
            std::fflush(stdout);
        }
        SharedGazetteer::release();
    });
    return app.exec();
}
