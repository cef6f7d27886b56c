// libgphoto2 against the loopback PTP/IP camera: first the gphoto2 tool, which shows that the
// fixture is a camera libgphoto2 accepts, then our own use of it.
#include "LoopbackCamera.h"

#include "platform/camera/CameraPort.h"
#include "platform/camera/GphotoCamera.h"

#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Property codes as they appear in the camera's record. Exposure times are in units of 0.1 ms (1/3
// s is 3333), f-numbers in hundredths (f/5.6 is 560), and the exposure index is the ISO value
// itself.
constexpr qint64 exposureTime = 0x500D;
constexpr qint64 fNumber = 0x5007;
constexpr qint64 exposureIndex = 0x500F;

struct Tool {
    int exitCode = -1;
    QString output;
};

// Blocks for up to 60 s, which is fine because the camera is a process of its own and needs no
// event loop here. Error output is merged into the normal output, so a failed expectation can
// print all of it.
Tool gphoto2(const QString& port, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("gphoto2"),
                  QStringList{QStringLiteral("--port"), port, QStringLiteral("--camera"),
                              QStringLiteral("PTP/IP Camera")} +
                      arguments);
    process.waitForFinished(60000);
    // A crashed tool is reported as -1, so its exit code cannot be taken for success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Values in the order the camera received them, repeats included, so a comparison with the whole
// vector also catches a setting sent twice. Entries without a parameter or a value are passed
// over.
std::vector<qint64> valuesSet(const LoopbackCamera& camera, qint64 property) {
    std::vector<qint64> values;
    for (const auto& op : camera.operations(QStringLiteral("0x1016"))) {
        if (!op.parameters.isEmpty() && op.parameters.front() == property && op.value)
            values.push_back(*op.value);
    }
    return values;
}

} // namespace

TEST(CameraPort, AddressesBecomeLibgphoto2Paths) {
    // A missing port becomes 15740, and the port is written twice, the second time for the event
    // connection. USB addresses pass unchanged.
    EXPECT_EQ(CameraPort::gphotoPath("ptpip:192.168.1.20"), "ptpip:192.168.1.20:15740:15740");
    EXPECT_EQ(CameraPort::gphotoPath("ptpip:127.0.0.1:5555"), "ptpip:127.0.0.1:5555:5555");
    EXPECT_EQ(CameraPort::gphotoPath("usb:001,005"), "usb:001,005");
    // Each one breaks a different rule: a host name instead of numbers, ports just outside 1 to
    // 65535, a sign before the port, a second port, a path in place of a bus number, an unknown
    // scheme, nothing after the scheme, nothing at all.
    for (const char* bad :
         {"ptpip:camera.local", "ptpip:1.2.3.4:0", "ptpip:1.2.3.4:65536", "ptpip:1.2.3.4:+80",
          "ptpip:1.2.3.4:80:81", "usb:../x", "disk:/tmp", "ptpip:", ""})
        EXPECT_FALSE(CameraPort::gphotoPath(bad)) << bad;
}

TEST(GphotoTool, TalksToTheLoopbackCamera) {
    // libgphoto2 2.5.30 opens the event connection of ptpip:HOST:PORT on 15740, whatever PORT
    // says; the camera takes it there too when that port is free.
    QTcpServer probe;
    // Listening is the test for a free port; the probe has to be closed again before the camera
    // starts, or the camera itself could not take the port.
    const bool standardPortFree = probe.listen(QHostAddress::LocalHost, 15740);
    probe.close();
    LoopbackCamera camera(standardPortFree
                              ? QStringList{QStringLiteral("--event-port"), QStringLiteral("15740")}
                              : QStringList{});
    ASSERT_TRUE(camera.isListening());
    // The form that names the event port works everywhere; the plain form where 15740 is ours.
    QStringList ports{QStringLiteral("%1:%2").arg(camera.address()).arg(camera.port())};
    // Put in front so that the settings and the capture below, which use the first entry, go
    // through the plain form whenever it can work.
    if (standardPortFree)
        ports.prepend(camera.address());
    for (const QString& port : ports) {
        const Tool summary = gphoto2(port, {QStringLiteral("--summary")});
        EXPECT_EQ(summary.exitCode, 0) << summary.output.toStdString();
        EXPECT_TRUE(summary.output.contains(QStringLiteral("Model: Loopback Camera")))
            << summary.output.toStdString();
        EXPECT_TRUE(summary.output.contains(QStringLiteral("Generic Image Capture")));
        EXPECT_TRUE(summary.output.contains(QStringLiteral("Free Space (Images): 1234")));
    }
    const QString port = ports.front();
    EXPECT_EQ(gphoto2(port, {QStringLiteral("--set-config"), QStringLiteral("iso=400")}).exitCode,
              0);
    EXPECT_EQ(gphoto2(port, {QStringLiteral("--set-config"), QStringLiteral("shutterspeed=1/1250")})
                  .exitCode,
              0);
    EXPECT_EQ(gphoto2(port, {QStringLiteral("--trigger-capture")}).exitCode, 0);
    // One entry each: the summaries before have set neither property, and each --set-config has
    // sent its value once.
    EXPECT_EQ(valuesSet(camera, exposureIndex), std::vector<qint64>{400});
    EXPECT_EQ(valuesSet(camera, exposureTime), std::vector<qint64>{8}); // 0.8 ms, the nearest
    EXPECT_EQ(camera.operations(QStringLiteral("0x100E")).size(), 1u);
    // Comes last on purpose of order: by now the checks with the three-part form have run, and a
    // failure among them still counts.
    if (!standardPortFree)
        GTEST_SKIP() << "port 15740 is taken here: only ptpip:HOST:PORT:PORT was tried";
}

