// The main window on the day: the next row first, the status line, the field display, the field
// failures (speech, screen, clock) and the picker's word on each eclipse.
#include "app/state/SpeechCheck.h"
#include "app/state/text/Localized.h"
#include "app/windows/ClockStatusLine.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipseSelectionView.h"
#include "app/windows/FieldDisplay.h"
#include "app/windows/FieldWarningLines.h"
#include "app/windows/PhaseStatusLine.h"
#include "app/windows/SettingsWindow.h"
#include "tests/ui/QtPrinting.h"
#include "tests/windows/MainWindowFixture.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// Returns the options rather than a fixture, so that a test can still add a speech failure or an
// inhibitor before the window is built.
MainWindowFixture::Options luxor2027(const char* language = "English") {
    MainWindowFixture::Options options;
    options.place = luxorPlace;
    options.eclipse = "SE2027Aug02T";
    options.language = language;
    return options;
}

// Turns the emphasis into words, so that a failed comparison prints readable lists. A value
// without a case would add nothing, and the shorter list would fail the comparison too.
QStringList emphasisOf(const CountdownRowsView& rows) {
    QStringList shown;
    for (int i = 0; i < rows.rowCount(); ++i) {
        switch (rows.rowEmphasis(i)) {
        case RowEmphasis::past:
            shown << "past";
            break;
        case RowEmphasis::next:
            shown << "next";
            break;
        case RowEmphasis::later:
            shown << "later";
            break;
        }
    }
    return shown;
}

} // namespace

TEST(EclipseDay, TheNextRowAndTheStatusLineFollowTheRehearsalClock) {
    MainWindowFixture f(luxor2027());
    f.showAt(560, 800);
    CountdownRowsView& rows = *f.window->rowsView();
    PhaseStatusLine& status = *f.window->phaseStatusLine();
    EXPECT_TRUE(status.isHidden()); // months before the eclipse
    EXPECT_EQ(emphasisOf(rows), QStringList({"next", "later", "later", "later", "later"}));

    // The argument is the time left to second contact, not to the first event: 180 s puts the
    // clock inside the partial phase, with the first row already past.
    ASSERT_TRUE(f.viewModel->rehearseThisEclipse(Seconds(180)));
    // A copy, so the contacts used for the jumps below stay the same while the clock runs.
    const LocalCircumstances day = *f.viewModel->circumstances();
    EXPECT_EQ(status.text(), "Partial eclipse — totality in 3m 00s");
    EXPECT_EQ(emphasisOf(rows), QStringList({"past", "next", "later", "later", "later"}));
    EXPECT_EQ(rows.rowDescription(0), "Already happened");
    EXPECT_EQ(rows.rowDescription(1), "Next event");
    EXPECT_EQ(rows.rowDescription(2), "");
    EXPECT_GT(rows.countdownPixelSize(1), rows.countdownPixelSize(2));

    // Into totality: the line counts to its end, once a second.
    f.advance(Seconds(181));
    EXPECT_EQ(emphasisOf(rows), QStringList({"past", "past", "next", "later", "later"}));
    // Third contact is optional and has to be dereferenced, whereas fourth contact, used further
    // down, is a plain value. The expected text is worked out from the engine's own time, so it
    // does not depend on how long totality lasts.
    const double left = (*day.thirdContact - f.viewModel->countdownEngine().now()).count();
    EXPECT_EQ(status.text(), "Totality — ends in " + shortDurationText(left));
    QStringList seen{status.text()};
    // Ten steps of 0.1 s make one second, in which the text may change once: the list then holds
    // the first text and one more. A line that changed on every tick would give a longer list.
    for (int tick = 0; tick < 10; ++tick) {
        f.advance(Seconds(0.1));
        if (seen.last() != status.text())
            seen << status.text();
    }
    EXPECT_EQ(seen.size(), 2) << seen.join(" | ").toStdString();
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_TRUE(status.text().startsWith("Totalidad — termina en ")) << status.text().toStdString();
    f.viewModel->setLanguageOverride(LanguageOverride::english);

    // The jump is the remaining time plus 1 s, so the clock ends one second after third contact.
    // Maximum and third contact are passed together and only the last row is left.
    f.advance(*day.thirdContact - f.viewModel->countdownEngine().now() + Seconds(1));
    EXPECT_EQ(emphasisOf(rows), QStringList({"past", "past", "past", "past", "next"}));
    EXPECT_TRUE(status.text().startsWith("Partial eclipse — ends in 1h 18m"));

    f.advance(day.fourthContact - f.viewModel->countdownEngine().now() + Seconds(1));
    EXPECT_EQ(emphasisOf(rows), QStringList({"past", "past", "past", "past", "past"}));
    EXPECT_EQ(status.text(), "This eclipse is over — Monday, August 2, 2027");
    // Unlike months before the eclipse, the line stays visible once it is over.
    EXPECT_FALSE(status.isHidden());
}

