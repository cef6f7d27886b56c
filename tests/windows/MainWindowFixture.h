/*
 * Builds a complete main window for a test and gives the test control of time and speech. The
 * constructor writes the chosen options into the settings, then creates the view model on the fake
 * clock and the recording synthesizer, then the window on the view model. A test next calls
 * showAt, which ends in settle, and from there acts on the window or moves time with advance. The
 * members depend on each other in declaration order and are destroyed in reverse, so the window
 * goes before the objects it was given.
 */
#pragma once

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/FakeClock.h"
#include "app/windows/MainWindow.h"
#include "core/location/CurrentLocationFinder.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/AppearanceSetting.h"
#include "ui/Mnemonics.h"

#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

// A main window over its own settings, a fake clock and a recording synthesizer, as the
// application would build it.
struct MainWindowFixture {
    WindowTestEnvironment environment;
    FakeClock clock{windowTestStart};
    // Not owned: the synthesizer is moved into the view model's environment, so don't delete this
    // pointer or use it once viewModel is gone.
    RecordingSpeechSynthesizer* speech = nullptr;
    std::unique_ptr<CorvexaViewModel> viewModel;
    AppearanceController appearance{environment.settings};
    std::unique_ptr<MainWindow> window;

    // The inhibitor is a unique_ptr, so Options can be moved but not copied; a named one has to be
    // passed with std::move.
    struct Options {
        std::optional<ManualLocation> place;
        std::optional<QString> eclipse;
        std::optional<QString> language; // "English" or "Español"
        std::optional<SpeechFailure> speechFailure;
        std::unique_ptr<SleepInhibitor> inhibitor;
        std::optional<EclipseCatalogFile::LoadResult> catalog;
        std::optional<QString> positionSource; // the device position's source, if not the fixed one
    };

    // The braces fill Options by position, so a field added to or moved within Options has to be
    // matched here.
    explicit MainWindowFixture(std::optional<ManualLocation> place = std::nullopt,
                               std::optional<QString> eclipse = std::nullopt)
        : MainWindowFixture(Options{place, eclipse, {}, {}, nullptr, {}, {}}) {}

    // All settings are written before the view model is built, so that it starts from them. An
    // option left empty writes nothing and keeps what the environment already holds.
    explicit MainWindowFixture(Options options) {
        if (options.place)
            environment.settings.setData(LocationStore::manualLocationKey,
                                         *options.place->toJson());
        if (options.eclipse)
            environment.settings.setString(EclipseCatalog::selectedEclipseIDKey, *options.eclipse);
        if (options.language)
            environment.settings.setString("languageOverride", *options.language);
        if (options.positionSource)
            environment.settings.setString("positionSource", *options.positionSource);
        auto synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
        synthesizer->failure = options.speechFailure;
        // Taken before the move below, which leaves the local unique_ptr null.
        speech = synthesizer.get();
        CorvexaViewModel::Environment env;
        env.settings = &environment.settings;
        env.clock = &clock;
        env.synthesizer = std::move(synthesizer);
        env.catalogFile = std::move(options.catalog);
        viewModel = std::make_unique<CorvexaViewModel>(std::move(env));
        window =
            std::make_unique<MainWindow>(MainWindow::Dependencies{*viewModel,
                                                                  appearance,
                                                                  environment.settings,
                                                                  nullptr,
                                                                  {},
                                                                  std::move(options.inhibitor)});
    }
    void showAt(int width, int height) {
        window->resize(width, height);
        window->show();
        settle();
    }
    void settle() {
        // One pass of the event loop first, so that pending resize and show events are handled
        // before hasSettled is asked. On a timeout ASSERT_TRUE returns from this helper only; the
        // calling test carries on with a recorded failure.
        QTest::qWait(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->hasSettled(); }, 2000));
        QCoreApplication::processEvents();
    }
    // Moves the fake clock and lets the countdown tick, as the engine's timer would.
    void advance(Seconds by) {
        // The clock moves first, so that the tick sees the new time.
        clock.advance(by);
        viewModel->countdownEngine().tick();
    }
    QStringList menuTitles() const {
        QStringList titles;
        for (QAction* action : window->menuBar()->actions())
            titles << Mnemonics::plain(action->text());
        return titles;
    }
    // A menu item of the window's menu bar by its text, without access keys.
    QAction* menuItem(const QString& text) const {
        for (QAction* menu : window->menuBar()->actions()) {
            // Searches one level deep: an entry without a menu counts as empty and submenus are
            // not entered. The first match wins and a missing text gives null, so callers assert
            // the result before using it.
            for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>()) {
                if (Mnemonics::plain(item->text()) == text)
                    return item;
            }
        }
        return nullptr;
    }
};

inline const ManualLocation luxorPlace{"Luxor", 25.6872, 32.6396, 89};
