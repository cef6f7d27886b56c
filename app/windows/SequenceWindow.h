#pragma once

#include "app/eclipse/solver/Instant.h"
#include "app/sequence/run/SequenceDocument.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class CameraRig;
class CorvexaViewModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class SequenceCommandsModel;
class SequenceRun;
class SettingsStore;
class SleepInhibitor;
struct CameraJobReport;

// The camera sequence window: the commands of a sequence file with their local times and how
// they went, a countdown to the next, each camera's state (name, model, port, battery, free
// shots, last result), Start and Stop (which asks), Rehearse (the real sequence on the
// rehearsal clock, cameras firing), and the log of the run. Nothing fires until Start or
// Rehearse; a running sequence keeps the machine awake and is asked about before closing or
// quitting. One window at a time.
class SequenceWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Where a rehearsal begins: 10 s before the first command, or 3 min before second contact
    // (the maximum for a partial eclipse).
    enum class RehearsalStart { firstCommand, beforeTotality };

    // The window with its cameras (libgphoto2 unless the tests give their own).
    SequenceWindow(CorvexaViewModel& viewModel, SettingsStore& settings,
                   std::unique_ptr<CameraRig> cameras, QWidget* parent = nullptr);
    ~SequenceWindow() override;

    // Opens the window, or brings the open one forward.
    static SequenceWindow* open(CorvexaViewModel& viewModel);
    static SequenceWindow* current();
    // Opens the window and asks for a sequence file (not while one runs).
    static void chooseFile(CorvexaViewModel& viewModel, QWidget* parent);

    void load(const QString& path);
    void start();
    void rehearse(RehearsalStart from);
    // Stops a running sequence, after asking unless `ask` is false; true when it is stopped.
    bool stop(bool ask = true);
    bool isRunning() const;
    // Adds a network camera by its address ("ptpip:192.168.1.20", or the bare address).
    bool addNetworkCamera(const QString& address);
    void detectCameras();

    const SequenceDocument& document() const { return document_; }
    const SequenceRun* run() const { return run_.get(); }
    CameraRig& cameras() { return *rig_; }
    QTableView* commandsView() const { return commandsView_; }
    QTableWidget* camerasTable() const { return camerasTable_; }
    QPlainTextEdit* logView() const { return logView_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* rehearseButton() const { return rehearse_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildContent();
    void retranslate();
    void reload();
    void refreshCameras();
    void refreshButtons();
    void refreshStatus(Instant now);
    void startRun(bool rehearsal);
    void runFinished();
    void silenceWarnings();
    void commandFinished(int index);
    void jobReported(int camera, const CameraJobReport& report);
    void modelChanged();
    void saveCameras();
    QList<QPair<QString, QString>> storedCameras() const; // port and alias
    bool askToStop(const QString& messageKey);
    void appendLog(const QString& line);
    QString locale() const;

    CorvexaViewModel& viewModel_;
    SettingsStore& settings_;
    std::unique_ptr<CameraRig> rig_;
    SequenceDocument document_;
    std::unique_ptr<SequenceRun> run_;
    SleepInhibitor* inhibitor_ = nullptr;
    bool rehearsing_ = false;
    bool detecting_ = false;
    // The contacts the running sequence was laid on: a change of place or eclipse stops it.
    std::optional<LocalCircumstances> runCircumstances_;
    QStringList lastResults_; // per camera, as the table shows it

    QLabel* file_ = nullptr;
    QPushButton* open_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* commandsHeading_ = nullptr;
    QTableView* commandsView_ = nullptr;
    SequenceCommandsModel* commandsModel_ = nullptr;
    QLabel* camerasHeading_ = nullptr;
    QTableWidget* camerasTable_ = nullptr;
    QPushButton* detect_ = nullptr;
    QPushButton* addCamera_ = nullptr;
    QPushButton* removeCamera_ = nullptr;
    QLabel* logHeading_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* rehearse_ = nullptr;
    QAction* rehearseFromFirst_ = nullptr;
    QAction* rehearseBeforeTotality_ = nullptr;
};