TEST(EclipseDay, TheFieldDisplayShowsTheNextEventInDigitsOfAFifthOfTheScreen) {
    MainWindowFixture f(luxor2027());
    f.showAt(560, 800);
    QAction* enter = f.menuItem("Field Display");
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->shortcut(), QKeySequence(Qt::Key_F11));
    f.viewModel->rehearseThisEclipse(Seconds(180));
    enter->trigger();
    FieldDisplay* field = f.window->fieldDisplay();
    // The checks below use this pointer, so a missing display has to stop the test here.
    ASSERT_TRUE(field);
    EXPECT_EQ(field->eventText(), "Totality Begins (C2)");
    EXPECT_EQ(field->countdownShown(), "03:00");
    EXPECT_EQ(field->followingText(), "Then Maximum Eclipse in 6m 10s"); // 3m 10s after C2
    EXPECT_EQ(field->statusText(), "Partial eclipse — totality in 3m 00s");
    EXPECT_TRUE(field->timesText().contains("UTC")) << field->timesText().toStdString();
    EXPECT_FALSE(field->clockText().isEmpty());
    // The window behind it paints nothing meanwhile.
    EXPECT_FALSE(f.window->centralWidget()->updatesEnabled());

    // Digits of at least a fifth of the screen, also with hours to go.
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        // Shown as a normal window, the display can be given each screen size in turn, whatever
        // screen the test runs on.
        field->showNormal();
        field->resize(screen);
        // Lets the resize and the new layout take effect before the digits are measured. The
        // limits are 153 for a height of 768 (integer division) and 216 for 1080.
        QCoreApplication::processEvents();
        EXPECT_GE(field->digitHeight(), screen.height() / 5) << screen.width();
    }
    // First contact some nine hours ahead.
    f.viewModel->rehearseThisEclipse(Seconds(9 * 3600 + 59 * 60));
    // The clock is 9:59:00 before second contact. First contact comes earlier and is the next
    // event, so the hours have a single digit.
    EXPECT_TRUE(QRegularExpression("^\\d:\\d\\d:\\d\\d$").match(field->countdownShown()).hasMatch())
        << field->countdownShown().toStdString();
    QCoreApplication::processEvents();
    // The display still has the last size of the loop, 1920 by 1080, hence the literal height.
    EXPECT_GE(field->digitHeight(), 1080 / 5);

    // Same clock as the rows: the next event changes for both at second contact.
    f.viewModel->rehearseThisEclipse(Seconds(1));
    // Starting 1 s before second contact, this ends 0.5 s after it, so maximum is next in both
    // places.
    f.advance(Seconds(1.5));
    EXPECT_EQ(field->eventText(), "Maximum Eclipse");
    EXPECT_EQ(f.window->rowsView()->rowEmphasis(2), RowEmphasis::next);

    // Escape leaves it.
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Either outcome counts as left: no display any more, or one that is hidden and still waiting
    // to be deleted.
    EXPECT_FALSE(f.window->fieldDisplay() && f.window->fieldDisplay()->isVisible());
    // Outside a running event loop, processEvents() leaves objects passed to deleteLater() alive.
    // Their deletion is delivered by hand, so that the check that the main window paints again
    // does not depend on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.window->centralWidget()->updatesEnabled());
}

