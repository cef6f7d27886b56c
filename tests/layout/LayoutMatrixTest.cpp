// Every window in the states a person meets it in, in English and Spanish, light and dark: no
// clipped text, no overlapping siblings, no text under 4.5:1, every window named. Each window is
// opened once and then switched live (English light, Spanish light, Spanish dark, English dark),
// as a person switches, so a window that keeps a stale text or colour shows it too. Pictures of
// the whole matrix go to $CORVEXA_LAYOUT_SCREENSHOTS (CTest: <build>/layout-screenshots), with an
// index.html that shows them all at once.
//
// To add a window: add an entry to `entries()` that opens it (in the state to check) and returns
// it; the scene gives it the view model, the shell and a main window to be opened from.
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/location/LocationStore.h"
#include "app/maps/MapImageCache.h"
#include "app/sequence/run/CameraRig.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/timing/FakeClock.h"
#include "app/windows/AppShell.h"
#include "app/windows/ClockPanel.h"
#include "app/windows/ClockStatusLine.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/FieldDisplay.h"
#include "app/windows/LocationEntryDialog.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/MapWindowContent.h"
#include "app/windows/RecentsWindow.h"
#include "app/windows/SequenceWindow.h"
#include "app/windows/SettingsWindow.h"
#include "core/location/CurrentLocationFinder.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/TestHttpServer.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/AboutPanel.h"
#include "ui/AppearanceSetting.h"
#include "ui/ToolbarHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 2027-08-02 07:00 UTC, an hour and a half before first contact at Luxor.
const Instant morningOfTheEclipse = instantFromSecondsSince1970(1817190000);
// The fields are name, latitude, longitude and elevation in metres. It is the place of each scene
// whose entry names no other, and the current place of the full recents list.
const ManualLocation luxor{"Luxor, Egypt", 25.6872, 32.6396, 89};

// A place search that never answers: the dialog stays in its searching state.
class SilentPlaceLookup final : public PlaceLookup::Service {
  public:
    // The completion is dropped without being called, so a search that waits for it never leaves
    // its waiting state.
    void coordinate(const QString&, const QObject*, PlaceLookup::SearchCompletion) override {}
    void place(GeoCoordinate, const QObject*, PlaceLookup::PlaceCompletion) override {}
    std::optional<PlaceLookup::Place> placeAtOnce(GeoCoordinate) override { return {}; }
};

// An entry that leaves its options out gets these defaults: Luxor, and the catalogue's own map
// addresses.
struct SceneOptions {
    ManualLocation place = luxor;
    // The eclipse's map addresses point at this server's paths instead of the web.
    bool mapsOnLoopback = false;
};

// What every window is opened from: the view model over throw-away settings and a fixed clock,
// the shell and the main window, as the application has them.
struct Scene {
    // The order of these members matters, because they are destroyed in reverse. The settings,
    // clock and server are handed out by pointer, reference or address and must outlast the view
    // model, the appearance controller and the windows declared after them.
    WindowTestEnvironment environment;
    FakeClock clock{morningOfTheEclipse};
    TestHttpServer server;
    std::unique_ptr<CorvexaViewModel> viewModel;
    AppearanceController appearance{environment.settings};
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<AppShell> shell;

    // Builds from the inside out: stored settings first, then the view model that is given them,
    // then the main window, then the shell that holds on to the main window. The stored values
    // have to be in place before the view model is constructed if it is to start with them.
    explicit Scene(const SceneOptions& options) {
        // The result of toJson is dereferenced directly, so the place in the options must be one
        // that it can convert.
        environment.settings.setData(LocationStore::manualLocationKey, *options.place.toJson());
        environment.settings.setString(QStringLiteral("selectedEclipseID"),
                                       QStringLiteral("SE2027Aug02T"));
        environment.settings.setBoolean(CorvexaViewModel::spokenWarningsEnabledKey, false);
        // Cairo's time zone fits both places the entries use, Luxor and Cairo. Answering at once
        // means that no window has to wait for the zone.
        environment.places.nextPlace = PlaceLookup::Place{"Luxor", QTimeZone("Africa/Cairo")};
        environment.places.answersAtOnce = true;
        // Together with the English override below, this makes the scene start in the first
        // variant, English and light, so the first pass checks a window as it opened.
        appearance.setSetting(AppearanceSetting::light);
        CorvexaViewModel::Environment env;
        env.settings = &environment.settings;
        env.clock = &clock;
        // Without this option the catalogue in the environment is left as it is by default.
        if (options.mapsOnLoopback)
            env.catalogFile = catalogWithMapsAt(TestHttpServer::refusedUrl("/map.gif"));
        viewModel = std::make_unique<CorvexaViewModel>(std::move(env));
        viewModel->setLanguageOverride(LanguageOverride::english);
        // The window receives references to the scene's members, and its recents callback captures
        // the scene itself, so a Scene has to stay at one address for its whole life.
        main = std::make_unique<MainWindow>(
            MainWindow::Dependencies{*viewModel, appearance, environment.settings, nullptr,
                                     [this] { RecentsWindow::open(*viewModel); }});
        shell = std::make_unique<AppShell>(*viewModel, appearance, environment.settings);
        // The shell gets a plain pointer while the scene keeps ownership, which is why the
        // destructor lets go of the shell before the main window. The splash is switched off so
        // that it is not among the windows on screen.
        shell->attachMainWindow(main.get(), {.showsSplash = false});
    }

