#include "app/eclipse/EclipseCatalog.h"

#include "platform/settings/SettingsStore.h"

#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <variant>

namespace {

Instant currentInstant() {
    return std::chrono::time_point_cast<Seconds>(std::chrono::system_clock::now());
}

} // namespace

EclipseCatalog::EclipseCatalog(SettingsStore& settings, QObject* parent)
    : EclipseCatalog(settings, EclipseCatalogFile::loadBuiltIn(), currentInstant(), parent) {}

EclipseCatalog::EclipseCatalog(SettingsStore& settings,
                               const EclipseCatalogFile::LoadResult& loaded, Instant now,
                               QObject* parent)
    : QObject(parent), m_settings(settings) {
    if (const auto* error = std::get_if<EclipseCatalogFile::LoadError>(&loaded)) {
        QTextStream(stdout) << error->diagnostic << '\n';
    } else {
        m_eclipses = sortedByDate(std::get<std::vector<EclipseElements>>(loaded));
    }
    restoreSelection(now);
}

std::vector<EclipseElements> EclipseCatalog::sortedByDate(std::vector<EclipseElements> eclipses) {
    // Dates are written with four-digit years and two-digit months and days, so comparing the
    // texts is chronological; the stable sort keeps same-day entries in file order.
    std::stable_sort(
        eclipses.begin(), eclipses.end(),
        [](const EclipseElements& a, const EclipseElements& b) { return a.date < b.date; });
    return eclipses;
}

void EclipseCatalog::setSelectedEclipseID(const std::optional<QString>& id) {
    const bool changed = id != m_selectedEclipseID;
    m_selectedEclipseID = id;
    saveSelection();
    if (changed)
        emit selectedEclipseIDChanged();
}

std::optional<EclipseElements> EclipseCatalog::selectedEclipse() const {
    if (!m_selectedEclipseID)
        return std::nullopt;
    const std::string id = m_selectedEclipseID->toStdString();
    const auto found = std::find_if(m_eclipses.begin(), m_eclipses.end(),
                                    [&id](const EclipseElements& e) { return e.id == id; });
    if (found == m_eclipses.end())
        return std::nullopt;
    return *found;
}

std::optional<QString>
EclipseCatalog::defaultSelectionID(const std::vector<EclipseElements>& eclipses, Instant now) {
    for (const EclipseElements& e : eclipses) {
        const std::optional<Instant> t0 = e.t0Instant();
        if (t0 && *t0 >= now)
            return QString::fromStdString(e.id);
    }
    if (eclipses.empty())
        return std::nullopt;
    return QString::fromStdString(eclipses.back().id);
}

void EclipseCatalog::restoreSelection(Instant now) {
    const std::optional<QString> stored = m_settings.string(selectedEclipseIDKey);
    const bool storedExists = stored && std::any_of(m_eclipses.begin(), m_eclipses.end(),
                                                    [&stored](const EclipseElements& e) {
                                                        return e.id == stored->toStdString();
                                                    });
    m_selectedEclipseID = storedExists ? stored : defaultSelectionID(m_eclipses, now);
    saveSelection();
}

void EclipseCatalog::saveSelection() {
    if (m_selectedEclipseID)
        m_settings.setString(selectedEclipseIDKey, *m_selectedEclipseID);
    else
        m_settings.remove(selectedEclipseIDKey);
}