TEST(GphotoCamera, SetsTheExposureReleasesTheShutterAndReadsTheState) {
    LoopbackCamera camera;
    ASSERT_TRUE(camera.isListening());
    std::string error;
    std::unique_ptr<GphotoCamera> device =
        GphotoCamera::open(camera.address().toStdString(), error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->model(), "Loopback Camera");

    const CameraOutcome set = device->applyExposure({1.0 / 1250, 5.6, 400});
    // Success with an empty message means that all three settings were taken. Success with a
    // message means that one was left out, as in the test without aperture control.
    EXPECT_TRUE(set.ok) << set.message;
    EXPECT_TRUE(set.message.empty()) << set.message;
    // Between two stops the nearest on a logarithmic scale: 1/3 s is 3333, f/7 is f/7.1.
    EXPECT_TRUE(device->applyExposure({1.0 / 3, 7.0, 1000}).ok);
    // Two calls, two values for each property, in the order of the calls: 1/1250 s is 0.8 ms and
    // is stored as 8.
    EXPECT_EQ(valuesSet(camera, exposureTime), (std::vector<qint64>{8, 3333}));
    EXPECT_EQ(valuesSet(camera, fNumber), (std::vector<qint64>{560, 710}));
    EXPECT_EQ(valuesSet(camera, exposureIndex), (std::vector<qint64>{400, 1000}));

    EXPECT_TRUE(device->trigger().ok);
    EXPECT_EQ(camera.operations(QStringLiteral("0x100E")).size(), 1u);
    const std::optional<CameraState> state = device->readState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->batteryPercent, 80);
    // One less than the 1234 the gphoto2 tool reads from a fresh camera, because the shot above
    // used one; the state therefore has to be read after the trigger.
    EXPECT_EQ(state->freeShots, 1233);
    // From the second exposure; the 400 of the first has been overwritten.
    EXPECT_EQ(state->iso, "1000");
    EXPECT_TRUE(device->ping().ok);

    // The picture can be copied afterwards, under its own name.
    QTemporaryDir folder;
    const std::vector<CameraPicture> pictures = device->takeAddedFiles(1000);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(pictures.size(), 1u);
    const CameraOutcome copied = device->download(pictures.front(), folder.path().toStdString());
    EXPECT_TRUE(copied.ok) << copied.message;
    EXPECT_TRUE(QFile::exists(folder.filePath(QString::fromStdString(pictures.front().name))));
}

TEST(GphotoCamera, ALensWithoutApertureControlIsToldAndTheShotGoesOn) {
    LoopbackCamera camera({QStringLiteral("--no-aperture")});
    ASSERT_TRUE(camera.isListening());
    std::string error;
    std::unique_ptr<GphotoCamera> device =
        GphotoCamera::open(camera.address().toStdString(), error);
    ASSERT_TRUE(device) << error;
    const CameraOutcome set = device->applyExposure({1.0 / 500, 8.0, 200});
    EXPECT_TRUE(set.ok);
    EXPECT_NE(set.message.find("aperture"), std::string::npos);
    // The shutter time still arrives, 1/500 s as 20, so the missing aperture does not cut the
    // other settings short.
    EXPECT_EQ(valuesSet(camera, exposureTime), std::vector<qint64>{20});
    EXPECT_TRUE(device->trigger().ok);
}

TEST(GphotoCamera, NobodyAtTheAddressIsAReasonNotAHang) {
    QTcpServer reserved; // a port where nothing speaks PTP/IP
    ASSERT_TRUE(reserved.listen(QHostAddress::LocalHost));
    // Read before close(), as a server that no longer listens reports port 0. Letting the system
    // choose the port and then freeing it gives a number where a connection finds no listener.
    const quint16 port = reserved.serverPort();
    reserved.close();
    std::string error;
    EXPECT_FALSE(
        GphotoCamera::open(QStringLiteral("ptpip:127.0.0.1:%1").arg(port).toStdString(), error));
    EXPECT_FALSE(error.empty());
    // An address that cannot be parsed gives no camera either, just like one that does not answer.
    EXPECT_FALSE(GphotoCamera::open("ptpip:nowhere", error));
}
