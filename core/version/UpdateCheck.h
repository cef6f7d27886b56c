#pragma once

#include "core/version/TamberlynSite.h"
#include "core/version/VersionNumber.h"
#include "platform/http/HttpClient.h"

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

// What a product's version file announces.
struct PublishedVersion {
    VersionNumber number;
    // Only an address on the maker's site is kept.
    std::optional<QUrl> download;

    bool operator==(const PublishedVersion&) const = default;
};

// Why a check produced no comparison.
struct UpdateCheckFailure {
    enum class Kind {
        httpStatus, // the server answered with a status other than 200 (in status)
        network,    // no answer, or an answer that is not HTTP
        unreadable, // the installed version or the version file cannot be read
    };
    Kind kind = Kind::network;
    int status = 0; // for httpStatus only

    static UpdateCheckFailure httpStatus(int code) { return {Kind::httpStatus, code}; }
    static UpdateCheckFailure network() { return {Kind::network, 0}; }
    static UpdateCheckFailure unreadable() { return {Kind::unreadable, 0}; }

    bool operator==(const UpdateCheckFailure&) const = default;
};

struct UpdateCheckResult {
    struct UpToDate {
        VersionNumber installed;
        bool operator==(const UpToDate&) const = default;
    };
    struct UpdateAvailable {
        VersionNumber installed;
        VersionNumber online;
        QUrl download;
        bool operator==(const UpdateAvailable&) const = default;
    };
    struct Failed {
        UpdateCheckFailure failure;
        bool operator==(const Failed&) const = default;
    };

    std::variant<UpToDate, UpdateAvailable, Failed> value;

    static UpdateCheckResult upToDate(VersionNumber installed) {
        return {UpToDate{std::move(installed)}};
    }
    static UpdateCheckResult updateAvailable(VersionNumber installed, VersionNumber online,
                                             QUrl download) {
        return {UpdateAvailable{std::move(installed), std::move(online), std::move(download)}};
    }
    static UpdateCheckResult failed(UpdateCheckFailure failure) { return {Failed{failure}}; }

    bool operator==(const UpdateCheckResult&) const = default;
};

// Reading a product's version file from the maker's site and comparing it with the installed
// version. A version file is plain UTF-8 text of at most 4096 bytes, for example:
//     # Corvexa
//     version: 1.4.2
//     build: 57
//     download: https://<site root>corvexa/Corvexa-1.4.2.tar.gz
namespace UpdateCheck {

inline constexpr qsizetype maximumFileSize = 4096;

// Absent when the bytes are not a readable version file. The download address is checked
// against the given site root (the configured one by default).
std::optional<PublishedVersion> parse(const QByteArray& bytes);
std::optional<PublishedVersion> parse(const QByteArray& bytes, const QUrl& siteRoot);

UpdateCheckResult evaluate(const VersionNumber& installed, const PublishedVersion& published,
                           TamberlynSite::App app);

// Gets an address; completes once, with the final response or the failure.
using Fetch = std::function<void(const QUrl& address, HttpCompletion completion)>;

// Fetches the product's version file and compares. The completion runs once; when there is
// nothing to fetch (no installed version) it runs before check returns.
void check(TamberlynSite::App app, const std::optional<VersionNumber>& installed,
           const Fetch& fetch, std::function<void(const UpdateCheckResult&)> completion);

// One GET through a fresh ephemeral client that lives until the request completes: 10 s
// without traffic fails it, no cache anywhere is consulted.
void fetchOverTheNetwork(const QUrl& address, HttpCompletion completion);

} // namespace UpdateCheck
