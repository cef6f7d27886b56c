// The layout check itself: it finds each kind of fault in a window built to have it, and nothing
// in a sound one, light or dark.
#include "tests/layout/LayoutCheck.h"

#include "ui/AppearanceSetting.h"
#include "ui/WindowChrome.h"

#include "platform/settings/ValueSettingsStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The application's style and palettes, light unless a test asks for dark.
struct Appearance {
    MemorySettingsStore settings;
    AppearanceController controller{settings};
    explicit Appearance(AppearanceSetting setting = AppearanceSetting::light) {
        controller.setSetting(setting);
    }
    ~Appearance() { controller.setSetting(AppearanceSetting::light); }
};

// A window as the application builds one: laid out, named, in the application's style.
struct SoundWindow {
    Appearance appearance;
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLabel* label = new QLabel("Times may be off by a few seconds.");
    explicit SoundWindow(AppearanceSetting setting = AppearanceSetting::light)
        : appearance(setting) {
        window.setWindowTitle("Sound");
        WindowChrome::setUpSecondaryWindow(&window);
        label->setWordWrap(true);
        layout->addWidget(label);
        layout->addWidget(new QCheckBox("Spoken Warnings"));
        layout->addWidget(new QPushButton("Delete Cached Maps (2,345 KB)"));
        window.resize(420, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A child placed by hand, at a geometry inside a box of its own under the rest.
    QLabel* placed(const QString& text, const QRect& geometry, const QSize& boxSize) {
        if (!box) {
            box = new QWidget;
            box->setFixedSize(boxSize);
            layout->addWidget(box);
        }
        auto* label = new QLabel(text, box);
        label->setGeometry(geometry);
        label->show();
        return label;
    }
    QWidget* box = nullptr;
};

QList<LayoutFinding::Kind> kindsIn(QWidget* window) {
    QList<LayoutFinding::Kind> kinds;
    for (const LayoutFinding& finding : LayoutCheck::check(window))
        kinds << finding.kind;
    return kinds;
}

QString described(QWidget* window) {
    QStringList lines;
    for (const LayoutFinding& finding : LayoutCheck::check(window))
        lines << describe(finding);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Unchecked check boxes and radio buttons outlined by Fusion's own shade of the window colour
// stood out 1.7:1 in light and 1.2:1 in dark: the application's style outlines them.
TEST(LayoutCheck, FindsNothingInASoundWindowLightOrDark) {
    for (const AppearanceSetting setting : {AppearanceSetting::light, AppearanceSetting::dark}) {
        SoundWindow w(setting);
        EXPECT_TRUE(LayoutCheck::check(&w.window).isEmpty()) << described(&w.window).toStdString();
    }
}

TEST(LayoutCheck, FindsACheckBoxThatMeltsIntoItsBackground) {
    SoundWindow w(AppearanceSetting::dark);
    w.window.setStyle(QStyleFactory::create("Fusion"));
    for (QWidget* child : w.window.findChildren<QWidget*>())
        child->setStyle(w.window.style());
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::faintControl})
        << described(&w.window).toStdString();
}

TEST(LayoutCheck, FindsALabelTooSmallForItsText) {
    SoundWindow w;
    w.label->setWordWrap(false);
    w.label->setFixedWidth(60);
    ASSERT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::clipped})
        << described(&w.window).toStdString();

    // Wrapping, but squeezed to a line too few.
    w.label->setWordWrap(true);
    w.label->setFixedSize(90, w.label->fontMetrics().height());
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::clipped});
}

TEST(LayoutCheck, FindsATextCutByItsParent) {
    SoundWindow w;
    QLabel* label = w.placed("A label placed half outside its parent", {60, 5, 100, 20}, {120, 30});
    label->adjustSize();
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::clipped})
        << described(&w.window).toStdString();
}

TEST(LayoutCheck, FindsOverlappingSiblings) {
    SoundWindow w;
    w.placed("First", {0, 0, 120, 30}, {300, 60});
    w.placed("Second", {100, 10, 120, 30}, {300, 60});
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::overlap});
}

TEST(LayoutCheck, FindsTextThatDoesNotStandOutFromWhatIsBehindIt) {
    SoundWindow w;
    // Grey on the light window: 2.3:1.
    QPalette palette = w.label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x9a, 0x9a, 0x9e));
    w.label->setPalette(palette);
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::contrast});

    // Right colour, but a background painted by a style sheet the palette knows nothing of.
    w.label->setPalette(QPalette());
    w.label->setStyleSheet("background: #2a2a2c;");
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::contrast});
}

TEST(LayoutCheck, AWidgetThatElidesOnPurposeCarriesItsWholeText) {
    SoundWindow w;
    w.label->setWordWrap(false);
    w.label->setFixedWidth(60);
    w.label->setProperty("elidesText", true);
    EXPECT_EQ(kindsIn(&w.window), QList{LayoutFinding::Kind::elidedWithoutFullText});
    w.label->setToolTip(w.label->text());
    w.label->setAccessibleName(w.label->text());
    EXPECT_TRUE(kindsIn(&w.window).isEmpty()) << described(&w.window).toStdString();
}

TEST(LayoutCheck, FindsAWindowThatIsNotReadAsANamedWindow) {
    QWidget window;
    window.setWindowTitle("Eclipse Path");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Double-click a place to observe from there."));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(kindsIn(&window), QList{LayoutFinding::Kind::unnamedWindow});
}
