#include "app/windows/EclipseSelectionView.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseDisplayText.h"
#include "app/state/text/Localized.h"

EclipseSelectionView::EclipseSelectionView(EclipseCatalog& catalog, std::function<void()> onChange,
                                           QWidget* parent)
    : QComboBox(parent), catalog_(catalog), onChange_(std::move(onChange)) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &EclipseSelectionView::chosen);
    connect(&catalog_, &EclipseCatalog::eclipsesChanged, this, &EclipseSelectionView::refresh);
    connect(&catalog_, &EclipseCatalog::selectedEclipseIDChanged, this,
            &EclipseSelectionView::refresh);
    refresh();
}

void EclipseSelectionView::setLocale(const QString& locale) {
    locale_ = locale;
    refresh();
}

void EclipseSelectionView::refresh() {
    filling_ = true;
    clear();
    setAccessibleName(localized(QStringLiteral("Eclipse"), locale_));
    const QString row = localized(QStringLiteral("eclipseSelection.row"), locale_);
    for (const EclipseElements& eclipse : catalog_.eclipses()) {
        addItem(row.arg(QString::fromStdString(eclipse.date), localizedTypeName(eclipse, locale_)),
                QString::fromStdString(eclipse.id));
    }
    const QString selected = catalog_.selectedEclipseID().value_or(QString());
    setCurrentIndex(selected.isEmpty() ? -1 : findData(selected));
    filling_ = false;
}

void EclipseSelectionView::chosen(int index) {
    if (filling_ || index < 0)
        return;
    catalog_.setSelectedEclipseID(itemData(index).toString());
    if (onChange_)
        onChange_();
}
