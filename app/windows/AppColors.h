#pragma once

#include <QColor>
#include <QPalette>

// The window background behind the main content ("AppBackground"), one shade per appearance, and
// the coloured texts drawn over it. Each text colour keeps 4.5:1 against the backgrounds of its
// appearance (a test computes the ratios), which is why the light ones are deeper than the
// symbols of the same hue.
namespace AppColors {
inline QColor appBackground(bool dark) {
    return dark ? QColor(0x1c, 0x1d, 0x21) : QColor(0xf3, 0xf2, 0xef);
}
// Problems and warnings in text (orange).
inline QColor warningText(bool dark) {
    return dark ? QColor(0xff, 0x95, 0x00) : QColor(0xa3, 0x52, 0x00);
}
// Errors that stop an action (red).
inline QColor errorText(bool dark) {
    return dark ? QColor(0xff, 0x69, 0x61) : QColor(0xc4, 0x1e, 0x14);
}
// The simulated eclipse's banner (purple).
inline QColor simulatedText(bool dark) {
    return dark ? QColor(0xc7, 0x7d, 0xff) : QColor(0x89, 0x44, 0xab);
}
// What matters most right now: the next event's row (blue).
inline QColor accentText(bool dark) {
    return dark ? QColor(0x6c, 0xb4, 0xff) : QColor(0x0b, 0x5c, 0xad);
}
// The field display's night palette: deep red on black, which keeps eyes adapted to the dark.
// Red alone reaches 4.5:1 on black only near full brightness, so the secondary red is only a
// little softer than the primary one.
inline QColor nightBackground() {
    return QColor(0x00, 0x00, 0x00);
}
inline QColor nightText() {
    return QColor(0xff, 0x3b, 0x30);
}
inline QColor nightSecondaryText() {
    return QColor(0xe6, 0x36, 0x2b);
}
inline QPalette nightPalette() {
    QPalette night;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        night.setColor(group, QPalette::Window, nightBackground());
        night.setColor(group, QPalette::Base, nightBackground());
        night.setColor(group, QPalette::AlternateBase, QColor(0x12, 0x00, 0x00));
        night.setColor(group, QPalette::Button, QColor(0x1a, 0x00, 0x00));
        night.setColor(group, QPalette::Light, QColor(0x5c, 0x10, 0x0c));
        night.setColor(group, QPalette::Midlight, QColor(0x40, 0x0a, 0x08));
        night.setColor(group, QPalette::Mid, QColor(0x30, 0x06, 0x04));
        night.setColor(group, QPalette::Dark, QColor(0x20, 0x04, 0x02));
        night.setColor(group, QPalette::Shadow, QColor(0x00, 0x00, 0x00));
        night.setColor(group, QPalette::Highlight, QColor(0x5c, 0x10, 0x0c));
        for (const auto role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
              QPalette::HighlightedText, QPalette::ToolTipText})
            night.setColor(group, role, nightText());
        night.setColor(group, QPalette::ToolTipBase, nightBackground());
        night.setColor(group, QPalette::PlaceholderText, nightSecondaryText());
    }
    return night;
}
// Whether a palette is a dark one, for widgets that are not told the appearance.
inline bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}
} // namespace AppColors
