/*
 * Asks a web service for the ground height at a position and reduces its answer to one optional
 * number. The address is built from the configured base and the two coordinates, fetched through
 * the shared HTTP client, and the body is parsed strictly. A bad address, a failed request and an
 * unexpected body end the same way, with an empty optional.
 */
#include "app/location/ElevationLookup.h"

#include "platform/http/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <charconv>
#include <cmath>

namespace ElevationLookup {

QString roundTripText(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The shortest digits come from to_chars in scientific form; the layout then follows the
    // usual rule of shortest-form printers: plain notation from 1e-4 up to 1e16.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc())
        return {};
    const std::string text(buffer, end);
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    // The text is taken apart into bare digits and a power of ten: 46.8739 arrives as 4.68739e+01
    // and leaves digits 468739 with exponent 1. The layouts below only place the point and the
    // zeros.
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::stoi(text.substr(e + 1));

    std::string out = negative ? "-" : "";
    if (value == 0) {
        out += "0.0";
    } else if (exponent < -4 || exponent >= 16) {
        // One digit stands before the point, and the exponent gets at least two digits: digits 1
        // with exponent -5 give 1e-05.
        out.append(digits, 0, 1);
        if (digits.size() > 1)
            out.append(1, '.').append(digits, 1);
        out.append(exponent < 0 ? "e-" : "e+");
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2)
            out.append(1, '0');
        out.append(magnitude);
    } else if (exponent < 0) {
        // The zeros after the point number one less than the exponent's size: 0.00123 has digits
        // 123 and exponent -3, hence two zeros.
        out.append("0.").append(size_t(-exponent - 1), '0').append(digits);
    } else {
        // This many digits belong before the point. For 100 the only digit is 1 and three are
        // needed, so two zeros and .0 follow; for 46.8739 two are needed, and the point splits the
        // digits after 46.
        const size_t whole = size_t(exponent) + 1;
        if (digits.size() <= whole)
            out.append(digits).append(whole - digits.size(), '0').append(".0");
        else
            out.append(digits, 0, whole).append(1, '.').append(digits, whole);
    }
    return QString::fromStdString(out);
}

QUrl lookupUrl(const QString& baseAddress, double latitude, double longitude) {
    QUrl url(baseAddress, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    QString path = url.path();
    // A base may end in a slash or not; dropping one avoids a double slash before the appended
    // path.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/v1/lookup"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("locations"),
                       roundTripText(latitude) + QLatin1Char(',') + roundTripText(longitude));
    // This replaces a query that the base address brought along.
    url.setQuery(query);
    return url;
}

QString configuredBaseAddress() {
    // A stored value of nothing but spaces counts as unset, like an absent one.
    const QString stored = SettingsStore::standard().string(baseAddressKey).value_or(QString());
    return stored.trimmed().isEmpty() ? defaultBaseAddress : stored.trimmed();
}

HttpRequest request(const QUrl& url) {
    using namespace std::chrono_literals;
    HttpRequest result;
    result.url = url;
    result.timeout = 5s;
    result.deadline = 10s;
    result.maximumBodySize = 64 * 1024;
    return result;
}

} // namespace ElevationLookup

namespace {

std::optional<double> firstElevation(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue results = document.object().value(QStringLiteral("results"));
    if (!results.isArray())
        return std::nullopt;
    // Every element must carry its elevation for the answer to count.
    const QJsonArray array = results.toArray();
    for (const QJsonValue& element : array)
        if (!element.isObject() || !element.toObject().value(QStringLiteral("elevation")).isDouble())
            return std::nullopt;
    if (array.isEmpty())
        return std::nullopt;
    return array.first().toObject().value(QStringLiteral("elevation")).toDouble();
}

} // namespace

void lookupElevation(double latitude, double longitude, const QObject* context,
                     std::function<void(std::optional<double>)> completion) {
    const QUrl url =
        ElevationLookup::lookupUrl(ElevationLookup::configuredBaseAddress(), latitude, longitude);
    if (!url.isValid()) {
        // The failure is delivered from the event loop, so the caller has returned before its
        // completion runs. The context ties the timer to that object's life.
        QTimer::singleShot(0, context, [completion] { completion(std::nullopt); });
        return;
    }
    HttpClient::shared().get(ElevationLookup::request(url), context,
                             [completion](const HttpResult& result) {
                                 // The status code says nothing useful here: a body in the right
                                 // form is the answer.
                                 if (const auto* response = std::get_if<HttpResponse>(&result))
                                     completion(firstElevation(response->body));
                                 else
                                     completion(std::nullopt);
                             });
}
