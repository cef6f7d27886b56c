#pragma once

#include <QMessageBox>
#include <functional>
#include <optional>

// Asks whether a newly found place should refine a nearby remembered one. Knows only a name and
// a distance; the host carries out the choice.
namespace RefineAlert {

QString title(const QString& existingName, const std::optional<QString>& locale);
// The distance is written in whole metres, halves rounded away from zero.
QString message(const QString& existingName, double distanceMeters,
                const std::optional<QString>& locale);

// Shows the question window-modal over parent and returns at once. Exactly one of refine or
// saveSeparately runs when the user picks it; any other way of closing runs neither. dismissed
// runs last in every case. While open it follows the language the host announces
// (InterfaceLanguage).
QMessageBox* present(QWidget* parent, const QString& existingName, double distanceMeters,
                     const std::optional<QString>& locale, std::function<void()> refine,
                     std::function<void()> saveSeparately, std::function<void()> dismissed = {});

} // namespace RefineAlert
