/*
 * Sends place searches to a Nominatim-style service one after another, with at least
 * minimumSpacing between two requests. search() only queues and schedules; sendDue() takes
 * requests from the queue when their time has come and schedules itself again while some must
 * wait. `waiting_` is true while such a run is outstanding, so there is at most one at a time.
 * Each reply passes through send() and parseAnswer() to become a position, an empty result or a
 * failure.
 */
#include "core/places/NominatimSearch.h"

#include "BuildInfo.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <cmath>

namespace {

// A steady clock is unaffected by changes to the system time, which could otherwise stretch or
// shorten the spacing between requests.
std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Nominatim writes coordinates as strings; other services may write numbers.
std::optional<double> number(const QJsonValue& value) {
    if (value.isDouble())
        return value.toDouble();
    // A value that is neither number nor string becomes an empty string here, fails to convert and
    // gives none. Texts such as "nan" do convert, so the caller has to check for finite values.
    bool ok = false;
    const double result = value.toString().toDouble(&ok);
    return ok ? std::optional(result) : std::nullopt;
}

} // namespace

// The timer has this object as its context, so a scheduled run is dropped when the object is
// destroyed. The scheduled lambdas hold a plain `this` and depend on that; with a schedule passed
// in, the object must outlive the runs.
NominatimSearch::NominatimSearch()
    : NominatimSearch(steadyNow,
                      [this](std::chrono::milliseconds delay, std::function<void()> run) {
                          QTimer::singleShot(delay, this, std::move(run));
                      }) {}

NominatimSearch::NominatimSearch(Clock clock, Schedule schedule)
    : clock_(std::move(clock)), schedule_(std::move(schedule)) {}

// None means that there is no online search to use, whether the setting is missing, blank or not a
// usable web address.
std::optional<QUrl> NominatimSearch::baseAddress(const SettingsStore& settings) {
    const QString text = settings.string(settingsKey).value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A host name typed without a scheme parses as a mere path, so its host is empty and it is
    // refused.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::nullopt;
    return url;
}

QUrl NominatimSearch::searchAddress(const QUrl& base, const QString& text) {
    QUrl address = base;
    QString path = base.path();
    // Removes every trailing slash so that none is doubled: both "/geo" and "/geo/" lead to
    // "/geo/search", and an empty path to "/search".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    address.setPath(path + QStringLiteral("/search"));
    address.setFragment(QString());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("q"), text);
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    // Replaces any query that the configured address carried.
    address.setQuery(query);
    return address;
}

// An empty array is a valid answer meaning nothing was found; a body that is not a JSON array, or
// a first result without a usable position, is a failure.
PlaceLookup::CoordinateResult NominatimSearch::parseAnswer(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return PlaceLookup::SearchFailure{
            QStringLiteral("the place search answered in an unknown form")};
    const QJsonArray results = document.array();
    if (results.isEmpty())
        return std::optional<GeoCoordinate>();
    // A first element that is not an object becomes an empty one, so both numbers are missing and
    // the check below reports it.
    const QJsonObject first = results.first().toObject();
    const std::optional<double> latitude = number(first.value(QStringLiteral("lat")));
    const std::optional<double> longitude = number(first.value(QStringLiteral("lon")));
    // The finite checks are needed besides the ranges, because every comparison with NaN is false
    // and it would pass them.
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
        std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return PlaceLookup::SearchFailure{
            QStringLiteral("the place search answered without a position")};
    return std::optional(GeoCoordinate{*latitude, *longitude});
}

void NominatimSearch::search(const QUrl& base, const QString& text, const QObject* context,
                             PlaceLookup::CoordinateCompletion completion) {
    // Whether a context was given is stored separately, since the guarded pointer is null both for
    // no context and for one that has died.
    pending_.enqueue({searchAddress(base, text), const_cast<QObject*>(context), context != nullptr,
                      std::move(completion)});
    // When a run is already scheduled it will find the new request in the queue, so no second one
    // is needed.
    if (!waiting_) {
        // Through the event loop even when the request may leave now, so that the completion
        // can never run inside this call.
        waiting_ = true;
        schedule_(std::chrono::milliseconds(0), [this] {
            waiting_ = false;
            sendDue();
        });
    }
}

void NominatimSearch::sendDue() {
    while (!pending_.isEmpty() && !waiting_) {
        // Dropped before the clock is consulted, so an abandoned search does not use up a sending
        // slot.
        if (pending_.head().hasContext && !pending_.head().context) {
            pending_.dequeue(); // nobody is left to answer
            continue;
        }
        const std::chrono::milliseconds now = clock_();
        // The first request has no predecessor and leaves at once. Later ones wait for the rest of
        // the interval: if the spacing were 1000 ms, the last request sent at 5000 and the time
        // now 5300, the next run would come in 700 ms.
        if (lastSent_ && now - *lastSent_ < minimumSpacing) {
            waiting_ = true;
            schedule_(*lastSent_ + minimumSpacing - now, [this] {
                waiting_ = false;
                sendDue();
            });
            return;
        }
        // Counts from the moment of sending, not from the reply, so a slow answer does not delay
        // the next request.
        lastSent_ = now;
        send(pending_.dequeue());
    }
}

HttpRequest NominatimSearch::request(const QUrl& address) {
    HttpRequest result;
    result.url = address;
    result.timeout = timeout;
    result.deadline = deadline;
    result.maximumBodySize = maximumAnswerSize;
    // The usage policy of the public Nominatim server asks clients to identify themselves by their
    // User-Agent.
    result.headers.append({"User-Agent", QByteArray("Corvexa/") + CORVEXA_VERSION_SHORT});
    return result;
}

void NominatimSearch::send(Pending pending) {
    // A context given by the caller is still alive here, as sendDue() has just checked it. Without
    // one, the request is tied to this object.
    const QObject* context = pending.hasContext ? pending.context.data() : this;
    HttpClient::shared().get(
        request(pending.address), context,
        [completion = std::move(pending.completion)](const HttpResult& result) {
            if (const auto* error = std::get_if<HttpError>(&result)) {
                completion(PlaceLookup::SearchFailure{error->description});
                return;
            }
            const auto& response = std::get<HttpResponse>(result);
            // Any status other than 200 is a failure, even another success code, and its body is
            // not parsed.
            if (response.status != 200) {
                completion(PlaceLookup::SearchFailure{
                    QStringLiteral("the place search answered with status %1")
                        .arg(response.status)});
                return;
            }
            completion(parseAnswer(response.body));
        });
}
