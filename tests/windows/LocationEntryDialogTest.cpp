/*
 * Drives the location dialog as a user would: fills fields, saves, searches, asks for the current
 * location and switches format or language, then checks the form, its messages and the stored
 * place. Each test starts from a Fixture, whose environment supplies the settings and a place
 * lookup with answers set beforehand. Searching and locating finish later through the event loop,
 * so tests wait for isSearching() or isLocating() to drop before reading results. A save goes to
 * the store, or to a commit function if the options hold one, and may first raise a question about
 * a nearby place.
 */
#include "app/windows/LocationEntryDialog.h"
#include "app/location/LocationStore.h"
#include "app/state/text/Localized.h"
#include "core/location/CoordinateForm.h"
#include "core/location/CurrentLocationFinder.h"

#include "app/windows/PlaceSuggestions.h"
#include "tests/location/ElevationRoute.h"
#include "tests/ui/QtPrinting.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/AppearanceSetting.h"
#include "ui/SecondaryText.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const ManualLocation home{"Home", 46.8739, -96.7678, 274};

// The order of the members matters: the store uses the environment's settings, and the dialog uses
// the store and the parent. Members are destroyed in reverse, so the dialog goes first and leaves
// its parent's list of children; otherwise the parent would delete it and the unique_ptr would do
// so again.
struct Fixture {
    WindowTestEnvironment environment;
    LocationStore store{environment.settings};
    QWidget parent;
    std::unique_ptr<LocationEntryDialog> dialog;

    // May be called more than once in a test: the new dialog is built, then the previous one is
    // destroyed. Pointers to the old dialog's fields are invalid afterwards.
    void open(LocationEntryDialog::Options options) {
        dialog = std::make_unique<LocationEntryDialog>(store, std::move(options), &parent);
    }
    // insert() adds at the cursor, so the old text is cleared first; without that, new digits
    // would be mixed with the value the form started with.
    void type(QLineEdit* field, const QString& text) {
        field->clear();
        field->insert(text);
    }
    // Answers the refine question by the object name of one of its buttons, after waiting up to
    // two seconds for it to appear. An ASSERT here leaves only this helper; the calling test still
    // goes on to its own checks.
    void clickRefineButton(const char* name) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->refineQuestion() != nullptr; }, 2000));
        auto* button = dialog->refineQuestion()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        button->click();
    }
};
} // namespace

// Without a commit function the place goes straight to the store, and a name of spaces counts as
// none.
TEST(LocationEntryDialog, MainWindowSaveWithoutNameUsesTheDefaultName) {
    Fixture f;
    int saved = 0;
    f.open({std::nullopt, std::nullopt, {}, true, [&] { ++saved; }, "en", nullptr});
    f.type(f.dialog->nameField(), "  ");
    f.type(f.dialog->latitudeField(), "10.5");
    f.type(f.dialog->longitudeField(), "-20.25");
    f.type(f.dialog->elevationField(), "12");
    f.dialog->save();
    EXPECT_EQ(f.store.location(),
              (ManualLocation{localized("location.defaultName", "en"), 10.5, -20.25, 12}));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, CustomCommitRequiresANameAndShowsItsOwnError) {
    Fixture f;
    QList<ManualLocation> committed;
    // Captured by reference below, so a test step can change what the next commit answers: empty
    // accepts the place, a text refuses it.
    std::optional<QString> answer;
    f.open({"Add",
            ManualLocation{"", 1, 2, 3},
            [&](const ManualLocation& l) {
                committed << l;
                return answer;
            },
            true,
            {},
            "en",
            nullptr});
    // The name is still empty, so the form's own check stops the save before the commit function
    // is called.
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), message(CoordinateFormError::missingName, "en"));
    EXPECT_TRUE(committed.isEmpty());

    f.type(f.dialog->nameField(), "Field");
    // From here on the commit refuses. Its text has to appear as the dialog's error in place of
    // the form's message.
    answer = QStringLiteral("That name is taken");
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), "That name is taken");
    EXPECT_EQ(committed.size(), 1);
    EXPECT_NE(f.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(f.store.location(), LocationStore::builtInDefault()); // in-use place untouched
}

