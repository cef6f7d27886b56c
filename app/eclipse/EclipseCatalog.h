#pragma once

#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/Instant.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class SettingsStore;

// The eclipses the application knows, in date order, and the one the user selected, which is
// remembered under the settings key "selectedEclipseID". Created once on the main thread; the
// file is read only while constructing. Load failures leave the catalog empty and write one
// "EclipseCatalog: ..." line on standard output.
class EclipseCatalog : public QObject {
    Q_OBJECT

  public:
    // The built-in catalog; the default selection is taken relative to the current time.
    explicit EclipseCatalog(SettingsStore& settings, QObject* parent = nullptr);
    // An already loaded (or failed) file; `now` decides the default selection.
    EclipseCatalog(SettingsStore& settings, const EclipseCatalogFile::LoadResult& loaded,
                   Instant now, QObject* parent = nullptr);

    // Sorted ascending by date text; entries with the same date keep their file order.
    const std::vector<EclipseElements>& eclipses() const { return m_eclipses; }

    std::optional<QString> selectedEclipseID() const { return m_selectedEclipseID; }
    // Every assignment is saved at once; an absent value removes the stored key.
    void setSelectedEclipseID(const std::optional<QString>& id);

    // The first entry whose id is the selected one; absent when there is none.
    std::optional<EclipseElements> selectedEclipse() const;

    // The id of the first entry whose reference instant is at or after `now`, else the last
    // entry's; absent for an empty list. Entries without an instant never qualify early.
    static std::optional<QString> defaultSelectionID(const std::vector<EclipseElements>& eclipses,
                                                     Instant now);

    // Ascending by date text; same-day entries keep their order.
    static std::vector<EclipseElements> sortedByDate(std::vector<EclipseElements> eclipses);

    static inline const QString selectedEclipseIDKey = QStringLiteral("selectedEclipseID");

  signals:
    void eclipsesChanged();
    void selectedEclipseIDChanged();

  private:
    void restoreSelection(Instant now);
    void saveSelection();

    SettingsStore& m_settings;
    std::vector<EclipseElements> m_eclipses;
    std::optional<QString> m_selectedEclipseID;
};
