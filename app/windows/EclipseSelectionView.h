#pragma once

#include <QComboBox>
#include <functional>

class EclipseCatalog;

// The pop-up with which the user picks the eclipse to follow. Choosing one saves the selection
// and then runs onChange (the main window recomputes and restarts the map prefetch).
class EclipseSelectionView : public QComboBox {
    Q_OBJECT
  public:
    EclipseSelectionView(EclipseCatalog& catalog, std::function<void()> onChange,
                         QWidget* parent = nullptr);
    // Rebuilds the entries in the given interface locale and shows the catalog's selection.
    void setLocale(const QString& locale);
    // Re-reads the catalog (its entries or its selection changed elsewhere).
    void refresh();

  private:
    void chosen(int index);

    EclipseCatalog& catalog_;
    std::function<void()> onChange_;
    QString locale_ = QStringLiteral("en");
    bool filling_ = false;
};