TEST(LocationEntryDialog, BadCoordinatesShowTheFormError) {
    Fixture f;
    f.open({});
    // Latitude ends at 90. The other fields keep the values the form started with, so this is the
    // only error.
    f.type(f.dialog->latitudeField(), "91");
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), message(CoordinateFormError::badLatitude, "en"));
    EXPECT_NE(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, NearbyRecentIsOfferedForRefiningAndRefiningKeepsItsName) {
    Fixture f;
    f.store.setLocation(home);
    // Makes Elsewhere the place in use, so Home is found only among the recent ones. The question
    // has to look there too.
    f.store.setLocation({"Elsewhere", 10, 10, 0});
    int saved = 0;
    f.open({std::nullopt, std::nullopt, {}, true, [&] { ++saved; }, "en", nullptr});
    f.type(f.dialog->nameField(), "Yard");
    f.type(f.dialog->latitudeField(), "46.8743"); // about 45 m north of Home
    f.type(f.dialog->longitudeField(), "-96.7678");
    f.type(f.dialog->elevationField(), "275");
    f.dialog->save();
    f.clickRefineButton("refine");
    // Refining takes the new coordinates and elevation but the old name: "Yard" is dropped.
    EXPECT_EQ(f.store.location(), (ManualLocation{"Home", 46.8743, -96.7678, 275}));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, SavingSeparatelyAddsTheNewPlace) {
    Fixture f;
    f.store.setLocation(home);
    f.open({});
    f.type(f.dialog->nameField(), "Yard");
    // Only the latitude is changed. The longitude and elevation are still Home's, since the form
    // starts from the place in use.
    f.type(f.dialog->latitudeField(), "46.8743");
    f.dialog->save();
    f.clickRefineButton("separately");
    EXPECT_EQ(f.store.location().name, "Yard");
    EXPECT_EQ(f.store.recentLocations().size(), 2);
}

TEST(LocationEntryDialog, NoRefineQuestionForTheSamePlaceOrWhenEditing) {
    Fixture f;
    f.store.setLocation(home);
    f.open({});
    f.dialog->save(); // starts from the in-use place itself
    EXPECT_EQ(f.dialog->refineQuestion(), nullptr);
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);

    QList<ManualLocation> committed;
    // The same small step north that raises the question in the tests above. Here a place is being
    // edited, so it has to reach the commit function without one.
    f.open({"Edit",
            home,
            [&](const ManualLocation& l) -> std::optional<QString> {
                committed << l;
                return std::nullopt;
            },
            false,
            {},
            "en",
            nullptr});
    f.type(f.dialog->latitudeField(), "46.8743");
    f.dialog->save();
    EXPECT_EQ(f.dialog->refineQuestion(), nullptr);
    ASSERT_EQ(committed.size(), 1);
    EXPECT_EQ(committed[0].latitude, 46.8743);
}