    // Takes everything down while the view model still exists, since the windows refer to it.
    // Closing the other top-level windows also keeps them from showing up in the next entry's
    // scene.
    ~Scene() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != main.get() && window->isVisible())
                window->close();
        }
        // Qt holds deferred deletions back until control returns to an event loop, which does not
        // happen here, so they are sent by hand. The second call, after the resets, does the same
        // for deletions posted while the shell and main window went away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell.reset();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads the built-in catalogue and puts the same address in both map fields of every eclipse,
    // so it makes no difference which eclipse or map is chosen. If the catalogue did not load,
    // std::get throws and the test fails there.
    static EclipseCatalogFile::LoadResult catalogWithMapsAt(const QUrl& address) {
        auto entries = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
        for (EclipseElements& entry : entries) {
            entry.orthographicMapURL = address.toString().toStdString();
            entry.animatedMapURL = address.toString().toStdString();
        }
        return entries;
    }

    // The size is set before the window is shown, so its first layout is already made at that
    // size. The result is the main window once it has settled.
    QWidget* showMain(const QSize& size) {
        main->resize(size);
        main->show();
        return settledMain();
    }

    // Waits for the window to be on screen and then up to 3 seconds for it to report that it has
    // settled. A timeout records a failure but does not stop the test; the window is returned
    // either way.
    QWidget* settledMain() {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->hasSettled(); }, 3000));
        return main.get();
    }

    // Finds a button by the text it shows in the current interface language, so the key is
    // translated before the comparison. The first match wins. With no match it records a failure
    // and returns null, so callers test the pointer before they click.
    QPushButton* mainButton(const char* key) {
        const QString text = localized(QString::fromUtf8(key), viewModel->interfaceLocale());
        for (QPushButton* button : main->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        ADD_FAILURE() << "no button " << key;
        return nullptr;
    }

    // Opens the dialog the way a person does, from the main window, and then finds it among that
    // window's children. This relies on editLocation returning while the dialog is still open. The
    // result is null, with a failure recorded, if there is none.
    LocationEntryDialog* openLocationDialog() {
        showMain({560, 800});
        main->editLocation();
        auto* dialog = main->findChild<LocationEntryDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // The kind and date are fixed, so the address alone decides which state the window reaches:
    // loading, failed or showing an image. Both must match those in cachedMapAddress, or the
    // prepared file would not be found.
    MapImageWindow* openMap(const QString& address) {
        MapImageWindow* window =
            MapImageWindow::open({MapKind::orthographic, "2027-08-02", address}, *viewModel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
};

// The opener runs once per test on a fresh scene, and the widget it returns is the one that is
// checked through all variants. Returning null fails the test.
struct Entry {
    QString name;
    std::function<QWidget*(Scene&)> open;
    SceneOptions options = {};
};

// GoogleTest finds this function by its name and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name.toStdString();
}

// The match is on the exact full geometry, not on the area left free by panels. Returns null when
// no screen has that size.
QScreen* screenOfSize(const QSize& size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == size)
            return screen;
    }
    return nullptr;
}

// A window is maximized on the screen it is on, so it is first moved 20 pixels inside the wanted
// screen's free area. If that screen is missing, a failure is recorded and the window is maximized
// where it stands.
QWidget* maximizedOn(Scene& scene, const QSize& screenSize) {
    QScreen* screen = screenOfSize(screenSize);
    EXPECT_NE(screen, nullptr) << "tests/layout/screens.json has no such screen";
    if (screen)
        scene.main->move(screen->availableGeometry().topLeft() + QPoint(20, 20));
    scene.main->showMaximized();
    return scene.settledMain();
}

