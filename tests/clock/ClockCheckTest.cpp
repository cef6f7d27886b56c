// The clock check: SNTP packets and a query against a server on loopback, NMEA times, the
// status line, and a countdown corrected by a measured offset.
#include "tests/clock/LoopbackSntpServer.h"

#include "app/state/ClockCheck.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/FakeClock.h"
#include "app/timing/ShiftedClock.h"
#include "platform/clock/NmeaTime.h"
#include "platform/clock/SntpQuery.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::optional<KernelClockStatus> synchronizedKernel() {
    return KernelClockStatus{true, 0.004, 0.2};
}
std::optional<KernelClockStatus> freeRunningKernel() {
    return KernelClockStatus{false, 0, 16};
}

QByteArray serverReply(std::uint64_t originate, int stratum = 2, int mode = 4, int leap = 0) {
    QByteArray packet(SntpPacket::size, '\0');
    packet[0] = static_cast<char>((leap << 6) | (4 << 3) | mode);
    packet[1] = static_cast<char>(stratum);
    const std::uint64_t values[] = {originate, SntpPacket::timestampFromUnix(1.8e9),
                                    SntpPacket::timestampFromUnix(1.8e9 + 0.001)};
    for (int field = 0; field < 3; ++field) {
        std::uint64_t value = values[field];
        for (int i = 7; i >= 0; --i, value >>= 8)
            packet[24 + field * 8 + i] = static_cast<char>(value & 0xff);
    }
    return packet;
}

// The application's state over test settings, speaking into a recording.
std::unique_ptr<CorvexaViewModel> modelOver(SettingsStore& settings) {
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    return std::make_unique<CorvexaViewModel>(std::move(environment));
}

} // namespace

TEST(SntpPacket, TimestampsRoundTripAcrossTheEraOf2036) {
    for (double t : {0.0, 1.7e9 + 0.25, 2085978495.5, 2085978496.0, 2.2e9}) {
        EXPECT_NEAR(SntpPacket::unixFromTimestamp(SntpPacket::timestampFromUnix(t)), t, 1e-6) << t;
    }
    const QByteArray request = SntpPacket::request(0x0123456789abcdefULL);
    ASSERT_EQ(request.size(), 48);
    EXPECT_EQ(request[0], char(0x23)); // version 4, client
    EXPECT_EQ(request.mid(40).toHex(), "0123456789abcdef");
}