TEST(LocationEntryDialog, SearchFillsCoordinatesAndNamesThePlaceFromTheQuery) {
    Fixture f;
    f.open({});
    // Spaces alone are not a query, so there is nothing to search for.
    f.type(f.dialog->searchField(), "   ");
    EXPECT_FALSE(f.dialog->searchButton()->isEnabled());

    f.environment.places.nextFound = std::optional(
        PlaceLookup::FoundPlace{{40.4168, -3.7038}, QStringLiteral("Madrid, Madrid, Spain"), 667});
    // The spaces around the word are trimmed before the lookup, which is why it records just
    // "Madrid" below.
    f.type(f.dialog->searchField(), "  Madrid  ");
    EXPECT_TRUE(f.dialog->searchButton()->isEnabled());
    f.dialog->search();
    // search() returns before the answer is there. Until it comes the button stays off, so a
    // second search can't be started with it.
    EXPECT_TRUE(f.dialog->isSearching());
    EXPECT_FALSE(f.dialog->searchButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    EXPECT_EQ(f.environment.places.searched, QStringList{"Madrid"});
    // The name is what the user typed, not the lookup's longer "Madrid, Madrid, Spain".
    EXPECT_EQ(f.dialog->form().name, "Madrid");
    EXPECT_EQ(f.dialog->latitudeField()->text().toDouble(), 40.4168);
    EXPECT_EQ(f.dialog->elevationField()->text(), "667"); // the gazetteer's

    // Only the part before the comma becomes the name, so "Moorhead, Minnesota" gives "Moorhead".
    f.type(f.dialog->searchField(), "Moorhead, Minnesota");
    f.dialog->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    EXPECT_EQ(f.dialog->form().name, "Moorhead");
}

TEST(LocationEntryDialog, ElevationComesFromTheGazetteerThenTheServiceAndIsNeverAnotherPlaces) {
    TestHttpServer elevations;
    Fixture f;
    // Points the elevation lookup at the local test server, whose answers are set for each case
    // and whose requests can be counted.
    f.environment.settings.setString(QStringLiteral("elevationLookupBaseAddress"),
                                     elevations.url("/").toString());
    f.open({}); // starts at Home, 274 m
    // In the first case the service would say 1, so 89 without a request shows that the gazetteer
    // goes first. In the second, 123.4 becomes the whole number 123. In the third neither knows,
    // and the field has to be empty with a note rather than keep the 123 of the case before.
    const struct {
        const char* name;
        std::optional<double> known; // by the gazetteer
        std::optional<QByteArray> service;
        QString elevation;
        bool noted;
        int requests;
    } cases[] = {
        {"known offline", 89, R"({"results":[{"elevation":1}]})", "89", false, 0},
        {"asked online", std::nullopt, R"({"results":[{"elevation":123.4}]})", "123", false, 1},
        {"known nowhere", std::nullopt, std::nullopt, "", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        elevations.setRoute("/api/v1/lookup",
                            c.service ? elevationRoute(200, *c.service) : elevationRoute(503, ""));
        f.environment.places.nextFound =
            std::optional(PlaceLookup::FoundPlace{{25.6872, 32.6396}, std::nullopt, c.known});
        f.type(f.dialog->searchField(), "Luxor, Egypt");
        f.dialog->search();
        // The search counts as running until the elevation is settled too, so the field can be
        // read straight after the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 10000));
        EXPECT_EQ(f.dialog->elevationField()->text(), c.elevation);
        EXPECT_EQ(f.dialog->elevationNote(),
                  c.noted ? localized("location.elevation.unknown", "en") : QString());
        EXPECT_EQ(elevations.requestCount("/api/v1/lookup"), c.requests);
    }
    // Saving without an elevation asks for one, beside the field.
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), message(CoordinateFormError::badElevation, "en"));
    EXPECT_NE(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, OffersTheMatchesAsTheSearchIsTypedAndChoosingOneFillsTheForm) {
    Fixture f;
    // A widget is visible only if its parents are, and the keyboard focus moves between the field
    // and the list, so both windows are really shown.
    f.parent.show();
    f.open({});
    f.dialog->show();
    const PlaceLookup::FoundPlace spain{
        {41.65518, -4.72372}, QString::fromUtf8("Valladolid, Castille and León, Spain"), 702};
    const PlaceLookup::FoundPlace yucatan{
        {20.68812, -88.19936}, QString::fromUtf8("Valladolid, Yucatán, Mexico"), 24};
    // Two places of the same name in a fixed order, so that choosing the second can be told apart
    // from taking the first.
    f.environment.places.nextMatches = {spain, yucatan};
    QTest::keyClicks(f.dialog->searchField(), "vall");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dialog->suggestions()->isVisible(); }, 2000));
    // Only the last request is checked: the lookup may also have been asked while the word was
    // shorter.
    EXPECT_EQ(f.environment.places.matched.last(), "vall");
    ASSERT_EQ(f.dialog->suggestions()->count(), 2);
    EXPECT_EQ(f.dialog->suggestions()->item(1)->text(), *yucatan.name);

    // Down into the list, Down again, Return chooses: the form, not the dialog's Save.
    QTest::keyClick(f.dialog->searchField(), Qt::Key_Down);
    EXPECT_TRUE(f.dialog->suggestions()->hasFocus());
    // The first Down only entered the list, with its first row current; this one moves on to the
    // second, Yucatán.
    QTest::keyClick(f.dialog->suggestions(), Qt::Key_Down);
    QTest::keyClick(f.dialog->suggestions(), Qt::Key_Return);
    EXPECT_FALSE(f.dialog->suggestions()->isVisible());
    EXPECT_TRUE(f.dialog->isVisible());
    // A chosen match keeps its full name, unlike a search, which names the place after the query.
    EXPECT_EQ(f.dialog->nameField()->text(), *yucatan.name);
    EXPECT_EQ(f.dialog->latitudeField()->text().toDouble(), 20.68812);
    EXPECT_EQ(f.dialog->elevationField()->text(), "24");
    // The match already carries coordinates and elevation, so choosing it needs no search.
    EXPECT_TRUE(f.environment.places.searched.isEmpty());

    // Return in the field without choosing searches as before.
    f.environment.places.nextFound = std::optional(spain);
    f.dialog->searchField()->clear();
    QTest::keyClicks(f.dialog->searchField(), "valladolid");
    // Return is pressed while the focus is still in the field, so the typed text is searched and
    // no match is taken.
    QTest::keyClick(f.dialog->searchField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    EXPECT_EQ(f.environment.places.searched, QStringList{"valladolid"});
    EXPECT_EQ(f.dialog->nameField()->text(), "valladolid");
    EXPECT_EQ(f.dialog->elevationField()->text(), "702");
    // Matches for the typed text must not be left open, or open late, over the finished search.
    EXPECT_FALSE(f.dialog->suggestions()->isVisible());
}

