#include "app/windows/EclipseSelectionView.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseDisplayText.h"
#include "app/state/text/Localized.h"
#include "app/timing/Clock.h"

EclipseSelectionView::EclipseSelectionView(EclipseCatalog& catalog, Clock& clock,
                                           std::function<void()> onChange, QWidget* parent)
    : QComboBox(parent), catalog_(catalog), clock_(clock), onChange_(std::move(onChange)) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &EclipseSelectionView::chosen);
    connect(&catalog_, &EclipseCatalog::eclipsesChanged, this, [this] {
        solve();
        refresh();
    });
    connect(&catalog_, &EclipseCatalog::selectedEclipseIDChanged, this,
            &EclipseSelectionView::refresh);
    refresh();
}

EclipseSelectionView::~EclipseSelectionView() = default;

void EclipseSelectionView::setLocale(const QString& locale) {
    locale_ = locale;
    refresh();
}

void EclipseSelectionView::setObserver(std::optional<Observer> observer) {
    observer_ = observer;
    solve();
    refresh();
}

void EclipseSelectionView::solve() {
    visibilities_.clear();
    nextEnd_.reset();
    if (!observer_)
        return;
    const Instant now = clock_.now();
    std::optional<Instant> nextEnd;
    for (const EclipseElements& eclipse : catalog_.eclipses()) {
        visibilities_.push_back(eclipseVisibility(
            eclipse, observer_->latitude, observer_->longitude, observer_->elevationMeters, now));
        // The first eclipse still to end marks the entries again when it does.
        const EclipseVisibility& seen = visibilities_.back();
        if (seen.kind != EclipseVisibility::Kind::past && seen.endsAt)
            nextEnd = nextEnd ? std::min(*nextEnd, *seen.endsAt) : *seen.endsAt;
    }
    if (nextEnd)
        nextEnd_ = clock_.runAt(*nextEnd, [this] {
            solve();
            refresh();
        });
}

void EclipseSelectionView::refresh() {
    filling_ = true;
    clear();
    setAccessibleName(localized(QStringLiteral("Eclipse"), locale_));
    const QString row = localized(QStringLiteral("eclipseSelection.row"), locale_);
    const QString withVisibility = localized(QStringLiteral("eclipseSelection.withView"), locale_);
    const std::vector<EclipseElements>& eclipses = catalog_.eclipses();
    for (std::size_t i = 0; i < eclipses.size(); ++i) {
        const EclipseElements& eclipse = eclipses[i];
        QString entry =
            row.arg(QString::fromStdString(eclipse.date), localizedTypeName(eclipse, locale_));
        if (i < visibilities_.size())
            entry = withVisibility.arg(entry, visibilityText(visibilities_[i], locale_));
        addItem(entry, QString::fromStdString(eclipse.id));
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