TEST(SntpPacket, OnlyASynchronizedServersAnswerToOurRequestCounts) {
    const std::uint64_t sent = SntpPacket::timestampFromUnix(1.8e9);
    ASSERT_TRUE(SntpPacket::parseReply(serverReply(sent), sent));
    const struct {
        const char* name;
        QByteArray packet;
    } refused[] = {
        {"another request's answer", serverReply(sent + 1)},
        {"kiss of death", serverReply(sent, 0)},
        {"stratum 16", serverReply(sent, 16)},
        {"a client packet", serverReply(sent, 2, 3)},
        {"unsynchronized server", serverReply(sent, 2, 4, 3)},
        {"short", serverReply(sent).left(47)},
        {"no clock readings", serverReply(sent).left(32) + QByteArray(16, '\0')},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(SntpPacket::parseReply(r.packet, sent)) << r.name;

    // An answer to us that refuses is told apart from noise, which only a time-out ends.
    using Kind = SntpPacket::Reply::Kind;
    EXPECT_EQ(SntpPacket::readReply(serverReply(sent, 0, 4, 3), sent).kind, Kind::unsynchronized);
    EXPECT_EQ(SntpPacket::readReply(serverReply(sent, 16), sent).kind, Kind::unsynchronized);
    EXPECT_EQ(SntpPacket::readReply(serverReply(sent + 1, 0, 4, 3), sent).kind, Kind::notOurs);
    QByteArray kiss = serverReply(sent, 0);
    kiss.replace(12, 4, "RATE");
    const SntpPacket::Reply refusal = SntpPacket::readReply(kiss, sent);
    EXPECT_EQ(refusal.kind, Kind::refused);
    EXPECT_EQ(refusal.kissCode, "RATE");

    // RFC 4330's example: 1 s each way, the server 0.5 s ahead.
    const auto m = SntpPacket::measure(100.0, {101.5, 101.6, 2}, 102.1);
    EXPECT_NEAR(m.offsetSeconds, 0.5, 1e-9);
    EXPECT_NEAR(m.roundTripSeconds, 2.0, 1e-9);
}

TEST(SntpQuery, ServerTexts) {
    using Server = std::optional<std::pair<QString, quint16>>;
    EXPECT_EQ(SntpQuery::parseServer("pool.ntp.org"), (Server{{"pool.ntp.org", 123}}));
    EXPECT_EQ(SntpQuery::parseServer(" 127.0.0.1:1230 "), (Server{{"127.0.0.1", 1230}}));
    EXPECT_EQ(SntpQuery::parseServer("[::1]:999"), (Server{{"::1", 999}}));
    EXPECT_EQ(SntpQuery::parseServer("::1"), (Server{{"::1", 123}}));
    for (const char* bad : {"", "host:", "host:0", "host:70000", "host:x", "[::1", "[nope]:1",
                            "a b", "http://x", "[::1]x"})
        EXPECT_FALSE(SntpQuery::parseServer(bad)) << bad;
}

TEST(ClockCheck, MeasuresALoopbackServerAheadAndCorrectsTheCountdown) {
    LoopbackSntpServer server(1.5);
    MemorySettingsStore settings;
    settings.setBoolean("correctClockOffset", true);
    const std::unique_ptr<CorvexaViewModel> state = modelOver(settings);
    CorvexaViewModel& model = *state;
    ClockCheck check(settings, &model, &synchronizedKernel);

    // Nothing is sent without a server.
    EXPECT_FALSE(check.measure());
    EXPECT_EQ(server.requests, 0);

    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    ASSERT_TRUE(check.measure(server.address()));
    ASSERT_TRUE(finished.wait(3000));
    const ClockReport& report = check.report();
    ASSERT_TRUE(report.offsetSeconds) << report.queryError.toStdString();
    EXPECT_NEAR(*report.offsetSeconds, 1.5, 0.05);
    EXPECT_EQ(report.source, "sntp " + server.address());
    EXPECT_TRUE(report.synchronized);

    // The countdown runs on the server's time.
    EXPECT_NEAR(model.clock().correction().count(), 1.5, 0.05);
    model.countdownEngine().tick();
    const double ahead = (model.countdownEngine().now() - model.clock().base().now()).count();
    EXPECT_NEAR(ahead, 1.5, 0.05);

    const ClockStatusText corrected = clockStatusText(report, true, "en");
    EXPECT_EQ(corrected.text, "Clock is 1.5 s slow — countdowns corrected");
    EXPECT_FALSE(corrected.warning);

    // Turned off, the system clock is used as it is.
    settings.setBoolean("correctClockOffset", false);
    check.applyCorrection();
    EXPECT_EQ(model.clock().correction().count(), 0);
}

TEST(ClockCheck, ASilentServerTimesOutAndTheSettingNamesTheServer) {
    LoopbackSntpServer silent(0, false);
    MemorySettingsStore settings;
    settings.setString("timeServer", silent.address());
    ClockCheck check(settings, nullptr, &freeRunningKernel);
    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    ASSERT_TRUE(check.measure(QString(), 300));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_EQ(silent.requests, 1);
    EXPECT_FALSE(check.report().offsetSeconds);
    EXPECT_TRUE(check.report().queryError.startsWith("no answer from 127.0.0.1:"))
        << check.report().queryError.toStdString();
}

TEST(ClockCheck, AnUnsynchronizedServerSaysSoInsteadOfNoAnswer) {
    LoopbackSntpServer chrony(0); // chrony before it has a source: leap indicator 3, stratum 0
    chrony.leap = 3;
    chrony.stratum = 0;
    MemorySettingsStore settings;
    ClockCheck check(settings, nullptr, &synchronizedKernel);
    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    ASSERT_TRUE(check.measure(chrony.address(), 2000));
    ASSERT_TRUE(finished.wait(3000));
    const ClockReport& report = check.report();
    EXPECT_EQ(report.problem, ClockProblem::notSynchronized) << report.queryError.toStdString();
    EXPECT_FALSE(report.offsetSeconds);
    EXPECT_EQ(report.queryError, "the server " + chrony.address() + " is not synchronized");
    EXPECT_EQ(clockProblemText(report, "en"),
              "The time server " + chrony.address() + " is not synchronized");
    EXPECT_EQ(
        clockProblemText(report, "es"),
        QString::fromUtf8("El servidor de hora %1 no está sincronizado").arg(chrony.address()));

    LoopbackSntpServer silent(0, false);
    ASSERT_TRUE(check.measure(silent.address(), 300));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_EQ(check.report().problem, ClockProblem::noAnswer);
    EXPECT_EQ(clockProblemText(check.report(), "en"), "No answer from " + silent.address());
}

TEST(ClockCheck, ImplausibleAnswersAreReportedWithTheirFigureAndNeverCorrectTheClock) {
    MemorySettingsStore settings;
    settings.setBoolean("correctClockOffset", true);
    const std::unique_ptr<CorvexaViewModel> state = modelOver(settings);
    CorvexaViewModel& model = *state;
    ClockCheck check(settings, &model, &synchronizedKernel);
    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    constexpr double year = 365.25 * 86400;
    const struct {
        const char* name;
        double ahead;
        double claimedHold;
        const char* english; // the figure refused, as the status panel words it
    } cases[] = {
        {"ten years ahead", 10 * year, 0, "gave a time 315,576,000.0 s off"},
        {"forty years behind", -40 * year, 0, "gave a time -1,262,304,000.0 s off"},
        {"a negative round trip", 0, 200, "answered with a round trip of -200.0 s"},
        {"a round trip over 10 s", 0, -11, "answered with a round trip of 11.0 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackSntpServer server(c.ahead);
        server.claimedHoldSeconds = c.claimedHold;
        ASSERT_TRUE(check.measure(server.address(), 2000));
        ASSERT_TRUE(finished.wait(3000));
        const ClockReport& report = check.report();
        EXPECT_EQ(report.problem, ClockProblem::implausible);
        EXPECT_FALSE(report.offsetSeconds);
        EXPECT_TRUE(report.queryError.startsWith("implausible answer from " + server.address()))
            << report.queryError.toStdString();
        const std::optional<QString> shown = clockProblemText(report, "en");
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->contains(QString::fromLatin1(c.english), Qt::CaseSensitive))
            << shown->toStdString();
        EXPECT_EQ(model.clock().correction().count(), 0);
    }

    // Beside them, a believable answer still corrects the countdowns.
    LoopbackSntpServer fine(1.5);
    ASSERT_TRUE(check.measure(fine.address(), 2000));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_EQ(check.report().problem, ClockProblem::none);
    EXPECT_NEAR(model.clock().correction().count(), 1.5, 0.05);
}

TEST(ClockCommand, SaysWhyTheServerGaveNoOffset) {
    const struct {
        int leap;
        double ahead;
        const char* problem;
        const char* line;
    } cases[] = {
        {3, 0, "notSynchronized", "is not synchronized"},
        {0, 10 * 365.25 * 86400, "implausible", "315576000."},
    };
    for (const auto& c : cases) {
        LoopbackSntpServer server(c.ahead);
        server.leap = c.leap;
        QProcess cli;
        QEventLoop loop;
        QObject::connect(&cli, &QProcess::finished, &loop, &QEventLoop::quit);
        cli.start(QStringLiteral(CORVEXA_CLI_PATH),
                  {"clock", "--server", server.address(), "--json"});
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec(); // the server answers from this event loop
        ASSERT_EQ(cli.state(), QProcess::NotRunning) << c.problem;
        EXPECT_EQ(cli.exitCode(), 1) << c.problem;
        const QString error = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.line))) << error.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        EXPECT_EQ(json["problem"].toString(), c.problem);
        EXPECT_TRUE(json["offsetSeconds"].isNull());
    }
}