TEST(LocationEntryDialog, SearchFailuresAreReported) {
    Fixture f;
    f.open({});
    // An empty optional means that the lookup worked but found nothing; a SearchFailure means that
    // it could not be done. Each has its own message.
    struct Case {
        PlaceLookup::SearchResult result;
        const char* key;
    };
    for (const Case& c :
         {Case{std::optional<PlaceLookup::FoundPlace>(), "location.error.noMatch"},
          Case{PlaceLookup::SearchFailure{"offline"}, "location.error.searchFailed"}}) {
        f.environment.places.nextFound = c.result;
        f.type(f.dialog->searchField(), "Atlantis");
        f.dialog->search();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 2000));
        EXPECT_EQ(f.dialog->searchError(), localized(c.key, "en"));
    }
}

TEST(LocationEntryDialog, CurrentLocationFillsTheFormFromTheDevice) {
    Fixture f;
    // Sets only the name found for the position. The 46.874 and 300 checked below come from the
    // test environment.
    f.environment.places.nextPlace = PlaceLookup::Place{QStringLiteral("Fargo"), std::nullopt};
    f.open({});
    f.dialog->useCurrentLocation();
    EXPECT_TRUE(f.dialog->isLocating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isLocating(); }, 5000));
    EXPECT_EQ(f.dialog->locationError(), "");
    EXPECT_EQ(f.dialog->form().name, "Fargo");
    EXPECT_EQ(f.dialog->latitudeField()->text().toDouble(), 46.874);
    EXPECT_EQ(f.dialog->elevationField()->text(), "300");
}

