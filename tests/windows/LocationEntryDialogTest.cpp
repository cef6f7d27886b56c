#include "app/windows/LocationEntryDialog.h"
#include "app/location/LocationStore.h"
#include "app/state/text/Localized.h"
#include "core/location/CoordinateForm.h"
#include "core/location/CurrentLocationFinder.h"

#include "tests/ui/QtPrinting.h"
#include "tests/windows/WindowTestSupport.h"
#include <QLineEdit>

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const ManualLocation home{"Home", 46.8739, -96.7678, 274};

struct Fixture {
    WindowTestEnvironment environment;
    LocationStore store{environment.settings};
    QWidget parent;
    std::unique_ptr<LocationEntryDialog> dialog;

    void open(LocationEntryDialog::Options options) {
        dialog = std::make_unique<LocationEntryDialog>(store, std::move(options), &parent);
    }
    void type(QLineEdit* field, const QString& text) {
        field->clear();
        field->insert(text);
    }
    void clickRefineButton(const char* name) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->refineQuestion() != nullptr; }, 2000));
        auto* button = dialog->refineQuestion()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        button->click();
    }
};
} // namespace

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
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), message(CoordinateFormError::missingName, "en"));
    EXPECT_TRUE(committed.isEmpty());

    f.type(f.dialog->nameField(), "Field");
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
    f.type(f.dialog->latitudeField(), "91");
    f.dialog->save();
    EXPECT_EQ(f.dialog->validationError(), message(CoordinateFormError::badLatitude, "en"));
    EXPECT_NE(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, NearbyRecentIsOfferedForRefiningAndRefiningKeepsItsName) {
    Fixture f;
    f.store.setLocation(home);
    f.store.setLocation({"Elsewhere", 10, 10, 0});
    int saved = 0;
    f.open({std::nullopt, std::nullopt, {}, true, [&] { ++saved; }, "en", nullptr});
    f.type(f.dialog->nameField(), "Yard");
    f.type(f.dialog->latitudeField(), "46.8743"); // about 45 m north of Home
    f.type(f.dialog->longitudeField(), "-96.7678");
    f.type(f.dialog->elevationField(), "275");
    f.dialog->save();
    f.clickRefineButton("refine");
    EXPECT_EQ(f.store.location(), (ManualLocation{"Home", 46.8743, -96.7678, 275}));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
}

TEST(LocationEntryDialog, SavingSeparatelyAddsTheNewPlace) {
    Fixture f;
    f.store.setLocation(home);
    f.open({});
    f.type(f.dialog->nameField(), "Yard");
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
    f.type(f.dialog->searchField(), "   ");
    EXPECT_FALSE(f.dialog->searchButton()->isEnabled());

    f.environment.places.nextCoordinate =
        std::optional<GeoCoordinate>(GeoCoordinate{40.4168, -3.7038});
    f.type(f.dialog->searchField(), "  Madrid  ");
    EXPECT_TRUE(f.dialog->searchButton()->isEnabled());
    f.dialog->search();
    EXPECT_TRUE(f.dialog->isSearching());
    EXPECT_FALSE(f.dialog->searchButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    EXPECT_EQ(f.environment.places.searched, QStringList{"Madrid"});
    EXPECT_EQ(f.dialog->form().name, "Madrid");
    EXPECT_EQ(f.dialog->latitudeField()->text().toDouble(), 40.4168);
    EXPECT_EQ(f.dialog->elevationField()->text(), "274"); // the lookup failed: kept

    f.type(f.dialog->searchField(), "Moorhead, Minnesota");
    f.dialog->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 5000));
    EXPECT_EQ(f.dialog->form().name, "Moorhead");
}

TEST(LocationEntryDialog, SearchFailuresAreReported) {
    Fixture f;
    f.open({});
    struct Case {
        PlaceLookup::CoordinateResult result;
        const char* key;
    };
    for (const Case& c :
         {Case{std::optional<GeoCoordinate>(), "location.error.noMatch"},
          Case{PlaceLookup::SearchFailure{"offline"}, "location.error.searchFailed"}}) {
        f.environment.places.nextCoordinate = c.result;
        f.type(f.dialog->searchField(), "Atlantis");
        f.dialog->search();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog->isSearching(); }, 2000));
        EXPECT_EQ(f.dialog->searchError(), localized(c.key, "en"));
    }
}

TEST(LocationEntryDialog, CurrentLocationFillsTheFormFromTheDevice) {
    Fixture f;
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
    f.type(f.dialog->latitudeField(), "46.8739");
    f.type(f.dialog->longitudeField(), "-96.7678");
    f.dialog->setMode(CoordinateEntryMode::dms);
    const CoordinateForm dms = f.dialog->form();
    EXPECT_EQ(dms.latDegreesText, "46");
    EXPECT_EQ(dms.latMinutesText, "52");
    EXPECT_EQ(dms.latSecondsText, "26.04");
    EXPECT_EQ(dms.lonHemisphere, LongitudeHemisphere::west);
    f.dialog->setMode(CoordinateEntryMode::decimal);
    EXPECT_EQ(f.dialog->latitudeField()->text(), "46.873900");
}
