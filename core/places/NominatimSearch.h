#pragma once

#include "core/places/PlaceLookup.h"
#include "platform/http/HttpClient.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class SettingsStore;

// The optional online search for names the gazetteer lacks: any service that answers
// Nominatim's JSON form (GET <base>/search?format=jsonv2&q=TEXT&limit=1). Off unless the setting
// "geocoderBaseAddress" holds an http or https address. Public Nominatim services allow one
// request per second and ask for a User-Agent that names the application, so requests leave
// at least a second apart, in the order asked, with "Corvexa/<version>".
class NominatimSearch : public QObject {
  public:
    static inline const QString settingsKey = QStringLiteral("geocoderBaseAddress");
    static constexpr std::chrono::milliseconds minimumSpacing{1000};
    static constexpr std::chrono::milliseconds timeout{10'000};
    // A search answers within this time in all and this size, or it has failed: the idle
    // time-out alone lets a server that sends a byte now and then hold it for ever.
    static constexpr std::chrono::milliseconds deadline{10'000};
    static constexpr qint64 maximumAnswerSize = 64 * 1024;

    // Monotonic time, and a way to run something later; tests replace both.
    using Clock = std::function<std::chrono::milliseconds()>;
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()>)>;

    NominatimSearch();
    NominatimSearch(Clock clock, Schedule schedule);

    // The base address in the settings; none when empty, absent or not http(s).
    static std::optional<QUrl> baseAddress(const SettingsStore& settings);
    static QUrl searchAddress(const QUrl& base, const QString& text);
    // The first result's position; none for an empty result list; a failure for any answer
    // that is not a list of results with a valid position.
    static PlaceLookup::CoordinateResult parseAnswer(const QByteArray& body);
    // The GET of a search address, with the time and size limits above and our User-Agent.
    static HttpRequest request(const QUrl& address);

    // Searches through HttpClient::shared() the service named by base; completes on this
    // object's thread, never inside the call, and not at all once context is gone.
    void search(const QUrl& base, const QString& text, const QObject* context,
                PlaceLookup::CoordinateCompletion completion);

  private:
    struct Pending {
        QUrl address;
        QPointer<QObject> context;
        bool hasContext = false;
        PlaceLookup::CoordinateCompletion completion;
    };
    void sendDue();
    void send(Pending pending);

    Clock clock_;
    Schedule schedule_;
    QQueue<Pending> pending_;
    std::optional<std::chrono::milliseconds> lastSent_;
    bool waiting_ = false;
};
