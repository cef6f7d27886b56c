#pragma once

#include <QDialog>

class ClockStatusLine;
class CorvexaViewModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;

// The small window behind the clock status line: what was measured (the kernel's status, its
// error, the last offset from a time server or receiver), what that means for the countdowns,
// how to set the clock right on Debian, the time server to ask, whether to follow its offset,
// and "Check Now".
class ClockPanel : public QDialog {
    Q_OBJECT
  public:
    ClockPanel(ClockStatusLine& line, CorvexaViewModel& viewModel, SettingsStore& settings,
               QWidget* parent = nullptr);

    // Writes every text again from the current report, in the interface language.
    void refresh();

    // Controls and texts the checks look at.
    QString measuredText() const;
    QString meaningText() const;
    QString fixText() const;
    QLineEdit* serverField() const { return server_; }
    QCheckBox* correctionToggle() const { return correct_; }
    QPushButton* checkNowButton() const { return checkNow_; }

  private:
    void storeServer();

    ClockStatusLine& line_;
    CorvexaViewModel& viewModel_;
    SettingsStore& settings_;
    QLabel* measured_;
    QLabel* meaning_;
    QLabel* fix_;
    QLabel* commands_;
    QLabel* serverLabel_;
    QLineEdit* server_;
    QCheckBox* correct_;
    QPushButton* checkNow_;
    QPushButton* close_;
    bool checking_ = false;
};