TEST(LocationEntryDialog, SwitchingToDmsAndBack) {
    Fixture f;
    f.open({});
    // 0.8739 of a degree is 52.434 minutes, and 0.434 of a minute is 26.04 seconds. The minus sign
    // of the longitude becomes the west hemisphere.
    f.type(f.dialog->latitudeField(), "46.8739");
    f.type(f.dialog->longitudeField(), "-96.7678");
    f.dialog->setMode(CoordinateEntryMode::dms);
    const CoordinateForm dms = f.dialog->form();
    EXPECT_EQ(dms.latDegreesText, "46");
    EXPECT_EQ(dms.latMinutesText, "52");
    EXPECT_EQ(dms.latSecondsText, "26.04");
    EXPECT_EQ(dms.lonHemisphere, LongitudeHemisphere::west);
    f.dialog->setMode(CoordinateEntryMode::decimal);
    // The text is written anew from degrees, minutes and seconds with six decimals, so it is not
    // the "46.8739" typed before, though the value is the same.
    EXPECT_EQ(f.dialog->latitudeField()->text(), "46.873900");
}

namespace {
// A widget's own position is relative to its parent. Mapping to the dialog lets widgets with
// different parents be compared.
QRect inDialog(const QWidget* widget, const QWidget* dialog) {
    return {widget->mapTo(dialog, QPoint(0, 0)), widget->size()};
}

// Finds a label by its exact text, passing over hidden ones, so a message that is set but not
// shown counts as missing. Returns null if there is none; the dialog keeps ownership.
QLabel* shownLabel(const QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return label;
    }
    return nullptr;
}
} // namespace

TEST(LocationEntryDialog, AnErrorSitsUnderItsFieldAndTheDialogGrowsInsteadOfSqueezing) {
    Fixture f;
    f.parent.show();
    f.open({});
    f.dialog->show();
    // Lets the layout settle before the height without an error is taken; the dialog with an error
    // is compared with it below.
    QApplication::processEvents();
    const int shortest = f.dialog->height();
    auto* save = f.dialog->findChild<QPushButton*>(QStringLiteral("save"));
    // Each case names the field, a wrong text for it, the error expected and the widget that must
    // stay below the message.
    const struct {
        const char* name;
        QLineEdit* field;
        const char* text;
        CoordinateFormError error;
        QWidget* below;
    } cases[] = {
        {"latitude", f.dialog->latitudeField(), "91", CoordinateFormError::badLatitude,
         f.dialog->longitudeField()},
        {"elevation", f.dialog->elevationField(), "high", CoordinateFormError::badElevation, save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Mends the 91 left by the latitude case, so that the elevation is the only error in the
        // second round. In the first round the next line overwrites it.
        f.type(f.dialog->latitudeField(), "10");
        f.type(c.field, c.text);
        f.dialog->save();
        QApplication::processEvents();
        QLabel* error = shownLabel(f.dialog.get(), message(c.error, "en"));
        ASSERT_NE(error, nullptr);
        // Right under the wrong field, above the next, and whole.
        EXPECT_GE(inDialog(error, f.dialog.get()).top(),
                  inDialog(c.field, f.dialog.get()).bottom());
        EXPECT_LE(inDialog(error, f.dialog.get()).bottom(),
                  inDialog(c.below, f.dialog.get()).top());
        // heightForWidth gives the height the wrapped text needs at this width; a smaller label
        // would cut lines off.
        EXPECT_GE(error->height(), error->heightForWidth(error->width()));
        // Taller, with every field as tall as it wants to be.
        EXPECT_GT(f.dialog->height(), shortest);
        // A layout short of room squeezes the fields first, so each visible one must have at least
        // the height of its size hint. Hidden fields are skipped.
        for (const QLineEdit* edit : f.dialog->findChildren<QLineEdit*>()) {
            if (edit->isVisible()) {
                EXPECT_GE(edit->height(), edit->sizeHint().height())
                    << edit->placeholderText().toStdString();
            }
        }
    }
}

TEST(LocationEntryDialog, TheCoordinateFormatSwitchShowsWhichIsChosenInLightAndDark) {
    // The palette belongs to the whole application, so it is kept here and put back at the end;
    // otherwise later tests would run in the dark one.
    const QPalette original = QApplication::palette();
    for (const QPalette& palette : {Appearance::lightPalette(), Appearance::darkPalette()}) {
        QApplication::setPalette(palette);
        Fixture f;
        f.parent.show();
        f.open({});
        f.dialog->show();
        for (CoordinateEntryMode chosen :
             {CoordinateEntryMode::decimal, CoordinateEntryMode::dms}) {
            f.dialog->setMode(chosen);
            // Measures a button as it is drawn. The fill is read 5 pixels from the left edge at
            // half height; the second value is the strongest contrast of any pixel with that fill.
            // It starts at 1, the ratio of two equal colours.
            const auto look = [&](CoordinateEntryMode mode) {
                const QImage image = f.dialog->modeButton(mode)->grab().toImage();
                const QColor fill = image.pixelColor(5, image.height() / 2);
                double text = 1;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x)
                        text = std::max(text, contrastRatio(image.pixelColor(x, y), fill));
                }
                return std::pair{fill, text};
            };
            const CoordinateEntryMode other = chosen == CoordinateEntryMode::decimal
                                                  ? CoordinateEntryMode::dms
                                                  : CoordinateEntryMode::decimal;
            const auto [chosenFill, chosenText] = look(chosen);
            const auto [otherFill, otherText] = look(other);
            EXPECT_TRUE(f.dialog->modeButton(chosen)->isChecked());
            // The two fills themselves must differ clearly, so the choice can be seen without
            // reading the text. Each button's text must also stand out from its own fill.
            EXPECT_GE(contrastRatio(chosenFill, otherFill), 3.0)
                << chosenFill.name().toStdString() << " " << otherFill.name().toStdString();
            EXPECT_GE(chosenText, 4.5);
            EXPECT_GE(otherText, 4.5);
        }
    }
    QApplication::setPalette(original);
}

