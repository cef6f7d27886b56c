#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Symbols are named as in the maker's other products ("location.fill", "clock.arrow.circlepath").
// The desktop's icon theme answers first where it has a matching icon; our own small SVGs stand
// in otherwise, drawn in the palette's text colour at paint time so that they follow a change of
// appearance without being rebuilt.
namespace Symbols {

QIcon icon(const QString& symbol);
// Our own drawing in a fixed colour, for symbols whose colour carries meaning (the orange warning).
QIcon tinted(const QString& symbol, const QColor& color);
// True when we ship a drawing of that symbol.
bool has(const QString& symbol);

} // namespace Symbols