TEST(ClockCheck, StatusLineTexts) {
    ClockReport report;
    report.synchronized = true;
    report.estimatedErrorSeconds = 0.0042;
    const struct {
        std::optional<double> offset;
        bool synchronized;
        const char* english;
        const char* spanish;
        bool warning;
    } cases[] = {
        {std::nullopt, true, "Clock synchronized ±4 ms", "Reloj sincronizado ±4 ms", false},
        {std::nullopt, false, "Clock not synchronized", "Reloj no sincronizado", true},
        {-1.4, true, "Clock is 1.4 s fast", "El reloj va 1,4 s adelantado", true},
        {2.25, false, "Clock is 2.3 s slow", "El reloj va 2,3 s atrasado", true},
        {0.012, false, "Clock within 12 ms of the time server",
         "Reloj a 12 ms del servidor de hora", false},
    };
    for (const auto& c : cases) {
        report.offsetSeconds = c.offset;
        report.synchronized = c.synchronized;
        EXPECT_EQ(clockStatusText(report, false, "en").text, c.english);
        EXPECT_EQ(clockStatusText(report, false, "es").text, QString::fromUtf8(c.spanish));
        EXPECT_EQ(clockStatusText(report, false, "en").warning, c.warning) << c.english;
    }
}

TEST(NmeaTime, RmcAndZdaTimesFromAnyTalker) {
    const double noon = 1775995200.0; // 2026-04-12 12:00:00 UTC
    const struct {
        const char* sentence;
        std::optional<double> time;
    } cases[] = {
        {"$GPRMC,120000.50,A,4807.038,N,01131.000,E,0.0,0.0,120426,,,A*59", noon + 0.5},
        {"$GNRMC,120000,A,4807.038,N,01131.000,E,,,120426,,", noon},
        {"$GPZDA,120001.25,12,04,2026,00,00", noon + 1.25},
        {"$GPRMC,120000,V,,,,,,,120426,,", std::nullopt}, // no fix: the time may be a guess
        {"$GPRMC,120000.50,A,4807.038,N,01131.000,E,0.0,0.0,120426,,,A*00", std::nullopt},
        {"$GPZDA,250000,12,04,2026", std::nullopt},
        {"$GPZDA,120000,31,02,2026", std::nullopt},
        {"$GPGGA,120000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", std::nullopt},
        {"GPZDA,120000,12,04,2026", std::nullopt},
        {"$GPZDA,12:00:00,12,04,2026", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = NmeaTime::parse(c.sentence);
        ASSERT_EQ(parsed.has_value(), c.time.has_value()) << c.sentence;
        if (parsed) {
            EXPECT_NEAR(*parsed, *c.time, 1e-6) << c.sentence;
        }
    }
}

TEST(NmeaTime, TimesOutsideTheReceiverEraOrADayFromTheSystemClockAreImplausible) {
    const double arrived = 1775995200.0; // 2026-04-12 12:00:00 UTC
    const struct {
        const char* sentence;
        std::optional<ClockProblem> problem; // none: no time in the line
    } cases[] = {
        {"$GPZDA,120002,12,04,2026,00,00", ClockProblem::none},
        {"$GPZDA,130000,11,04,2026,00,00", ClockProblem::none},        // 23 hours behind
        {"$GPZDA,120000,14,04,2026,00,00", ClockProblem::implausible}, // two days ahead
        {"$GPZDA,120000,12,04,2099,00,00", ClockProblem::implausible},
        {"$GPZDA,120000,12,04,2100,00,00", ClockProblem::implausible},
        {"$GPZDA,120000,31,12,9999,00,00", ClockProblem::implausible},
        {"$GPZDA,120000,06,01,1980,00,00", ClockProblem::implausible},
        {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,120499,,", ClockProblem::implausible},
        {"$GPGGA,120000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto measured = NmeaTime::offsetFrom(c.sentence, arrived, "/dev/ttyACM0");
        ASSERT_EQ(measured.has_value(), c.problem.has_value()) << c.sentence;
        if (!measured)
            continue;
        EXPECT_EQ(measured->problem, *c.problem) << c.sentence;
        EXPECT_EQ(measured->error.isEmpty(), *c.problem == ClockProblem::none) << c.sentence;
    }
}

namespace {
// A pseudo-terminal standing in for a GPS receiver's serial device.
struct PseudoReceiver {
    int receiver = -1;
    int line = -1;
    char name[128] = {};
    PseudoReceiver() {
        if (::openpty(&receiver, &line, name, nullptr, nullptr) != 0)
            return;
        termios raw = {};
        ::tcgetattr(line, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(line, TCSANOW, &raw);
    }
    ~PseudoReceiver() {
        ::close(line);
        ::close(receiver);
    }
    void send(const QByteArray& sentences) const {
        [[maybe_unused]] const auto written =
            ::write(receiver, sentences.constData(), std::size_t(sentences.size()));
    }
};
} // namespace

TEST(ClockCheck, AReceiverOfTheWrongEraNeverCorrectsTheClock) {
    PseudoReceiver gps;
    ASSERT_GE(gps.receiver, 0);
    MemorySettingsStore settings;
    settings.setString("positionSource", QStringLiteral("nmea:") + gps.name);
    settings.setBoolean("correctClockOffset", true);
    const std::unique_ptr<CorvexaViewModel> state = modelOver(settings);
    CorvexaViewModel& model = *state;
    ClockCheck check(settings, &model, &synchronizedKernel);
    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    ASSERT_TRUE(check.measureReceiver(800));
    QTimer::singleShot(100, [&gps] { gps.send("$GPZDA,120000,12,04,2099,00,00\r\n"); });
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(check.report().problem, ClockProblem::implausible);
    EXPECT_FALSE(check.report().offsetSeconds);
    EXPECT_TRUE(check.report().queryError.contains("more than a day"))
        << check.report().queryError.toStdString();
    EXPECT_EQ(model.clock().correction().count(), 0);
}

TEST(ClockCheck, MeasuresTheTimeOfAGpsReceiverOnItsSerialLine) {
    PseudoReceiver gps;
    ASSERT_GE(gps.receiver, 0);
    const char* name = gps.name;
    MemorySettingsStore settings;
    settings.setString("positionSource", QStringLiteral("nmea:") + name);
    ClockCheck check(settings, nullptr, &synchronizedKernel);
    ASSERT_EQ(check.receiverDevice(), QString::fromLatin1(name));
    QSignalSpy finished(&check, &ClockCheck::measurementFinished);
    ASSERT_TRUE(check.measureReceiver(3000));
    // The receiver's time is 2 s ahead of ours.
    QTimer::singleShot(200, [&gps] {
        const QDateTime ahead = QDateTime::currentDateTimeUtc().addMSecs(2000);
        gps.send("$GPZDA," + ahead.toString("HHmmss.zzz").left(9).toLatin1() + "," +
                 ahead.toString("dd,MM,yyyy").toLatin1() + ",00,00\r\n");
    });
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_TRUE(check.report().offsetSeconds) << check.report().queryError.toStdString();
    EXPECT_NEAR(*check.report().offsetSeconds, 2.0, 0.1);
    EXPECT_EQ(check.report().source, QStringLiteral("nmea ") + name);

    // A log file replays the past: it is not a clock.
    settings.setString("positionSource", QStringLiteral("nmea:") + QStringLiteral(__FILE__));
    EXPECT_FALSE(check.receiverDevice());
    EXPECT_FALSE(check.measureReceiver());
}
