#pragma once

#include <QWidget>
#include <optional>

struct EclipseElements;
class BusyIndicator;
class CorvexaViewModel;
class MapOpener;
class QLabel;
class QPushButton;

// The main window's map buttons under the summary: the orthographic and the animated map (each
// showing a spinner over its hidden title while it downloads), the interactive map in the web
// browser and the eclipse path. The buttons wrap to a second line rather than squeeze their
// titles; a failed download is written under them, again in each new language.
class MapButtonsRow : public QWidget {
    Q_OBJECT
  public:
    explicit MapButtonsRow(CorvexaViewModel& viewModel, QWidget* parent = nullptr);

    void retranslate();
    // Forgets the last error (a fresh window shows none).
    void clearError();
    QString errorText() const;
    // The font's pixel size follows the window's fit scale from this base.
    static constexpr int basePixelSize = 12;
    static constexpr int errorPixelSize = 13;

  signals:
    void pathRequested();
    // The error line appeared, changed or went away: the window arranges itself again.
    void errorChanged();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    void openMap(bool orthographic);
    void openInteractiveMap();

    CorvexaViewModel& viewModel_;
    MapOpener* opener_;
    QPushButton* orthographic_;
    QPushButton* animated_;
    QPushButton* interactive_;
    QPushButton* path_;
    BusyIndicator* orthographicBusy_;
    BusyIndicator* animatedBusy_;
    QLabel* error_;
};
