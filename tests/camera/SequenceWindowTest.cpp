// The camera sequence window, with a loopback camera where it fires.
#include "LoopbackCamera.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/sequence/run/CameraRig.h"
#include "app/sequence/run/SequenceRun.h"
#include "app/state/CorvexaViewModel.h"
#include "app/windows/QuitGuard.h"
#include "app/windows/SequenceCommandsModel.h"
#include "app/windows/SequenceWindow.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next message box with the button that reads `text`.
void answerNextQuestion(const QString& text) {
    QTimer::singleShot(50, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << text.toStdString();
    });
}

struct WindowFixture {
    MemorySettingsStore settings;
    QTemporaryDir folder;
    std::unique_ptr<CorvexaViewModel> viewModel;
    QPointer<SequenceWindow> window;

    WindowFixture() {
        SettingsStore::setStandard(&settings);
        const ManualLocation dallas{QStringLiteral("Dallas, Texas"), 32.7767, -96.797, 131};
        settings.setData(LocationStore::manualLocationKey, *dallas.toJson());
        settings.setString(EclipseCatalog::selectedEclipseIDKey, QStringLiteral("SE2024Apr08T"));
        settings.setString(QStringLiteral("positionSource"),
                           QStringLiteral("fixed:32.7767,-96.797,131"));
        CorvexaViewModel::Environment environment;
        environment.settings = &settings;
        environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
        viewModel = std::make_unique<CorvexaViewModel>(std::move(environment));
    }
    ~WindowFixture() {
        delete window;
        SettingsStore::setStandard(nullptr);
    }

    void openWindow(const QList<CameraRig::Camera>& cameras = {}) {
        auto rig = std::make_unique<CameraRig>();
        window = new SequenceWindow(*viewModel, settings, std::move(rig));
        window->cameras().setCameras(cameras);
        window->show();
    }

    QString write(const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QString cell(int row, int column) const {
        const auto* model = window->commandsView()->model();
        return model->data(model->index(row, column)).toString();
    }
};

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

TEST(SequenceWindow, ListsTheCommandsWithWarningsAndRefusesAFaultyFile) {
    WindowFixture f;
    f.openWindow();
    f.window->load(f.write(QStringLiteral("good.txt"),
                           "take_picture, C2, -, 0:00:05, EOS R5, 1/1000, 8, 100, Ring\n"
                           "take_picture, C2, +, 0:05:00, EOS R5, 1/1000, 8, 100\n"
                           "voice_prompt, C2, -, 0:00:10, C2_IN_10_SECONDS\n"));
    ASSERT_EQ(f.window->commandsView()->model()->rowCount(), 3);
    EXPECT_EQ(f.cell(0, SequenceCommandsModel::line), QStringLiteral("3"));
    EXPECT_TRUE(f.cell(0, SequenceCommandsModel::time).startsWith(QStringLiteral("08-Apr-2024 ")));
    EXPECT_EQ(f.cell(1, SequenceCommandsModel::settings),
              QStringLiteral("1/1000 s f/8 ISO 100 — Ring"));
    EXPECT_TRUE(f.cell(2, SequenceCommandsModel::status).contains(QStringLiteral("third contact")))
        << f.cell(2, SequenceCommandsModel::status).toStdString();
    EXPECT_TRUE(f.window->startButton()->isEnabled());
    EXPECT_FALSE(f.window->stopButton()->isEnabled());
    EXPECT_EQ(f.window->statusLabel()->text(), QStringLiteral("Commands: 3; warnings: 1"));

    f.window->load(f.write(QStringLiteral("bad.txt"),
                           "take_picture, C2, -, 0:00:05, EOS R5, 1/1000, 8, 100\n"
                           "take_picture, C9, -, 0:00:05, EOS R5, 1/1000, 8, 100\n"));
    EXPECT_EQ(f.window->commandsView()->model()->rowCount(), 0);
    EXPECT_TRUE(f.window->logView()->toPlainText().startsWith(QStringLiteral("bad.txt:2:15: ")))
        << f.window->logView()->toPlainText().toStdString();
    EXPECT_FALSE(f.window->startButton()->isEnabled());
    EXPECT_FALSE(f.window->rehearseButton()->isEnabled());

    // Spanish throughout, errors included; the tables and the log are named for screen readers.
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Secuencia de cámara"));
    EXPECT_TRUE(
        f.window->logView()->toPlainText().contains(QStringLiteral("no es una referencia")));
    EXPECT_EQ(accessibleName(f.window->commandsView()), QStringLiteral("Órdenes"));
    EXPECT_EQ(accessibleName(f.window->camerasTable()), QStringLiteral("Cámaras"));
    EXPECT_EQ(accessibleName(f.window->logView()), QStringLiteral("Registro"));
    EXPECT_TRUE(f.window->startButton()->text().contains(QLatin1Char('&')));
}

TEST(SequenceWindow, ARehearsalFiresTheCameraAndStoppingOrQuittingAsksFirst) {
    LoopbackCamera camera;
    ASSERT_TRUE(camera.isListening());
    WindowFixture f;
    f.openWindow({{camera.address(), QStringLiteral("Main")}});
    ASSERT_TRUE(waitFor([&] { return f.window->cameras().status(0).connected; }, 20000));
    ASSERT_TRUE(waitFor(
        [&] { return f.window->camerasTable()->item(0, 3)->text() == QLatin1String("80%"); },
        5000));
    EXPECT_EQ(f.window->camerasTable()->item(0, 1)->text(), QStringLiteral("Loopback Camera"));

    f.window->load(f.write(QStringLiteral("two.txt"),
                           "take_picture, C2, -, 0:00:00, Main, 1/1000, 8, 100, First\n"
                           "take_picture, C2, +, 0:01:00, Main, 1/1000, 8, 100, Later\n"));
    EXPECT_TRUE(camera.operations(QStringLiteral("0x100E")).empty()); // nothing before Start
    f.window->rehearse(SequenceWindow::RehearsalStart::firstCommand);
    EXPECT_TRUE(f.viewModel->isRehearsal());
    EXPECT_TRUE(f.window->isRunning());
    EXPECT_FALSE(f.window->startButton()->isEnabled());
    ASSERT_TRUE(
        waitFor([&] { return f.window->run()->states()[0].result != SequenceRun::Result::pending; },
                30000));
    EXPECT_EQ(f.window->run()->states()[0].result, SequenceRun::Result::ok);
    EXPECT_EQ(camera.operations(QStringLiteral("0x100E")).size(), 1u);
    EXPECT_TRUE(f.cell(0, SequenceCommandsModel::status).startsWith(QStringLiteral("done — Main")));
    EXPECT_TRUE(f.window->logView()->toPlainText().contains(QStringLiteral("take_picture")));

    answerNextQuestion(QStringLiteral("Keep Running"));
    EXPECT_FALSE(QuitGuard::mayQuit());
    EXPECT_TRUE(f.window->isRunning());
    answerNextQuestion(QStringLiteral("Stop the Sequence"));
    EXPECT_TRUE(f.window->stop());
    EXPECT_FALSE(f.window->isRunning());
    EXPECT_EQ(f.window->run()->states()[1].result, SequenceRun::Result::skipped);
    // The rehearsal clock goes with the rehearsal.
    ASSERT_TRUE(waitFor([&] { return !f.viewModel->isRehearsal(); }, 5000));
    EXPECT_TRUE(QuitGuard::mayQuit());
    EXPECT_EQ(camera.operations(QStringLiteral("0x100E")).size(), 1u);
}
