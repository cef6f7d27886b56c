#include "platform/http/NetworkHttpClient.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

constexpr std::chrono::milliseconds defaultTimeout{60'000};

// One GET in flight. It keeps itself alive until the reply has finished, so the caller may drop
// its handle at once.
class ReplyTask final : public QObject, public HttpTask, public std::enable_shared_from_this<ReplyTask> {
public:
    ReplyTask(const QObject* context, HttpCompletion completion)
        : context_(context), hasContext_(context != nullptr), completion_(std::move(completion)) {}

    void start(QNetworkAccessManager& manager, const HttpRequest& request) {
        self_ = shared_from_this();
        if (!request.url.isValid() || request.url.scheme().isEmpty()) {
            QTimer::singleShot(0, this, [this] {
                finish(HttpError{HttpErrorKind::BadAddress, QStringLiteral("not a valid address")});
            });
            return;
        }
        reply_ = manager.get(networkRequest(request));
        idle_.setSingleShot(true);
        idle_.setInterval(request.timeout.count() > 0 ? request.timeout : defaultTimeout);
        connect(&idle_, &QTimer::timeout, this, [this] { abortAs(Abort::timedOut); });
        // The idle timer alone lets a server that sends a byte now and then hold a request
        // for ever; the deadline bounds the whole of it, the stall rule its pace.
        if (request.deadline.count() > 0) {
            deadline_.setSingleShot(true);
            connect(&deadline_, &QTimer::timeout, this, [this] { abortAs(Abort::timedOut); });
            deadline_.start(request.deadline);
        }
        if (request.stallWindow.count() > 0) {
            stallBytes_ = request.stallBytes;
            connect(&stall_, &QTimer::timeout, this, [this] { checkPace(); });
            stall_.start(request.stallWindow);
        }
        maximumBodySize_ = request.maximumBodySize;
        connect(reply_, &QNetworkReply::downloadProgress, this,
                [this](qint64 received, qint64 total) {
                    idle_.start();
                    received_ = received;
                    checkSize(std::max(received, total));
                });
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            idle_.start();
            checkHeaders();
        });
        connect(reply_, &QNetworkReply::finished, this, [this] { finishReply(); });
        // A client destroyed mid-request takes its replies with it.
        connect(reply_, &QObject::destroyed, this, [this] {
            finish(HttpError{HttpErrorKind::Cancelled, QStringLiteral("the client went away")});
        });
        idle_.start();
    }

    void cancel() override {
        if (finished_)
            return;
        abortAs(Abort::cancelled);
    }

  private:
    // Why the reply was cut short; an error page cut at the body limit is still an answer.
    enum class Abort { none, timedOut, tooLarge, malformed, errorPageCut, cancelled };

    void abortAs(Abort reason, QString description = {}) {
        if (finished_ || abort_ != Abort::none)
            return;
        abort_ = reason;
        abortDescription_ = std::move(description);
        if (reply_)
            reply_->abort();
    }

    // The final status, once the headers are in; absent before them and for non-HTTP answers.
    std::optional<int> status() const {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? std::optional(status.toInt()) : std::nullopt;
    }

    bool isSuccess() const {
        const auto code = status();
        return !code || (*code >= 200 && *code < 300);
    }

    // The body passed the limit, announced or arriving: a success is refused, an error page is
    // kept up to the limit so that its status is heard.
    void checkSize(qint64 size) {
        if (maximumBodySize_ <= 0 || size <= maximumBodySize_)
            return;
        if (isSuccess()) {
            abortAs(Abort::tooLarge);
        } else if (reply_->bytesAvailable() > maximumBodySize_) {
            errorPage_ = reply_->read(maximumBodySize_);
            abortAs(Abort::errorPageCut);
        }
    }

    void checkHeaders() {
        // Qt drops the whole header block when it passes Qt's own limits (a hundred fields, or
        // one field of about 100 KB) and hands on the body as if it had come without headers;
        // no server of ours answers a success without a single header.
        if (status() && isSuccess() && reply_->rawHeaderPairs().isEmpty()) {
            abortAs(Abort::malformed, QStringLiteral("the answer's headers cannot be read"));
            return;
        }
        qint64 headerSize = 0;
        for (const auto& [name, value] : reply_->rawHeaderPairs())
            headerSize += name.size() + value.size() + 4; // ": " and the line end
        if (headerSize > maximumHeaderSize) {
            abortAs(Abort::malformed,
                    QStringLiteral("the answer's headers are larger than %1 bytes")
                        .arg(maximumHeaderSize));
            return;
        }
        // Repeated headers reach us joined by commas: "5, 7".
        if (reply_->hasRawHeader("Content-Length") &&
            !isOneByteCount(reply_->rawHeader("Content-Length"))) {
            abortAs(Abort::malformed,
                    QStringLiteral("the answer's Content-Length is not one count of bytes"));
            return;
        }
        if (const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            length.isValid())
            checkSize(length.toLongLong());
    }

    // A count of bytes, given once or repeated with the same value.
    static bool isOneByteCount(const QByteArray& value) {
        const QList<QByteArray> counts = value.split(',');
        for (const QByteArray& count : counts) {
            const QByteArray digits = count.trimmed();
            if (digits.isEmpty() || digits != counts.first().trimmed() ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return false;
        }
        return true;
    }

    void checkPace() {
        if (received_ - receivedBeforeWindow_ < stallBytes_)
            abortAs(Abort::timedOut);
        receivedBeforeWindow_ = received_;
    }

    // The announced length, when the body arrived as sent (Qt drops the header when it
    // decompresses); a connection that closed early or a server that sent more does not match.
    bool hasAnnouncedLength() const {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        return !length.isValid() || length.toLongLong() == reply_->bytesAvailable();
    }

    static QNetworkRequest networkRequest(const HttpRequest& request) {
        QNetworkRequest result(request.url);
        result.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::NoLessSafeRedirectPolicy);
        switch (request.cachePolicy) {
        case HttpCachePolicy::Default:
            result.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::PreferNetwork);
            break;
        case HttpCachePolicy::ReloadIgnoringAllCaches:
            result.setRawHeader("Cache-Control", "no-cache");
            result.setRawHeader("Pragma", "no-cache");
            [[fallthrough]];
        case HttpCachePolicy::ReloadIgnoringLocalCache:
            result.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
            break;
        }
        for (const auto& [name, value] : request.headers)
            result.setRawHeader(name, value);
        return result;
    }

    HttpResult result() const {
        switch (abort_) {
        case Abort::timedOut:
            return HttpError{HttpErrorKind::TimedOut, QStringLiteral("the request timed out")};
        case Abort::tooLarge:
            return HttpError{
                HttpErrorKind::TooLarge,
                QStringLiteral("the answer is larger than %1 bytes").arg(maximumBodySize_)};
        case Abort::malformed:
            return HttpError{HttpErrorKind::MalformedAnswer, abortDescription_};
        case Abort::errorPageCut:
            return HttpResponse{errorPage_, *status()};
        case Abort::cancelled:
            return HttpError{HttpErrorKind::Cancelled, QStringLiteral("cancelled")};
        case Abort::none:
            break;
        }
        const QNetworkReply::NetworkError error = reply_->error();
        const auto code = status();
        // An error page is heard for its status, whatever became of its body.
        if (code && !isSuccess())
            return HttpResponse{
                reply_->read(maximumBodySize_ > 0 ? maximumBodySize_ : reply_->bytesAvailable()),
                *code};
        // Once the headers are in, the server has answered: a body that then ends early is a
        // failed download, not a lost network.
        if (code && !hasAnnouncedLength())
            return HttpError{HttpErrorKind::MalformedAnswer,
                             QStringLiteral("the answer does not have the length the server "
                                            "announced")};
        if (error == QNetworkReply::NoError)
            return HttpResponse{reply_->readAll(), code.value_or(0)};
        return HttpError{classifyNetworkError(int(error)), reply_->errorString()};
    }

    void finishReply() {
        idle_.stop();
        deadline_.stop();
        stall_.stop();
        const HttpResult answer = result();
        disconnect(reply_, &QObject::destroyed, this, nullptr);
        reply_->deleteLater();
        reply_ = nullptr;
        finish(answer);
    }

    void finish(const HttpResult& result) {
        if (finished_)
            return;
        finished_ = true;
        if ((!hasContext_ || context_) && completion_)
            completion_(result);
        completion_ = nullptr;
        // Let go of ourselves only after this call has returned to the event loop.
        QTimer::singleShot(0, [keepAlive = std::move(self_)] {});
    }

    QPointer<const QObject> context_;
    bool hasContext_;
    HttpCompletion completion_;
    QPointer<QNetworkReply> reply_;
    QTimer idle_;
    QTimer deadline_;
    QTimer stall_;
    qint64 stallBytes_ = 0;
    qint64 received_ = 0;
    qint64 receivedBeforeWindow_ = 0;
    qint64 maximumBodySize_ = 0;
    QByteArray errorPage_;
    Abort abort_ = Abort::none;
    QString abortDescription_;
    bool finished_ = false;
    std::shared_ptr<ReplyTask> self_;
};

