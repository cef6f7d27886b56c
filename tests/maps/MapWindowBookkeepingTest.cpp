#include "app/maps/MapWindowFrames.h"
#include "app/maps/MapWindowKey.h"
#include "app/maps/OpenMapWindows.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
const MapWindowKey ortho{MapKind::orthographic, "2024-04-08", "https://m.example/o.gif"};
const MapWindowKey anim{MapKind::animated, "2024-04-08", "https://m.example/a.gif"};
const MapWindowKey later{MapKind::orthographic, "2026-08-12", "https://m.example/o2.gif"};

std::vector<EclipseElements> catalogOf(const QStringList& dates) {
    std::vector<EclipseElements> catalog;
    for (const QString& date : dates) {
        EclipseElements eclipse;
        eclipse.date = date.toStdString();
        catalog.push_back(eclipse);
    }
    return catalog;
}
const std::vector<EclipseElements> catalog = catalogOf({"2024-04-08", "2026-08-12"});
} // namespace

TEST(MapWindowKey, JsonRoundTripAndRejections) {
    EXPECT_EQ(MapWindowKey::fromJson(QJsonDocument::fromJson(anim.toJson()).object()), anim);
    // Members in the order kind, eclipseDate, mapURL; text escaped as JSON.
    const MapWindowKey odd{MapKind::animated, "2024-04-08",
                           "https://m.example/a \"b\"\\c\u00e9.gif"};
    EXPECT_EQ(odd.toJson(), QByteArray(R"({"kind":"animated","eclipseDate":"2024-04-08",)"
                                       R"("mapURL":"https://m.example/a \"b\"\\c)") +
                                "\xc3\xa9.gif\"}");
    EXPECT_EQ(MapWindowKey::fromJson(QJsonDocument::fromJson(odd.toJson()).object()), odd);
    const char* rejected[] = {
        R"({"kind": "satellite", "eclipseDate": "2024-04-08", "mapURL": "x"})",
        R"({"eclipseDate": "2024-04-08", "mapURL": "x"})",
        R"({"kind": "animated", "mapURL": "x"})",
        R"({"kind": "animated", "eclipseDate": 2024, "mapURL": "x"})",
        R"(["animated", "2024-04-08", "x"])",
    };
    for (const char* json : rejected) {
        const QJsonDocument document = QJsonDocument::fromJson(json);
        const QJsonValue value = document.isObject() ? QJsonValue(document.object())
                                                     : QJsonValue(document.array());
        EXPECT_EQ(MapWindowKey::fromJson(value), std::nullopt) << json;
    }
    EXPECT_EQ(ortho.windowIdentifier(), "EclipseMap orthographic 2024-04-08");
}

TEST(OpenMapWindows, KeepsOpeningOrderWithoutDuplicates) {
    MemorySettingsStore settings;
    OpenMapWindows windows(settings);
    windows.add(ortho);
    windows.add(anim);
    windows.add(ortho);
    windows.add(later);
    EXPECT_EQ(windows.load(), (QList{ortho, anim, later}));
    EXPECT_TRUE(
        settings.data("openMapWindows")->startsWith(R"([{"kind":"orthographic","eclipseDate")"));

    windows.remove(anim);
    EXPECT_EQ(windows.load(), (QList{ortho, later}));

    // Windows closed by quitting stay listed for the next launch.
    windows.isQuitting = true;
    windows.remove(ortho);
    EXPECT_EQ(windows.load(), (QList{ortho, later}));
}

TEST(OpenMapWindows, UndecodableListReadsAsEmpty) {
    MemorySettingsStore settings;
    OpenMapWindows windows(settings);
    for (const QByteArray& stored :
         {QByteArray("not json"), QByteArray(R"({"kind": "animated"})"),
          QByteArray(R"([{"kind": "animated", "eclipseDate": "d", "mapURL": "u"}, 7])")}) {
        settings.setData("openMapWindows", stored);
        EXPECT_TRUE(windows.load().isEmpty()) << stored.constData();
    }
    settings.setString("openMapWindows", "[]");
    EXPECT_TRUE(windows.load().isEmpty());
    windows.add(anim);
    EXPECT_EQ(windows.load(), QList{anim});
}

TEST(OpenMapWindows, LaunchRestorationReopensOnceInOrder) {
    MemorySettingsStore settings;
    OpenMapWindows windows(settings);
    windows.save({later, ortho});
    QList<MapWindowKey> opened;
    auto open = [&](const MapWindowKey& key) { opened.append(key); };

    windows.restoreAtLaunch(catalog, open);
    windows.restoreAtLaunch(catalog, open);
    EXPECT_EQ(opened, (QList{later, ortho}));
    EXPECT_TRUE(windows.hasRestored);
}

// A list that grew past any sensible number of windows (or was written by hand) reopens only
// the most recent few, each once, and only maps of eclipses the catalog has; the list itself is
// left as it was.
TEST(OpenMapWindows, LaunchRestorationOpensTheMostRecentKnownWindowsOnce) {
    MemorySettingsStore settings;
    QList<MapWindowKey> listed;
    for (int i = 0; i < 30; ++i) {
        const QString address = QString("https://m.example/%1.gif").arg(i);
        listed.append({MapKind::animated, "2024-04-08", address});
        listed.append({MapKind::orthographic, "1999-08-11", address}); // not in the catalog
        if (i % 2 == 1)
            listed.append(listed[listed.size() - 2]); // a duplicate, stored later
    }
    OpenMapWindows windows(settings);
    windows.save(listed);
    const QByteArray stored = *settings.data("openMapWindows");

    QList<MapWindowKey> opened;
    windows.restoreAtLaunch(catalog, [&](const MapWindowKey& key) { opened.append(key); });
    QList<MapWindowKey> expected;
    for (int i = 10; i < 30; ++i)
        expected.append(
            {MapKind::animated, "2024-04-08", QString("https://m.example/%1.gif").arg(i)});
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(settings.data("openMapWindows"), stored);
}

TEST(OpenMapWindows, LaunchRestorationForgetsWindowsWhenTheUserDoesNotKeepThem) {
    MemorySettingsStore settings;
    settings.setBoolean("NSQuitAlwaysKeepsWindows", false);
    OpenMapWindows windows(settings);
    windows.save({later, ortho});
    QList<MapWindowKey> opened;

    windows.restoreAtLaunch(catalog, [&](const MapWindowKey& key) { opened.append(key); });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(windows.load().isEmpty());
    EXPECT_TRUE(settings.data("openMapWindows").has_value());
}

TEST(MapWindowFrames, RemembersOneFramePerKindAndDate) {
    MemorySettingsStore settings;
    MapWindowFrames frames(settings);
    EXPECT_EQ(frames.frame(MapKind::orthographic, "2024-04-08"), std::nullopt);

    frames.save(MapKind::orthographic, "2024-04-08", QRectF(10, 20.5, 644.65, 835));
    frames.save(MapKind::animated, "2024-04-08", QRectF(0, 0, 250, 270));
    EXPECT_EQ(frames.frame(MapKind::orthographic, "2024-04-08"), QRectF(10, 20.5, 644.65, 835));
    EXPECT_EQ(settings.stringDictionary("mapWindowFrames")->value("EclipseMap animated 2024-04-08"),
              "{{0, 0}, {250, 270}}");

    frames.save(MapKind::animated, "2024-04-08", QRectF(5, 5, 0, 270));
    EXPECT_EQ(frames.frame(MapKind::animated, "2024-04-08"), std::nullopt);
    settings.setString("mapWindowFrames", "{{0, 0}, {250, 270}}");
    EXPECT_EQ(frames.frame(MapKind::animated, "2024-04-08"), std::nullopt);
}

TEST(RectangleText, ParsesOnlyTheRectangleShape) {
    struct Case {
        QString text;
        std::optional<QRectF> expected;
    };
    const Case cases[] = {
        {"{{10, -20}, {300, 400.5}}", QRectF(10, -20, 300, 400.5)},
        {" { {1e2,2} , {3,4} } ", QRectF(100, 2, 3, 4)},
        {"{{10, 20}, {300}}", std::nullopt},
        {"{{10, 20}, {300, 400}", std::nullopt},
        {"{{a, 20}, {300, 400}}", std::nullopt},
        {"{{inf, 20}, {300, 400}}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectangleText::parse(c.text), c.expected) << c.text.toStdString();
    const QRectF odd(0.1, -7, 644.6522038567493, 835);
    EXPECT_EQ(RectangleText::parse(RectangleText::format(odd)), odd);
}

TEST(FitsOnScreen, SizeAndOverlapLimits) {
    const QList<QRectF> screens{QRectF(0, 25, 1440, 875), QRectF(1440, 0, 1920, 1080)};
    struct Case {
        QRectF frame;
        bool fits;
    };
    const Case cases[] = {
        {QRectF(0, 25, 1441, 875), true},       // 1 point wider than the first screen
        {QRectF(0, 25, 1442, 875), false},      // 2 points wider, mostly off the second screen
        {QRectF(1000, 25, 1442, 875), true},    // too wide for the first, fine on the second
        {QRectF(0, 0, 1922, 1082), false},      // 2 points larger than every screen
        {QRectF(-200, 100, 299, 300), false},   // 99 points across on the first screen
        {QRectF(-200, 100, 300, 300), true},    // 100 points across
        {QRectF(100, -250, 400, 325), true},    // exactly 50 points down
        {QRectF(100, -250, 400, 324), false},   // 49 points down
        {QRectF(5000, 5000, 400, 400), false},  // off every screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitsOnScreen(c.frame, screens), c.fits)
            << RectangleText::format(c.frame).toStdString();
    EXPECT_FALSE(fitsOnScreen(QRectF(0, 0, 100, 100), {}));
}

TEST(MapContentSize, ScalesTheBaseSizeDownToTheScreenNeverUp) {
    const QRectF laptop(0, 25, 1440, 875);
    const QSizeF orthographic = mapContentSize(MapKind::orthographic, laptop);
    EXPECT_NEAR(orthographic.width(), 1121 * 835.0 / 1452, 1e-9);
    EXPECT_DOUBLE_EQ(orthographic.height(), 835);
    EXPECT_EQ(mapContentSize(MapKind::animated, laptop), QSizeF(250, 270));
    EXPECT_EQ(mapContentSize(MapKind::orthographic, QRectF(0, 0, 3840, 2160)), QSizeF(1121, 1452));
    // A narrow screen limits by width.
    EXPECT_NEAR(mapContentSize(MapKind::orthographic, QRectF(0, 0, 580, 2000)).width(), 560, 1e-9);
}