TEST(LocationEntryDialog, FollowsALanguageSwitchAtOnceMessagesIncluded) {
    Fixture f;
    f.open({"Add Location",
            ManualLocation{"", 1, 2, 3},
            [](const ManualLocation&) { return std::optional<QString>(); },
            true,
            {},
            "en",
            nullptr});
    // The name is empty as well. The form reports the missing name first, and that is the message
    // followed through the switch.
    f.type(f.dialog->latitudeField(), "91");
    f.dialog->save();
    f.type(f.dialog->searchField(), "Atlantis");
    f.dialog->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 2000));
    // A place with neither a name nor a known elevation, so that the note about the elevation is
    // on show before the language changes.
    f.environment.places.nextFound =
        std::optional(PlaceLookup::FoundPlace{{25.6872, 32.6396}, std::nullopt, std::nullopt});
    f.dialog->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    // Both messages must be there before the switch, or the comparisons below would say nothing
    // about translating a message already shown.
    ASSERT_EQ(f.dialog->validationError(), message(CoordinateFormError::missingName, "en"));
    ASSERT_FALSE(f.dialog->elevationNote().isEmpty());

    f.dialog->setLocale("es");
    auto* save = f.dialog->findChild<QPushButton*>(QStringLiteral("save"));
    // Each pair holds what the dialog shows now and the Spanish text for the same key. The window
    // title given in the options is such a key too.
    const std::pair<QString, QString> shown[] = {
        {f.dialog->windowTitle(), localized("Add Location", "es")},
        {f.dialog->validationError(), message(CoordinateFormError::missingName, "es")},
        {f.dialog->elevationNote(), localized("location.elevation.unknown", "es")},
        {f.dialog->nameField()->placeholderText(), localized("e.g. Backyard", "es")},
        {save->text(), localized("Save", "es")},
        {f.dialog->modeButton(CoordinateEntryMode::dms)->text(),
         title(CoordinateEntryMode::dms, "es")},
    };
    for (const auto& [actual, spanish] : shown)
        EXPECT_EQ(actual, spanish);
    // If a Spanish text were missing and the lookup gave the English one, the pairs above would
    // still match. These two checks rule that out for the title and the note.
    EXPECT_NE(f.dialog->windowTitle(), localized("Add Location", "en"));
    EXPECT_NE(f.dialog->elevationNote(), localized("location.elevation.unknown", "en"));
}