TEST(EclipseDay, TheNightPaletteIsChosenInTheFieldDisplayAndRemembered) {
    MainWindowFixture f(luxor2027());
    f.showAt(560, 800);
    FieldDisplay* field = f.window->openFieldDisplay();
    EXPECT_FALSE(field->isNight());
    field->setNight(true);
    EXPECT_EQ(field->palette().color(QPalette::Window), QColor(Qt::black));
    // The choice is in the settings at once, before the display is closed.
    EXPECT_TRUE(f.environment.settings.boolean("fieldDisplayNight"));
    field->close();
    QCoreApplication::processEvents();
    // The old pointer is not used after close(). The display is asked for again and must come up
    // in the night palette without another setNight().
    EXPECT_TRUE(f.window->openFieldDisplay()->isNight());
    // The texts follow the language at once.
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.window->fieldDisplay()->windowTitle(), "Vista de campo");
}

TEST(EclipseDay, SpeechThatCannotPlayIsSaidUnderTheRowsAndInPreferences) {
    auto options = luxor2027();
    // Set before the fixture exists, so the failure is already there when the window starts.
    options.speechFailure = SpeechFailure::noAudioOutput;
    MainWindowFixture f(std::move(options));
    f.showAt(560, 800);
    const QString warning = speechFailureText(SpeechFailure::noAudioOutput, "en");
    // The warning is not there as soon as the window shows, so the test waits up to 2 s for it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !f.window->fieldWarnings()->speechWarning().isEmpty(); }, 2000));
    EXPECT_EQ(f.window->fieldWarnings()->speechWarning(), warning);
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.window->fieldWarnings()->speechWarning(),
              speechFailureText(SpeechFailure::noAudioOutput, "es"));
    f.viewModel->setLanguageOverride(LanguageOverride::english);

    SettingsWindow* settings = SettingsWindow::open(*f.viewModel);
    EXPECT_EQ(settings->speechWarningText(), warning);
    settings->testSpeechButton()->click();
    // The sample is handed to the speech even though a failure is known, and the failure then
    // appears as the result of the test.
    EXPECT_EQ(settings->speechTestText(), warning);
    EXPECT_EQ(f.speech->spoken.last().text, "Sixty seconds to totality");

    // Sound is back: the sample plays and both warnings go.
    f.speech->failure.reset();
    // One sample that plays is enough to clear the warning both here and in the main window, with
    // no separate check.
    settings->testSpeechButton()->click();
    EXPECT_EQ(settings->speechTestText(), localized("speech.sample.played", "en"));
    EXPECT_TRUE(settings->speechWarningText().isEmpty());
    EXPECT_TRUE(f.window->fieldWarnings()->speechWarning().isEmpty());
    settings->close();

    // With the warnings switched off there is nothing to warn about.
    f.speech->failure = SpeechFailure::audioOutputFailed;
    // Setting the failure alone changes nothing on screen; the check has to run again for the
    // window to learn of it.
    f.viewModel->speechCheck().check();
    EXPECT_FALSE(f.window->fieldWarnings()->speechWarning().isEmpty());
    f.viewModel->setSpokenWarningsEnabled(false);
    EXPECT_TRUE(f.window->fieldWarnings()->speechWarning().isEmpty());
}

TEST(EclipseDay, AScreenThatMayBlankIsSaidWhenTheDesktopWillNotKeepItOn) {
    auto options = luxor2027();
    // Buses that are not there, as on a desktop without its services.
    options.inhibitor = std::make_unique<SleepInhibitor>(QDBusConnection(QStringLiteral("none")),
                                                         QDBusConnection(QStringLiteral("none")),
                                                         QStringLiteral("test"));
    // The options own the inhibitor through a unique_ptr, so they can be moved into the fixture
    // but not copied.
    MainWindowFixture f(std::move(options));
    f.showAt(560, 800);
    EXPECT_TRUE(f.window->fieldWarnings()->screenWarning().isEmpty()); // nothing asked yet
    f.viewModel->rehearseThisEclipse();                                // the stay-awake span begins
    EXPECT_EQ(f.window->fieldWarnings()->screenWarning(), localized("awake.screenMayBlank", "en"));
    // A warning already on show has to be translated in place, without a new rehearsal.
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.window->fieldWarnings()->screenWarning(), localized("awake.screenMayBlank", "es"));
}

