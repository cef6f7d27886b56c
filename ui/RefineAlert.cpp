#include "ui/RefineAlert.h"

#include "ui/UiStrings.h"

#include <QPushButton>
#include <cmath>

namespace RefineAlert {

QString title(const QString& existingName, const std::optional<QString>& locale) {
    return uiText(QStringLiteral("refine.title"), locale).arg(existingName);
}

QString message(const QString& existingName, double distanceMeters,
                const std::optional<QString>& locale) {
    const long long metres = std::isfinite(distanceMeters) ? std::llround(distanceMeters) : 0;
    return uiText(QStringLiteral("refine.message"), locale)
        .arg(existingName, QString::number(metres));
}

QMessageBox* present(QWidget* parent, const QString& existingName, double distanceMeters,
                     const std::optional<QString>& locale, std::function<void()> refine,
                     std::function<void()> saveSeparately, std::function<void()> dismissed) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(title(existingName, locale));
    box->setText(title(existingName, locale));
    box->setInformativeText(message(existingName, distanceMeters, locale));
    QPushButton* refineButton =
        box->addButton(uiText(QStringLiteral("refine.refine"), locale), QMessageBox::AcceptRole);
    QPushButton* separateButton = box->addButton(
        uiText(QStringLiteral("refine.separately"), locale), QMessageBox::ActionRole);
    QPushButton* cancelButton =
        box->addButton(uiText(QStringLiteral("refine.cancel"), locale), QMessageBox::RejectRole);
    box->setDefaultButton(refineButton);
    box->setEscapeButton(cancelButton);
    refineButton->setObjectName(QStringLiteral("refine"));
    separateButton->setObjectName(QStringLiteral("separately"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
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
    box->open();
    return box;
}

} // namespace RefineAlert
