#pragma once

#include <QColor>

// The window background behind the main content ("AppBackground"), one shade per appearance.
namespace AppColors {
inline QColor appBackground(bool dark) {
    return dark ? QColor(0x1c, 0x1d, 0x21) : QColor(0xf3, 0xf2, 0xef);
}
} // namespace AppColors
