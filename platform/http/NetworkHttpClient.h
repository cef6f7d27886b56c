#pragma once

#include "platform/http/HttpClient.h"

#include <QNetworkAccessManager>

// HttpClient over QNetworkAccessManager. Redirects are followed (never from https to http).
class NetworkHttpClient final : public HttpClient {
public:
    // Without a cache directory the client keeps no response cache at all.
    explicit NetworkHttpClient(const QString& cacheDirectory = {});
    ~NetworkHttpClient() override;

    std::shared_ptr<HttpTask> get(const HttpRequest& request, const QObject* context,
                                  HttpCompletion completion) override;

    void clearCache();

private:
    QNetworkAccessManager manager_;
};

// Exposed for tests of the classification.
HttpErrorKind classifyNetworkError(int qtNetworkError);
