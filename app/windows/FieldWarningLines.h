#pragma once

#include <QWidget>

class CorvexaViewModel;
class QLabel;
class SleepInhibitor;

// The lines under the countdown rows for what would spoil the day unnoticed: spoken warnings
// that cannot be heard (while they are switched on), and a screen that may blank because the
// desktop would not keep it on. Written from their causes in the current language, so a switch
// of language writes them again; hidden while all is well.
class FieldWarningLines : public QWidget {
    Q_OBJECT
  public:
    // Without an inhibitor (a window that keeps nothing on) there is no screen line.
    FieldWarningLines(CorvexaViewModel& viewModel, SleepInhibitor* inhibitor,
                      QWidget* parent = nullptr);

    QString speechWarning() const;
    QString screenWarning() const;
    // The main window's fit scale (fonts follow it).
    void setScale(double scale);

  signals:
    // A line appeared, changed or went away: the window around it arranges itself again.
    void linesChanged();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    void recolour();

    CorvexaViewModel& viewModel_;
    SleepInhibitor* inhibitor_;
    QLabel* speech_;
    QLabel* screen_;
};