// A map image with something of a map's look, drawn here so that nothing is downloaded.
QString cachedMapAddress() {
    // The picture is written to the file where the cache keeps this address, so opening the map
    // finds it there.
    const QString address = QStringLiteral("https://maps.example/layout-matrix.png");
    const QString file =
        MapImageCache::fileURL({MapKind::orthographic, "2027-08-02", QUrl(address)}).toLocalFile();
    // QImage::save does not create folders, so the cache folder has to exist first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A new QImage has undefined pixels; the gradient below fills the whole rectangle, so none of
    // them remain.
    QImage image(645, 835, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x1c, 0x3f, 0x6e));
    sky.setColorAt(1, QColor(0x6f, 0x9c, 0xc8));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x8a, 0xa6, 0x5b));
    // The margins leave 645 - 80 = 565 by 835 - 280 = 555 pixels, which is nearly a circle in the
    // middle of the upright picture.
    painter.drawEllipse(image.rect().adjusted(40, 140, -40, -140));
    // Painting has to end before the image is saved, so that everything drawn is in it.
    painter.end();
    image.save(file, "PNG");
    return address;
}

// A full list (25, the most kept), the last added first: eclipse sites with two very long names
// above a run of plainer ones.
QList<ManualLocation> manyPlaces() {
    QList<ManualLocation> places;
    // Latitude, longitude and elevation all change at each step, so no two campsites are the same
    // place. Campsite 1 lies at 20.0, 10.0 and 100 m, and Campsite 20 at 33.3, 27.1 and 119 m. The
    // five places below bring the list to 25.
    for (int i = 0; i < 20; ++i)
        places << ManualLocation{QStringLiteral("Campsite %1").arg(i + 1), 20.0 + i * 0.7,
                                 10.0 + i * 0.9, 100.0 + i};
    places << ManualLocation{"Aswan, Egypt", 24.0889, 32.8998, 194}
           << ManualLocation{"Jeddah, Saudi Arabia", 21.4858, 39.1925, 12}
           << ManualLocation{"Benghazi, Libya", 32.1167, 20.0667, 8}
           << ManualLocation{"Tarifa (Cádiz), España — playa de Los Lances, junto a la "
                             "desembocadura del río "
                             "Jara",
                             36.0130, -5.6060, 3}
           << ManualLocation{"Observatorio Astronómico Nacional de San Pedro Mártir, Ensenada, "
                             "Baja California",
                             31.0440, -115.4633, 2830};
    return places;
}

