#include "core/version/UpdateCheck.h"

#include <QHash>
#include <QStringDecoder>
#include <chrono>
#include <memory>

namespace UpdateCheck {

namespace {

bool isLineBreak(QChar character) {
    switch (character.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

bool isBlank(QChar character) {
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// "key: value" lines, keys lower-cased; the first line with a key wins.
QHash<QString, QString> fields(const QString& text) {
    QHash<QString, QString> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        const QStringView line = trimmed(QStringView(text).mid(start, i - start));
        start = i + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = trimmed(line.left(colon)).toString().toLower();
        if (!result.contains(key))
            result.insert(key, trimmed(line.mid(colon + 1)).toString());
    }
    return result;
}

} // namespace

std::optional<PublishedVersion> parse(const QByteArray& bytes) {
    return parse(bytes, TamberlynSite::root());
}

std::optional<PublishedVersion> parse(const QByteArray& bytes, const QUrl& siteRoot) {
    if (bytes.size() > maximumFileSize)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;

    const QHash<QString, QString> values = fields(text);
    const QString version = values.value(QStringLiteral("version"));
    const auto build = parseDecimalInteger(values.value(QStringLiteral("build")));
    if (!VersionNumber::components(version) || !build || *build < 0)
        return std::nullopt;

    PublishedVersion result{VersionNumber{version, *build}, std::nullopt};
    if (const auto download = values.constFind(QStringLiteral("download"));
        download != values.constEnd()) {
        const QUrl address(*download, QUrl::StrictMode);
        if (TamberlynSite::isSiteAddress(address, siteRoot))
            result.download = address;
    }
    return result;
}

UpdateCheckResult evaluate(const VersionNumber& installed, const PublishedVersion& published,
                           TamberlynSite::App app) {
    if (published.number.isNewer(installed)) {
        return UpdateCheckResult::updateAvailable(
            installed, published.number,
            published.download.value_or(TamberlynSite::downloadPage(app)));
    }
    return UpdateCheckResult::upToDate(installed);
}

void check(TamberlynSite::App app, const std::optional<VersionNumber>& installed,
           const Fetch& fetch, std::function<void(const UpdateCheckResult&)> completion) {
    if (!installed) {
        completion(UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
        return;
    }
    fetch(TamberlynSite::versionFile(app),
          [app, installed = *installed, completion = std::move(completion)](const HttpResult& result) {
              const auto* response = std::get_if<HttpResponse>(&result);
              const auto* error = std::get_if<HttpError>(&result);
              if (error && error->kind == HttpErrorKind::TooLarge) {
                  // A success longer than a version file may be: the same as any unreadable
                  // file. (An error page of any length arrives as its status.)
                  completion(UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
              } else if (!response || response->status == 0) {
                  completion(UpdateCheckResult::failed(UpdateCheckFailure::network()));
              } else if (response->status != 200) {
                  completion(
                      UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(response->status)));
              } else if (const auto published = parse(response->body)) {
                  completion(evaluate(installed, *published, app));
              } else {
                  completion(UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
              }
          });
}

void fetchOverTheNetwork(const QUrl& address, HttpCompletion completion) {
    using namespace std::chrono_literals;
    HttpRequest request;
    request.url = address;
    request.timeout = 10s;
    request.deadline = 10s;
    request.maximumBodySize = maximumFileSize;
    request.cachePolicy = HttpCachePolicy::ReloadIgnoringAllCaches;
    request.headers = {{"User-Agent", "Tamberlyn update check"}, {"Accept-Language", "en"}};

    std::shared_ptr<HttpClient> client = HttpClient::ephemeral();
    HttpClient* fetching = client.get();
    fetching->get(request, nullptr,
                  [client = std::move(client),
                   completion = std::move(completion)](const HttpResult& result) mutable {
                      // Gone before the caller hears of the result, so that a caller that ends
                      // the process right away leaves no client behind.
                      HttpClient::destroyLater(
                          std::move(client),
                          [completion = std::move(completion), result] { completion(result); });
                  });
}

} // namespace UpdateCheck
