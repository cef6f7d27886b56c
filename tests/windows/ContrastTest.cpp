// Every text colour against every background it is drawn on, in both appearances: at least
// 4.5:1, the WCAG 2.x AA level for normal text, so that the window stays legible outdoors.
#include "app/windows/AppColors.h"
#include "app/windows/CardColors.h"
#include "ui/AppearanceSetting.h"

#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Undoes the sRGB curve for one channel in 0..1, since luminance may only be summed from linear
// light. Dark values take the straight segment, the rest the power curve: 0x8e is 142/255 = 0.557,
// which becomes about 0.27.
double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Weighted sum of the linear channels. The weights add up to 1, so black gives 0 and white gives
// 1, the range contrast() relies on.
double luminance(const QColor& color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// The order of the arguments does not matter, because the lighter colour is always put on top. The
// 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21, the largest
// ratio there is.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent fill over an opaque background, as the painter composes it.
QColor over(const QColor& fill, double alpha, const QColor& background) {
    // Alpha is the share of the fill: at 0.16, a channel of 1 over a background of 0.5 gives 0.16
    // + 0.42 = 0.58.
    const auto mix = [alpha](double f, double b) { return alpha * f + (1 - alpha) * b; };
    return QColor::fromRgbF(float(mix(fill.redF(), background.redF())),
                            float(mix(fill.greenF(), background.greenF())),
                            float(mix(fill.blueF(), background.blueF())));
}

// One text colour on one opaque background. The label is printed only when a check fails, and it
// points at a string literal, so nothing has to own it.
struct Pair {
    const char* what;
    QColor text;
    QColor background;
};

// Collects the pairs that change with the appearance: fifteen named ones and the secondary text on
// three backgrounds, 18 in each appearance. A new text colour or background is checked only once
// it has a row here.
std::vector<Pair> pairsOf(bool dark) {
    const QPalette p = dark ? Appearance::darkPalette() : Appearance::lightPalette();
    const QColor app = AppColors::appBackground(dark);
    // The ratio is defined for opaque colours, so the card's text is measured against the blended
    // result and not against the orange itself.
    const QColor warningCard = over(CardColors::orange, 0.16, app);
    std::vector<Pair> pairs = {
        {"window text", p.color(QPalette::WindowText), p.color(QPalette::Window)},
        {"window text on the content", p.color(QPalette::WindowText), app},
        {"text in fields", p.color(QPalette::Text), p.color(QPalette::Base)},
        {"text in alternate rows", p.color(QPalette::Text), p.color(QPalette::AlternateBase)},
        {"button text", p.color(QPalette::ButtonText), p.color(QPalette::Button)},
        {"tooltip", p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)},
        {"selection", p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)},
        {"link", p.color(QPalette::Link), p.color(QPalette::Base)},
        {"visited link", p.color(QPalette::LinkVisited), p.color(QPalette::Base)},
        {"warning text on the content", AppColors::warningText(dark), app},
        {"warning text in dialogs", AppColors::warningText(dark), p.color(QPalette::Window)},
        {"error text in dialogs", AppColors::errorText(dark), p.color(QPalette::Window)},
        {"simulated banner", AppColors::simulatedText(dark), app},
        {"next event's row", AppColors::accentText(dark), app},
        {"warning card text", p.color(QPalette::WindowText), warningCard},
    };
    // Secondary texts: times under the countdowns, notes, captions, bylines, hints in fields.
    for (const QColor& background : {app, p.color(QPalette::Window), p.color(QPalette::Base)})
        pairs.push_back({"secondary text", p.color(QPalette::PlaceholderText), background});
    return pairs;
}

// The field display's night palette, whatever the appearance.
std::vector<Pair> nightPairs() {
    const QPalette night = AppColors::nightPalette();
    return {{"night text", night.color(QPalette::WindowText), night.color(QPalette::Window)},
            {"night secondary text", night.color(QPalette::PlaceholderText),
             night.color(QPalette::Window)},
            {"night button", night.color(QPalette::ButtonText), night.color(QPalette::Button)}};
}

// The summary card draws in the dark scheme over its sky, whatever the appearance.
std::vector<Pair> cardPairs() {
    const QPalette p = Appearance::darkPalette();
    std::vector<Pair> pairs;
    // Both skies are tried with each of the three card colours, six pairs in all, because a colour
    // that reads well on one sky can fail on the other.
    for (const QColor& sky : {CardColors::skyNight, CardColors::skyDay}) {
        pairs.push_back({"card text", p.color(QPalette::WindowText), sky});
        pairs.push_back({"card headline", CardColors::gold, sky});
        pairs.push_back({"card caption", CardColors::captionGrey, sky});
    }
    return pairs;
}

} // namespace

TEST(Contrast, RatiosFollowTheWcagFormula) {
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21, 1e-9);
    // Equal colours give 1, the lower end of the scale.
    EXPECT_NEAR(contrast(Qt::white, Qt::white), 1, 1e-9);
    // The grey that was too faint outdoors.
    EXPECT_NEAR(contrast(QColor(0x8e, 0x8e, 0x93), QColor(0xf3, 0xf2, 0xef)), 2.91, 0.01);
}

TEST(Contrast, EveryTextReachesFourAndAHalfToOneInBothAppearancesAndOnTheCard) {
    for (bool dark : {false, true}) {
        for (const Pair& pair : pairsOf(dark)) {
            EXPECT_GE(contrast(pair.text, pair.background), 4.5)
                << (dark ? "dark: " : "light: ") << pair.what << " "
                << pair.text.name().toStdString() << " on " << pair.background.name().toStdString();
        }
    }
    // These pairs do not depend on the appearance, so they are checked once, outside the loop
    // above.
    std::vector<Pair> fixed = cardPairs();
    for (const Pair& pair : nightPairs())
        fixed.push_back(pair);
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names every pair
    // that falls short.
    for (const Pair& pair : fixed) {
        EXPECT_GE(contrast(pair.text, pair.background), 4.5)
            << pair.what << " " << pair.text.name().toStdString() << " on "
            << pair.background.name().toStdString();
    }
}

// Secondary texts stay grey: legible, but still set apart from the primary text.
TEST(Contrast, SecondaryTextStaysASofterGreyThanPrimaryText) {
    for (bool dark : {false, true}) {
        const QPalette p = dark ? Appearance::darkPalette() : Appearance::lightPalette();
        const QColor app = AppColors::appBackground(dark);
        // The limit is relative to the primary text: at 15:1 for that, the grey must stay below
        // 9:1. Together with the floor of 4.5:1, both tests can pass only if the primary text has
        // more than 7.5:1 on this background.
        EXPECT_LT(contrast(p.color(QPalette::PlaceholderText), app),
                  contrast(p.color(QPalette::WindowText), app) * 0.6);
    }
}