// The list is built on the first call and kept. Each name becomes both a test name and the start
// of its picture file names, so it must be unique and hold only letters, digits and hyphens.
const QList<Entry>& entries() {
    static const QList<Entry> list{
        {"main-narrow",
         [](Scene& s) {
             return s.showMain({560, 800});
         }},
        {"main-wide",
         [](Scene& s) {
             return s.showMain({1000, 800});
         }},
        // Qt keeps the window at its minimum whatever smaller size is asked for.
        {"main-smallest",
         [](Scene& s) {
             return s.showMain({1, 1});
         }},
        {"main-maximized-1366",
         [](Scene& s) {
             return maximizedOn(s, {1366, 768});
         }},
        {"main-maximized-1920",
         [](Scene& s) {
             return maximizedOn(s, {1920, 1080});
         }},
        {"main-map-error",
         [](Scene& s) {
             QWidget* window = s.showMain({560, 800});
             // Counts the labels on view instead of looking for a certain text, so the check does
             // not depend on how the error is worded.
             const auto shownLabels = [&] {
                 int shown = 0;
                 for (QLabel* label : s.main->findChildren<QLabel*>())
                     shown += label->isVisible();
                 return shown;
             };
             // The count has to be taken before the click, because the error is recognised by one
             // more label being visible than before.
             const int before = shownLabels();
             // The map's address refuses at once: its error line appears under the buttons.
             if (QPushButton* button = s.mainButton("Orthographic Map"))
                 button->click();
             EXPECT_TRUE(QTest::qWaitFor([&] { return shownLabels() > before; }, 5000));
             // The new line changes the layout, so the window is given time to settle again.
             s.settledMain();
             return window;
         },
         {luxor, true}},
        // Cairo sees a partial eclipse, the path of totality passing to its south.
        {"main-nearest-totality",
         [](Scene& s) {
             return s.showMain({560, 800});
         },
         {{"Cairo, Egypt", 30.0444, 31.2357, 23}}},
        {"main-rehearsal",
         [](Scene& s) {
             // The rehearsal starts before the window is shown, so the window opens with it
             // already under way.
             s.viewModel->rehearseThisEclipse();
             return s.showMain({560, 800});
         }},
        // The day itself: full screen on a laptop's screen, in the day and the night palette.
        {"field-display",
         [](Scene& s) -> QWidget* {
             s.viewModel->rehearseThisEclipse();
             s.showMain({560, 800});
             return s.main->openFieldDisplay();
         }},
        {"field-display-night",
         [](Scene& s) -> QWidget* {
             s.viewModel->rehearseThisEclipse();
             s.showMain({560, 800});
             FieldDisplay* field = s.main->openFieldDisplay();
             // The night palette is set on the display itself. The light and dark variants are
             // still applied on top, so all four are checked with it.
             field->setNight(true);
             return field;
         }},
        {"clock-panel",
         [](Scene& s) -> QWidget* {
             s.showMain({560, 800});
             auto* line = s.main->findChild<ClockStatusLine*>();
             EXPECT_NE(line, nullptr);
             // A missing status line yields null, which ends the test at its first assertion
             // instead of crashing here.
             return line ? line->openPanel() : nullptr;
         }},
        {"preferences",
         [](Scene& s) -> QWidget* {
             // One callback returns a fixed number and the other does nothing, so neither touches
             // the disk and the window gets the same input on every run.
             return SettingsWindow::open(*s.viewModel, {[] { return qint64(2345000); }, [] {}});
         }},
        {"preferences-delete-question",
         [](Scene& s) -> QWidget* {
             SettingsWindow* settings =
                 SettingsWindow::open(*s.viewModel, {[] { return qint64(2345000); }, [] {}});
             EXPECT_TRUE(QTest::qWaitForWindowExposed(settings));
             settings->purgeButton()->click();
             // The question is what gets checked, not the window behind it. This works only
             // because the click returns while the question is still open.
             return settings->purgeConfirmation();
         }},
        {"recents-empty", [](Scene& s) -> QWidget* { return RecentsWindow::open(*s.viewModel); }},
        {"recents-full",
         [](Scene& s) -> QWidget* {
             LocationStore& store = s.viewModel->locationStore();
             for (const ManualLocation& place : manyPlaces())
                 store.addRecent(place);
             // Copied by value, because the list it comes from is a temporary that is gone after
             // this statement. As the last place added, it heads the list, so the default mark
             // falls on the longest name.
             const ManualLocation observatory = manyPlaces().last();
             store.makeRecentDefault(observatory.latitude, observatory.longitude,
                                     observatory.elevationMeters);
             // Luxor is set last, so it is the current place whatever the calls before it did.
             store.setLocation(luxor);
             return RecentsWindow::open(*s.viewModel);
         }},
        {"recents-clear-question",
         [](Scene& s) -> QWidget* {
             // The list is filled first so that there is something to clear. The request must
             // return with its question still open, since the question is the window that is
             // checked.
             for (const ManualLocation& place : manyPlaces())
                 s.viewModel->locationStore().addRecent(place);
             RecentsWindow* recents = RecentsWindow::open(*s.viewModel);
             EXPECT_TRUE(QTest::qWaitForWindowExposed(recents));
             recents->list()->requestClearAll();
             return recents->list()->clearConfirmation();
         }},
        {"about",
         [](Scene& s) {
             s.shell->showAbout();
             return AboutPanel::window();
         }},
        {"toolbar-help",
         [](Scene& s) -> QWidget* {
             s.shell->openToolbarHelp();
             return s.shell->toolbarHelpWindow();
         }},
        {"location-dialog", [](Scene& s) -> QWidget* { return s.openLocationDialog(); }},
        {"location-dialog-searching",
         [](Scene& s) -> QWidget* {
             // It is static because setShared is given its address, which has to stay valid after
             // this function returns.
             static SilentPlaceLookup silent;
             LocationEntryDialog* dialog = s.openLocationDialog();
             // The silent service is installed only after the dialog is open, so opening it still
             // uses the scene's own place service and just the search goes unanswered.
             PlaceLookup::setShared(&silent);
             dialog->searchField()->setText("Luxor");
             dialog->search();
             EXPECT_TRUE(dialog->isSearching());
             return dialog;
         }},
        {"location-dialog-error",
         [](Scene& s) -> QWidget* {
             LocationEntryDialog* dialog = s.openLocationDialog();
             // Latitude ends at 90 degrees, so 95 is refused. Saving then leaves an error message
             // and the dialog stays open to show it.
             dialog->latitudeField()->setText("95");
             dialog->save();
             EXPECT_FALSE(dialog->validationError().isEmpty());
             return dialog;
         }},
        {"path-window",
         [](Scene& s) -> QWidget* {
             s.showMain({560, 800});
             if (QPushButton* button = s.mainButton("pathWindow.button"))
                 button->click();
             auto* window = s.main->findChild<EclipsePathWindow*>();
             EXPECT_NE(window, nullptr);
             if (window) {
                 EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
             }
             return window;
         }},
        {"map-loading",
         [](Scene& s) -> QWidget* {
             TestHttpServer::Route slow;
             // Five minutes is far longer than the four variants take, so the map is still loading
             // when the last picture is taken.
             slow.delay = std::chrono::minutes(5);
             s.server.setRoute("/slow.gif", slow);
             MapImageWindow* window = s.openMap(s.server.url("/slow.gif").toString());
             EXPECT_EQ(window->content()->state(), MapWindowContent::State::loading);
             return window;
         }},
        {"map-error",
         [](Scene& s) -> QWidget* {
             MapImageWindow* window =
                 s.openMap(TestHttpServer::refusedUrl("/failed.gif").toString());
             // The refusal arrives through the event loop, so the failed state has to be waited
             // for before the first check.
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return window->content()->state() == MapWindowContent::State::failed; },
                 5000));
             return window;
         }},
        {"map-image", [](Scene& s) -> QWidget* { return s.openMap(cachedMapAddress()); }},
        // The totality example of docs/sequences laid on the scene's eclipse and place.
        {"camera-sequence",
         [](Scene& s) -> QWidget* {
             // No owner is given here; the scene's destructor closes the window along with the
             // other top-level ones.
             auto* window = new SequenceWindow(*s.viewModel, s.environment.settings,
                                               std::make_unique<CameraRig>());
             // CORVEXA_SOURCE_DIR must name the checkout for the example to be found. Loading
             // comes before showing, so the first picture already has the sequence in it.
             window->load(QDir(qEnvironmentVariable("CORVEXA_SOURCE_DIR"))
                              .filePath("docs/sequences/totality-brackets.txt"));
             window->show();
             return window;
         }},
    };
    return list;
}

