#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <variant>

class QNetworkAccessManager;

enum class HttpCachePolicy {
    Default,                  // the shared response cache answers when it can
    ReloadIgnoringLocalCache, // always ask the server; nothing is read from a local cache
    ReloadIgnoringAllCaches,  // nor from caches on the way (no-cache request headers)
};

struct HttpRequest {
    QUrl url;
    // Longest pause without any traffic before the request fails as timed out; zero means
    // the platform default of 60 seconds.
    std::chrono::milliseconds timeout{0};
    // Longest time the whole request may take, however steadily bytes arrive; past it the
    // request fails as timed out. Zero means no such limit.
    std::chrono::milliseconds deadline{0};
    // The stall rule: the request fails as timed out when fewer than stallBytes of the body
    // arrive within a stallWindow (windows run back to back from the start of the request). A
    // slow link that keeps moving is never cut off, however long the whole takes; one that has
    // all but stopped, yet sends often enough to keep the idle timer quiet, is. A zero window
    // means no such rule.
    std::chrono::milliseconds stallWindow{0};
    qint64 stallBytes = 0;
    // The largest body accepted with a success status; a longer one (announced or arriving)
    // stops the download and fails the request as TooLarge. The body of an answer with any
    // other status is cut at this size and the answer returned, so that its status is heard
    // whatever the size of the error page. Zero means no limit.
    qint64 maximumBodySize = 0;
    HttpCachePolicy cachePolicy = HttpCachePolicy::Default;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The final answer after redirects. status is 0 for a response that is not HTTP (file:, data:).
// An answer that breaks HTTP is never an answer: the request fails as MalformedAnswer.
struct HttpResponse {
    QByteArray body;
    int status = 0;
};

enum class HttpErrorKind {
    // Connectivity failures: the network or the server could not be reached.
    NotConnected,
    ConnectionLost,
    CannotConnectToHost,
    CannotFindHost,
    DnsLookupFailed,
    TimedOut,
    DataNotAllowed,
    InternationalRoamingOff,
    // Everything else.
    Cancelled,
    BadAddress,
    TooLarge, // the body passed the request's maximumBodySize
    // The server answered, but not as HTTP allows: a body shorter or longer than its
    // Content-Length, Content-Length headers that disagree or are no count of bytes, or more
    // than maximumHeaderSize of headers.
    MalformedAnswer,
    Other,
};

// The most response headers accepted, in bytes; real servers send a kilobyte or two.
inline constexpr qint64 maximumHeaderSize = 64 * 1024;

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Other;
    QString description;

    // True for the failures that mean "offline" rather than "the download went wrong".
    bool isConnectivityFailure() const;
};

using HttpResult = std::variant<HttpResponse, HttpError>;
using HttpCompletion = std::function<void(const HttpResult&)>;

// A request in flight. Cancelling finishes it with HttpErrorKind::Cancelled (the completion still
// runs once, unless its context object is gone). Safe to call after it finished.
class HttpTask {
public:
    virtual ~HttpTask() = default;
    virtual void cancel() = 0;
};

// GET over HTTP. Completions run on the thread of the client (the main thread), once per request,
// and never from inside get() itself. A completion whose context object has been destroyed is
// dropped. Nothing here blocks the event loop.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual std::shared_ptr<HttpTask> get(const HttpRequest& request, const QObject* context,
                                          HttpCompletion completion) = 0;

    // The process-wide client with the shared response cache (on disk under the user's cache
    // location); created on first use on the main thread.
    static HttpClient& shared();
    // Replaces the client that shared() hands out (tests); nullptr restores the real one.
    static void setShared(HttpClient* client);

    // A client that keeps no cookies, credentials or cache anywhere and shares nothing.
    static std::unique_ptr<HttpClient> ephemeral();

    // Empties the shared response cache.
    static void clearSharedCache();

    // Destroys a client once control is back in the event loop (never inside one of its own
    // completions), then runs `then`. A client must not be destroyed while the application
    // object is torn down: its network thread may be loading the TLS libraries, and waiting for
    // it there never ends. So a client still waiting here when the application goes down is
    // left to the end of the process, and `then` does not run.
    static void destroyLater(std::shared_ptr<HttpClient> client,
                             std::function<void()> then = nullptr);
};