// Holds a client until the event loop deletes it. A deferred deletion still pending when the
// application object goes down is dropped with the object in it, which is what destroyLater needs;
// a deferred call, by contrast, is destroyed there, and with it whatever it owns.
class ClientDisposal final : public QObject {
  public:
    ClientDisposal(std::shared_ptr<HttpClient> client, std::function<void()> then)
        : client_(std::move(client)), then_(std::move(then)) {}
    ~ClientDisposal() override {
        client_.reset();
        if (then_)
            then_();
    }

  private:
    std::shared_ptr<HttpClient> client_;
    std::function<void()> then_;
};

NetworkHttpClient* realShared() {
    static NetworkHttpClient* client = new NetworkHttpClient(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/http");
    return client;
}

HttpClient* sharedReplacement = nullptr;

} // namespace

bool HttpError::isConnectivityFailure() const {
    switch (kind) {
    case HttpErrorKind::NotConnected:
    case HttpErrorKind::ConnectionLost:
    case HttpErrorKind::CannotConnectToHost:
    case HttpErrorKind::CannotFindHost:
    case HttpErrorKind::DnsLookupFailed:
    case HttpErrorKind::TimedOut:
    case HttpErrorKind::DataNotAllowed:
    case HttpErrorKind::InternationalRoamingOff:
        return true;
    case HttpErrorKind::Cancelled:
    case HttpErrorKind::BadAddress:
    case HttpErrorKind::TooLarge:
    case HttpErrorKind::MalformedAnswer:
    case HttpErrorKind::Other:
        return false;
    }
    return false;
}

