/*
 * Asks whether to refine an existing entry, save separately or cancel, and reports the answer
 * through callbacks. present builds the box, words it through title and message, then opens it
 * without blocking. The wording is applied again when the interface language changes.
 */
#include "ui/RefineAlert.h"

#include "ui/InterfaceLanguage.h"
#include "ui/UiStrings.h"

#include <QPushButton>
#include <cmath>

namespace RefineAlert {

QString title(const QString& existingName, const std::optional<QString>& locale) {
    return uiText(QStringLiteral("refine.title"), locale).arg(existingName);
}

QString message(const QString& existingName, double distanceMeters,
                const std::optional<QString>& locale) {
    // Rounds halves away from zero, so 12.5 gives 13; NaN and infinity have no integer value and
    // become 0.
    const long long metres = std::isfinite(distanceMeters) ? std::llround(distanceMeters) : 0;
    // Both values go in through one arg call, so a name that itself contains "%2" is not filled in
    // with the distance.
    return uiText(QStringLiteral("refine.message"), locale)
        .arg(existingName, QString::number(metres));
}

QMessageBox* present(QWidget* parent, const QString& existingName, double distanceMeters,
                     const std::optional<QString>& locale, std::function<void()> refine,
                     std::function<void()> saveSeparately, std::function<void()> dismissed) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality blocks only the parent's window, so without a parent the whole application
    // is blocked instead.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    QPushButton* refineButton = box->addButton(QString(), QMessageBox::AcceptRole);
    QPushButton* separateButton = box->addButton(QString(), QMessageBox::ActionRole);
    QPushButton* cancelButton = box->addButton(QString(), QMessageBox::RejectRole);
    box->setDefaultButton(refineButton);
    box->setEscapeButton(cancelButton);
    refineButton->setObjectName(QStringLiteral("refine"));
    separateButton->setObjectName(QStringLiteral("separately"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // Captures by value, since it can run again after present has returned and its arguments are
    // gone.
    auto label = [=](const std::optional<QString>& language) {
        box->setWindowTitle(title(existingName, language));
        box->setText(title(existingName, language));
        box->setInformativeText(message(existingName, distanceMeters, language));
        refineButton->setText(uiText(QStringLiteral("refine.refine"), language));
        separateButton->setText(uiText(QStringLiteral("refine.separately"), language));
        cancelButton->setText(uiText(QStringLiteral("refine.cancel"), language));
    };
    label(locale);
    // The question stays open while the user may switch the language elsewhere.
    InterfaceLanguage::follow(box, label);
    // The clicked button is compared by pointer, as custom buttons have no standard result code.
    // The chosen callback runs first, then dismissed, which also follows a cancel.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, refineButton, separateButton, refine, saveSeparately, dismissed] {
                         QAbstractButton* clicked = box->clickedButton();
                         if (clicked == refineButton && refine)
                             refine();
                         else if (clicked == separateButton && saveSeparately)
                             saveSeparately();
                         if (dismissed)
                             dismissed();
                     });
    // Returns at once, and the box deletes itself when closed, so a caller keeping the pointer
    // needs a guarded one.
    box->open();
    return box;
}

} // namespace RefineAlert
