#pragma once

#include "platform/http/HttpClient.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The ground height at a position from a public service in the Open-Elevation form:
// GET <base>/api/v1/lookup?locations=LAT,LON answering {"results":[{"elevation":METRES}]}.
namespace ElevationLookup {

inline const QString baseAddressKey = QStringLiteral("elevationLookupBaseAddress");
inline const QString defaultBaseAddress = QStringLiteral("https://api.open-elevation.com");

// The shortest text that reads back to the same double: "46.8739", "100.0", "1e-05".
QString roundTripText(double value);

// The request address over a base address; invalid when the base is not an http(s) address.
QUrl lookupUrl(const QString& baseAddress, double latitude, double longitude);

// The base address from the standard settings store (empty or absent: the public service).
QString configuredBaseAddress();

// The GET of a lookup address: 5 s without traffic, or 10 s in all, and the request has failed;
// an answer holds one small JSON object, so more than 64 KB is not one.
HttpRequest request(const QUrl& url);

} // namespace ElevationLookup

// Metres above sea level, unrounded; none on any failure (never an error). The completion runs
// later on the main thread, unless the context object is gone by then.
void lookupElevation(double latitude, double longitude, const QObject* context,
                     std::function<void(std::optional<double>)> completion);