HttpErrorKind classifyNetworkError(int qtNetworkError) {
    switch (QNetworkReply::NetworkError(qtNetworkError)) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return HttpErrorKind::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionClosedError:
        return HttpErrorKind::ConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpErrorKind::CannotFindHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorKind::TimedOut;
    case QNetworkReply::NetworkSessionFailedError:
        return HttpErrorKind::NotConnected;
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return HttpErrorKind::DataNotAllowed;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::Cancelled;
    case QNetworkReply::ProtocolUnknownError:
        return HttpErrorKind::BadAddress;
    default:
        return HttpErrorKind::Other;
    }
}

NetworkHttpClient::NetworkHttpClient(const QString& cacheDirectory) {
    if (!cacheDirectory.isEmpty()) {
        auto* cache = new QNetworkDiskCache(&manager_);
        cache->setCacheDirectory(cacheDirectory);
        manager_.setCache(cache);
    }
}

NetworkHttpClient::~NetworkHttpClient() = default;

std::shared_ptr<HttpTask> NetworkHttpClient::get(const HttpRequest& request, const QObject* context,
                                                 HttpCompletion completion) {
    auto task = std::make_shared<ReplyTask>(context, std::move(completion));
    task->start(manager_, request);
    return task;
}

void NetworkHttpClient::clearCache() {
    if (auto* cache = manager_.cache())
        cache->clear();
}

HttpClient& HttpClient::shared() {
    if (sharedReplacement)
        return *sharedReplacement;
    return *realShared();
}

void HttpClient::setShared(HttpClient* client) { sharedReplacement = client; }

std::unique_ptr<HttpClient> HttpClient::ephemeral() { return std::make_unique<NetworkHttpClient>(); }

void HttpClient::clearSharedCache() { realShared()->clearCache(); }

void HttpClient::destroyLater(std::shared_ptr<HttpClient> client, std::function<void()> then) {
    (new ClientDisposal(std::move(client), std::move(then)))->deleteLater();
}
