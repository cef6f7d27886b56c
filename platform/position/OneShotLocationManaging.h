#pragma once

#include <QList>
#include <QString>

// One position fix as a location service reports it.
struct LocationFix {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    double altitude = 0;  // metres above mean sea level
    // Metres; negative means the altitude is not valid.
    double verticalAccuracy = -1;
    bool operator==(const LocationFix&) const = default;
};

// The numbering of the authorization states is the common one of desktop location services.
enum class LocationAuthorizationStatus {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// A failure of the location service itself.
struct LocationServiceError {
    enum class Code {
        locationUnknown = 0, // no fix yet; asking again later may succeed
        denied = 1,
        network = 2,
        unavailable = 3, // no service, no device, or a position setting that does not read
    };
    Code code = Code::unavailable;
    QString description;
    bool operator==(const LocationServiceError&) const = default;
};

class OneShotLocationManaging;

// Receiver of a manager's answers. A manager may call these on any thread and never from inside
// one of its own operations.
class OneShotLocationDelegate {
public:
    virtual ~OneShotLocationDelegate() = default;
    virtual void locationManagerDidChangeAuthorization(OneShotLocationManaging& manager) = 0;
    virtual void locationManagerDidUpdateLocations(OneShotLocationManaging& manager,
                                                   const QList<LocationFix>& fixes) = 0;
    virtual void locationManagerDidFailWithError(OneShotLocationManaging& manager,
                                                 const LocationServiceError& error) = 0;
};

// A location service that answers one request for a position at a time. Providers without any
// notion of permission report authorizedAlways.
class OneShotLocationManaging {
public:
    virtual ~OneShotLocationManaging() = default;

    virtual OneShotLocationDelegate* delegate() const = 0;
    virtual void setDelegate(OneShotLocationDelegate* delegate) = 0;
    // Metres.
    virtual double desiredAccuracy() const = 0;
    virtual void setDesiredAccuracy(double metres) = 0;
    virtual LocationAuthorizationStatus authorizationStatus() const = 0;
    // The answer arrives through locationManagerDidChangeAuthorization.
    virtual void requestWhenInUseAuthorization() = 0;
    // The answer arrives through locationManagerDidUpdateLocations or ...DidFailWithError.
    virtual void requestLocation() = 0;
};