TEST(EclipseDay, TheClockLineOpensAPanelThatExplainsAndChecks) {
    MainWindowFixture f(luxor2027());
    f.showAt(560, 800);
    ClockStatusLine* line = f.window->clockStatusLine();
    QTest::mouseClick(line, Qt::LeftButton);
    // The panel is fetched after the click, since it is the click that opens it.
    ClockPanel* panel = line->panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "System Clock");
    EXPECT_TRUE(panel->measuredText().startsWith("Kernel: "))
        << panel->measuredText().toStdString();
    EXPECT_FALSE(panel->meaningText().isEmpty());
    EXPECT_EQ(panel->checkNowButton()->text(), "Check Now");
    panel->checkNowButton()->click(); // no server: the kernel's answer is all, and at once
    EXPECT_TRUE(panel->checkNowButton()->isEnabled());

    panel->serverField()->setText("  time.example  ");
    // setText() does not emit editingFinished, which normally follows Enter or the loss of focus,
    // so it is emitted by hand. The stored name has lost the spaces around it.
    emit panel->serverField()->editingFinished();
    EXPECT_EQ(f.environment.settings.string("timeServer"), "time.example");
    panel->correctionToggle()->setChecked(true);
    EXPECT_TRUE(f.environment.settings.boolean("correctClockOffset"));
    // The panel is still open here, so its title and button have to change language while it is
    // shown.
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(panel->windowTitle(), "Reloj del sistema");
    EXPECT_EQ(panel->checkNowButton()->text(), "Comprobar ahora");
}

TEST(EclipseDay, ThePickerSaysWhatThePlaceSeesAndFollowsThePlace) {
    MainWindowFixture f(luxor2027());
    EclipseSelectionView* picker = f.window->picker();
    // Looks an entry up by the eclipse's id and not by its position. For an unknown id findData()
    // gives -1 and itemText() an empty string, so a missing entry fails the comparison instead of
    // crashing.
    const auto entry = [&](const char* id) { return picker->itemText(picker->findData(id)); };
    EXPECT_EQ(entry("SE2027Aug02T"), "2027-08-02 — Total · total here");
    EXPECT_EQ(entry("SE2023Oct14A"), "2023-10-14 — Annular · past");

    // Only the place changes here: the same eclipse goes from total to not visible, and the list
    // is not rebuilt by the test.
    f.viewModel->locationStore().setLocation({"Sydney", -33.8688, 151.2093, 58});
    EXPECT_EQ(entry("SE2027Aug02T"), "2027-08-02 — Total · not visible");
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(entry("SE2027Aug02T"), "2027-08-02 — eclipse total · no visible");

    // The entry turns past when the eclipse ends there, without anything else happening.
    f.viewModel->locationStore().setLocation(luxorPlace);
    // The end of the eclipse depends on the place, so these coordinates must describe the same
    // place as the one just set in the store. Otherwise the clock could be moved to a moment when
    // the entry is not yet past.
    const LocalCircumstances day =
        *computeLocalCircumstances(*f.viewModel->catalog().selectedEclipse(), 25.6872, 32.6396, 89);
    // One second after fourth contact, set directly on the clock, with no call to the picker or
    // the catalog.
    f.clock.setNow(day.fourthContact + Seconds(1));
    EXPECT_EQ(entry("SE2027Aug02T"), "2027-08-02 — eclipse total · pasado");
}

TEST(EclipseDay, TheFieldCountdownReadsZeroAtTheEventItself) {
    // Times after the event stay at zero, and fractions before it round up, so 00:00 appears only
    // once the event is reached: 0.05 s reads 00:01. Rounding comes before the choice of format,
    // which is why 59.2 becomes 01:00 and 3599.5 already shows hours as 1:00:00. The last case is
    // 86400 + 3600 + 60 + 1 seconds, one of each unit.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{-5, "00:00"},      {0, "00:00"},          {0.05, "00:01"},
                 {59.2, "01:00"},    {3599.5, "1:00:00"},   {3600.1, "1:00:01"},
                 {35999, "9:59:59"}, {90061, "1d 01:01:01"}};
    for (const auto& t : cases)
        EXPECT_EQ(FieldDisplay::countdownText(t.seconds), t.text) << t.seconds;
}