// The override and the appearance are what gets applied; the language code only goes into picture
// names and must match the keys of docsPictures. Successive variants differ in one of the two
// settings, so a stale text or colour can be traced to the switch just made.
struct Variant {
    const char* language;
    LanguageOverride::Value override;
    AppearanceSetting appearance;
};

// The order a person switches in, so that every combination is also reached live.
const Variant variants[] = {
    {"en", LanguageOverride::english, AppearanceSetting::light},
    {"es", LanguageOverride::spanish, AppearanceSetting::light},
    {"es", LanguageOverride::spanish, AppearanceSetting::dark},
    {"en", LanguageOverride::english, AppearanceSetting::dark},
};

// Empty when the variable is not set, which turns off both the pictures and the index; the checks
// run all the same.
QString screenshotFolder() {
    return qEnvironmentVariable("CORVEXA_LAYOUT_SCREENSHOTS");
}

// The few pictures docs/ keeps (and the README shows), by their matrix names. With
// CORVEXA_DOCS_SCREENSHOTS=<checkout>/docs the run writes them there as well.
const QHash<QString, QString> docsPictures{
    {"preferences-en-light", "screenshot-settings-en.png"},
    {"preferences-es-light", "screenshot-settings-es.png"},
    {"recents-full-en-light", "screenshot-recents-en-light.png"},
    {"recents-full-es-light", "screenshot-recents-es-light.png"},
    {"recents-full-en-dark", "screenshot-recents-en-dark.png"},
};

// The pictures taken, in matrix order, for the index page.
struct Shot {
    // A bare file name, relative to the folder that also holds the index, so the links keep
    // working if the folder is moved.
    QString file;
    QString caption;
    int findings;
};
// The list lives for the whole process, across all tests, so the index shows the pictures of this
// run only.
QList<Shot>& shots() {
    static QList<Shot> list;
    return list;
}

// Replaces any earlier index. With no folder or no pictures it writes nothing, and a file that
// cannot be opened does not fail the run.
void writeIndex() {
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || shots().isEmpty())
        return;
    QFile file(QDir(folder).filePath("index.html"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString html = QStringLiteral(
        "<!doctype html><meta charset=utf-8><title>Corvexa windows</title>"
        "<style>body{font:13px sans-serif;background:#777}figure{display:inline-block;"
        "vertical-align:top;margin:6px;background:#fff;padding:4px}img{max-width:480px;"
        "max-height:480px}figcaption.bad{color:#a00;font-weight:bold}</style>\n");
    // All three values go into one arg call, so a percent sign inside one value is not taken for a
    // placeholder. A shot with findings gets the class that turns its caption bold and red.
    for (const Shot& shot : shots())
        html += QStringLiteral("<figure><a href=\"%1\"><img src=\"%1\"></a><figcaption%2>%3"
                               "</figcaption></figure>\n")
                    .arg(shot.file, shot.findings ? QStringLiteral(" class=bad") : QString(),
                         shot.caption.toHtmlEscaped());
    file.write(html.toUtf8());
}

// GoogleTest calls TearDown of a global environment once, after the last test, when all the shots
// are in.
class IndexWriter : public ::testing::Environment {
  public:
    void TearDown() override { writeIndex(); }
};
// The variable exists so that the registration runs before main. GoogleTest takes ownership of the
// object and deletes it, so nothing here may.
const auto* const indexWriter = ::testing::AddGlobalTestEnvironment(new IndexWriter);

class LayoutMatrix : public ::testing::TestWithParam<Entry> {};

} // namespace

// Opens one window and takes it through the four variants. Findings are collected and reported
// together at the end, so a fault in one variant does not hide those in the next.
TEST_P(LayoutMatrix, NoClippedTextNoOverlapEnoughContrastInEnglishAndSpanishLightAndDark) {
    const Entry& entry = GetParam();
    Scene scene(entry.options);
    // QPointer turns null when the window is destroyed, which lets the loop notice a window that
    // went away during a switch.
    QPointer<QWidget> window = entry.open(scene);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QStringList report;
    for (const Variant& variant : variants) {
        scene.viewModel->setLanguageOverride(variant.override);
        scene.appearance.setSetting(variant.appearance);
        // Only the main window can say when it has settled. For the others the short wait below
        // runs the event loop so that pending layout and repainting get done.
        if (window == scene.main.get())
            scene.settledMain();
        QTest::qWait(30);
        ASSERT_NE(window, nullptr) << "the window closed itself";
        QImage picture;
        const QList<LayoutFinding> findings = LayoutCheck::check(window, &picture);
        // Gives names such as preferences-es-dark, used for the report, the picture file and the
        // lookup in docsPictures.
        const QString tag =
            QStringLiteral("%1-%2-%3")
                .arg(entry.name, QString::fromLatin1(variant.language),
                     variant.appearance == AppearanceSetting::dark ? QStringLiteral("dark")
                                                                   : QStringLiteral("light"));
        for (const LayoutFinding& finding : findings)
            report << tag + QStringLiteral(": ") + describe(finding);
        if (const QString docs = qEnvironmentVariable("CORVEXA_DOCS_SCREENSHOTS");
            !docs.isEmpty() && docsPictures.contains(tag))
            picture.save(QDir(docs).filePath(docsPictures.value(tag)), "PNG");
        if (const QString folder = screenshotFolder(); !folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString file = tag + QStringLiteral(".png");
            picture.save(QDir(folder).filePath(file), "PNG");
            // The caption reads, for instance, main-narrow-en-light (560×800): 2 findings, and
            // ends after the size when nothing was found.
            shots() << Shot{file,
                            QStringLiteral("%1 (%2×%3)%4")
                                .arg(tag)
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(findings.isEmpty()
                                         ? QString()
                                         : QStringLiteral(": %1 findings").arg(findings.size())),
                            int(findings.size())};
        }
    }
    EXPECT_TRUE(report.isEmpty()) << report.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutMatrix, ::testing::ValuesIn(entries()),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so main-narrow becomes main_narrow. A copy is changed, and
                             // the picture files keep their hyphens.
                             QString name = info.param.name;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
