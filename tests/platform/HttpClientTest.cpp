/*
 * Runs the HTTP client against a test server and checks which of two results arrives: a response,
 * error statuses included, or an error with a kind. Apart from the last, each test sets up routes
 * on its own server, sends requests, usually through fetch(), and inspects the result variant.
 * Many also check isConnectivityFailure(), which must be true for timeouts and for lost or refused
 * connections, and false for cancelled, oversized or malformed downloads.
 */
#include "platform/http/NetworkHttpClient.h"
#include "tests/support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Turns the asynchronous get() into a plain call: the completion stores its result in a local, and
// qWaitFor runs the event loop until it is there. After 20 s without one the expectation fails and
// a default HttpError is returned, so the empty optional is never read. The handle from get() is
// dropped, so a request has to go on without it.
HttpResult fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResult> result;
    client.get(request, nullptr, [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    return result.value_or(HttpError{});
}

// Tests that leave the timeout at 0ms expect an answer, so zero must not mean that the time is
// already up.
HttpRequest to(const QUrl& url, std::chrono::milliseconds timeout = 0ms) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    return request;
}

} // namespace

TEST(HttpClient, AnswersWithBodyAndStatusAfterRedirects) {
    TestHttpServer server;
    // The length 8 is given because the body contains a zero byte. From the literal alone the
    // array would end after "GIF89a".
    server.setRoute("/map.gif", {200, QByteArray("GIF89a\x00\x01", 8), {}, 0ms, false, false});
    server.setRedirect("/old", "/map.gif", 301);
    NetworkHttpClient client;

    const HttpResult result = fetch(client, to(server.url("/old")));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(result));
    // The status is that of the final address, not the 301 on the way.
    EXPECT_EQ(std::get<HttpResponse>(result).status, 200);
    EXPECT_EQ(std::get<HttpResponse>(result).body, QByteArray("GIF89a\x00\x01", 8));
}

TEST(HttpClient, ErrorStatusIsAnAnswerNotAFailure) {
    TestHttpServer server;
    server.setRoute("/version.txt", {503, "busy", {}, 0ms, false, false});
    NetworkHttpClient client;

    // "/missing" has no route, so this also covers the server's own 404.
    for (const QString path : {"/version.txt", "/missing"}) {
        const HttpResult result = fetch(client, to(server.url(path)));
        ASSERT_TRUE(std::holds_alternative<HttpResponse>(result)) << path.toStdString();
        EXPECT_EQ(std::get<HttpResponse>(result).status, path == "/missing" ? 404 : 503);
    }
}

TEST(HttpClient, ConnectivityFailuresAreClassified) {
    TestHttpServer server;
    server.setRoute("/slow", {200, "late", {}, 3000ms, false, false});
    // An answer that never begins counts as a lost connection. One that breaks off midway, as
    // "/short" does further down, counts as malformed.
    server.setRoute("/hung-up", {200, "", {}, 0ms, false, true});
    NetworkHttpClient client;

    struct Case {
        QUrl url;
        HttpErrorKind kind;
    };
    const Case cases[] = {
        {server.url("/slow"), HttpErrorKind::TimedOut},
        {server.url("/hung-up"), HttpErrorKind::ConnectionLost},
        {TestHttpServer::refusedUrl(), HttpErrorKind::CannotConnectToHost},
    };
    for (const Case& c : cases) {
        // The 300 ms are a tenth of the delay on "/slow", so that request runs out of time well
        // before its answer.
        const HttpResult result = fetch(client, to(c.url, 300ms));
        ASSERT_TRUE(std::holds_alternative<HttpError>(result)) << c.url.toString().toStdString();
        EXPECT_EQ(std::get<HttpError>(result).kind, c.kind) << c.url.toString().toStdString();
        EXPECT_TRUE(std::get<HttpError>(result).isConnectivityFailure());
    }
}

TEST(HttpClient, HeadersAreSentAndNonHttpAnswersHaveStatusZero) {
    TestHttpServer server;
    server.setRoute("/v", {200, "ok", {}, 0ms, false, false});
    auto client = HttpClient::ephemeral();
    HttpRequest request = to(server.url("/v"));
    request.headers = {{"User-Agent", "Tamberlyn update check"}, {"Accept-Language", "en"}};
    request.cachePolicy = HttpCachePolicy::ReloadIgnoringAllCaches;
    fetch(*client, request);
    ASSERT_EQ(server.requests().size(), 1);
    // The server's record is looked up by lower-case header names, although they were sent as
    // "User-Agent" and "Accept-Language".
    EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "Tamberlyn update check");
    EXPECT_EQ(server.requests()[0].headers.value("accept-language"), "en");
    // Nobody set this header: it comes from the cache policy of the request.
    EXPECT_EQ(server.requests()[0].headers.value("cache-control"), "no-cache");

    const HttpResult data = fetch(*client, to(QUrl("data:text/plain,hello")));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(data));
    // A data: address involves no HTTP exchange and so has no status. Code that takes everything
    // other than 200 for a failure would reject this good answer.
    EXPECT_EQ(std::get<HttpResponse>(data).status, 0);
    EXPECT_EQ(std::get<HttpResponse>(data).body, "hello");
}

TEST(HttpClient, CancelAndBadAddressesAreNotOffline) {
    TestHttpServer server;
    server.setRoute("/slow", {200, "late", {}, 2000ms, false, false});
    NetworkHttpClient client;

    std::optional<HttpResult> result;
    auto task = client.get(to(server.url("/slow")), nullptr, [&](const HttpResult& r) { result = r; });
    // Cancelled before the event loop has run again, long before the 2 s answer. The completion
    // must still come, with the kind Cancelled, so that a waiting caller is not left without a
    // result.
    task->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(std::get<HttpError>(*result).kind, HttpErrorKind::Cancelled);
    EXPECT_FALSE(std::get<HttpError>(*result).isConnectivityFailure());

    const HttpResult bad = fetch(client, to(QUrl("no scheme here")));
    EXPECT_EQ(std::get<HttpError>(bad).kind, HttpErrorKind::BadAddress);
}

TEST(HttpClient, CompletionOfADestroyedContextIsDropped) {
    TestHttpServer server;
    server.setRoute("/v", {200, "ok", {}, 100ms, false, false});
    NetworkHttpClient client;
    bool called = false;
    {
        // The context dies at the end of this block, while the answer is still 100 ms away.
        QObject context;
        client.get(to(server.url("/v")), &context, [&](const HttpResult&) { called = true; });
    }
    // Waits well past that delay, so that a late completion would have time to show.
    QTest::qWait(400);
    EXPECT_FALSE(called);
    // Shows that the request did reach the server: the silence comes from the dropped completion
    // and not from a request that was never sent.
    EXPECT_EQ(server.requestCount("/v"), 1);
}

TEST(HttpClient, DeadlineEndsASlowDripThatTheIdleTimerNeverCatches) {
    TestHttpServer server;
    const QByteArray body(100, 'v');
    // The header and body are 159 bytes, sent one at a time every 50 ms.
    server.setRawRoute("/drip",
                       "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + body,
                       50ms);
    NetworkHttpClient client;
    // The idle timeout of 1000 ms starts over with every byte and is 20 times the gap between two,
    // so only the 800 ms deadline, which covers the whole request, can end it.
    HttpRequest request = to(server.url("/drip"), 1000ms);
    request.deadline = 800ms;

    QElapsedTimer elapsed;
    elapsed.start();
    const HttpResult result = fetch(client, request);
    ASSERT_TRUE(std::holds_alternative<HttpError>(result));
    EXPECT_EQ(std::get<HttpError>(result).kind, HttpErrorKind::TimedOut);
    EXPECT_TRUE(std::get<HttpError>(result).isConnectivityFailure());
    EXPECT_LT(elapsed.elapsed(), 4000); // the whole drip takes about 8 s
}

TEST(HttpClient, BodiesPastTheLimitStopTheDownload) {
    TestHttpServer server;
    server.setEndlessRoute("/endless");
    // The server sends just two bytes here, so the refusal must come from the announced length.
    // "/endless" has to be stopped by counting what arrives.
    server.setRawRoute(
        "/announced",
        "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\nConnection: close\r\n\r\nvv");
    // Exactly as large as the limit set below: the limit itself is still allowed.
    server.setRoute("/fits", {200, QByteArray(4096, 'v'), {}, 0ms, false, false});
    NetworkHttpClient client;

    for (const QString path : {"/endless", "/announced"}) {
        HttpRequest request = to(server.url(path), 5000ms);
        request.maximumBodySize = 4096;
        const HttpResult result = fetch(client, request);
        ASSERT_TRUE(std::holds_alternative<HttpError>(result)) << path.toStdString();
        EXPECT_EQ(std::get<HttpError>(result).kind, HttpErrorKind::TooLarge) << path.toStdString();
        EXPECT_FALSE(std::get<HttpError>(result).isConnectivityFailure());
    }
    HttpRequest request = to(server.url("/fits"));
    request.maximumBodySize = 4096;
    const HttpResult fits = fetch(client, request);
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(fits));
    EXPECT_EQ(std::get<HttpResponse>(fits).body.size(), 4096);
}

// The server answered, but not as HTTP allows: the download went wrong, the network did not.
TEST(HttpClient, AnswersThatBreakHttpAreFailuresNotOffline) {
    TestHttpServer server;
    const QByteArray ok = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    // Builds header lines of a chosen number and size. The number in each name keeps the fields
    // distinct, so they cannot count as one field repeated.
    const auto padding = [](int fields, int size) {
        QByteArray lines;
        for (int i = 0; i < fields; ++i)
            lines += "X-Padding-" + QByteArray::number(i) + ": " + QByteArray(size, 'p') + "\r\n";
        return lines;
    };
    // Ten bytes are announced and five sent before the connection closes.
    server.setRawRoute("/short", ok + "Content-Length: 10\r\n\r\nGIF89");
    server.setRoute("/dropped", {200, QByteArray(4000, 'x'), {}, 0ms, true, false});
    // The first length even fits the body. Two that disagree are refused all the same, since
    // nothing tells which one holds.
    server.setRawRoute("/two-lengths", ok + "Content-Length: 5\r\nContent-Length: 7\r\n\r\nGIF89");
    server.setRawRoute("/negative-length", ok + "Content-Length: -5\r\n\r\nGIF89");
    server.setRawRoute("/one-huge-header", ok + padding(1, 70'000) + "\r\nGIF89");
    server.setRawRoute("/many-headers", ok + padding(700, 100) + "\r\nGIF89");
    server.setRawRoute("/huge-headers", ok + padding(2, 150'000) + "\r\nGIF89");
    NetworkHttpClient client;
    for (const QString path : {"/short", "/dropped", "/two-lengths", "/negative-length",
                               "/one-huge-header", "/many-headers", "/huge-headers"}) {
        const HttpResult result = fetch(client, to(server.url(path), 5000ms));
        ASSERT_TRUE(std::holds_alternative<HttpError>(result)) << path.toStdString();
        EXPECT_EQ(std::get<HttpError>(result).kind, HttpErrorKind::MalformedAnswer)
            << path.toStdString();
        EXPECT_FALSE(std::get<HttpError>(result).isConnectivityFailure()) << path.toStdString();
    }

    // Within the rules: the same length twice, and headers just under 64 KB.
    server.setRawRoute("/same-length-twice",
                       ok + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nGIF89");
    // Each line is 1200 bytes plus name and line end, so the 50 lines come to 60,790 bytes, below
    // the 65,536 of 64 KB.
    server.setRawRoute("/big-headers", ok + padding(50, 1200) + "Content-Length: 5\r\n\r\nGIF89");
    for (const QString path : {"/same-length-twice", "/big-headers"}) {
        const HttpResult result = fetch(client, to(server.url(path), 5000ms));
        // The message may read the error from the variant because it is evaluated only when the
        // assertion fails. On a response, std::get<HttpError> would throw.
        ASSERT_TRUE(std::holds_alternative<HttpResponse>(result))
            << path.toStdString() << std::get<HttpError>(result).description.toStdString();
        EXPECT_EQ(std::get<HttpResponse>(result).body, "GIF89");
    }
}

// Servers send error pages of any size; what counts is the status, so the page is read up to
// the body limit at most and the answer carries the status.
TEST(HttpClient, AnErrorPageOfAnySizeIsAnsweredWithItsStatus) {
    TestHttpServer server;
    server.setRoute("/missing", {404, QByteArray(5000, 'e'), {}, 0ms, false, false});
    // Only 9000 of the announced bytes ever come, so the client has to answer once it has read up
    // to the limit, without waiting for the rest. With status 200, the same announced length is
    // TooLarge.
    server.setRawRoute("/announced", "HTTP/1.1 503 Busy\r\nContent-Length: 1000000000\r\n"
                                     "Connection: close\r\n\r\n" +
                                         QByteArray(9000, 'e'));
    server.setEndlessRoute("/endless", 500);
    NetworkHttpClient client;
    const std::pair<const char*, int> cases[] = {
        {"/missing", 404}, {"/announced", 503}, {"/endless", 500}};
    for (const auto& [path, status] : cases) {
        HttpRequest request = to(server.url(path), 5000ms);
        request.maximumBodySize = 4096;
        const HttpResult result = fetch(client, request);
        ASSERT_TRUE(std::holds_alternative<HttpResponse>(result)) << path;
        EXPECT_EQ(std::get<HttpResponse>(result).status, status) << path;
        // The body may be cut anywhere up to the limit, so callers cannot count on a whole error
        // page.
        EXPECT_LE(std::get<HttpResponse>(result).body.size(), 4096) << path;
    }
}

// A link that is slow but moving finishes however long it takes; one that has all but stopped
// fails once a window passes with too little, although a byte now and then keeps the idle
// timer from ever firing.
TEST(HttpClient, TheStallRuleEndsOnlyALinkThatHasAllButStopped) {
    TestHttpServer server;
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 12000\r\nConnection: close\r\n\r\n";
    const QByteArray body(12000, 'v');
    // 1500 bytes every 100 ms take about 0.8 s in all, longer than one 600 ms window, so the rule
    // is really applied, and a window sees several times the 1024 bytes it asks for.
    server.setRawRoute("/steady", head + body, 100ms, 1500);
    // One byte every 50 ms gives about 12 bytes per window, far below 1024, while the 2000 ms idle
    // timeout is never reached.
    server.setRawRoute("/drip", head + body, 50ms, 1);
    NetworkHttpClient client;
    const auto withStallRule = [&](const QString& path) {
        HttpRequest request = to(server.url(path), 2000ms);
        request.stallWindow = 600ms;
        request.stallBytes = 1024;
        return request;
    };

    const HttpResult steady = fetch(client, withStallRule("/steady"));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(steady));
    EXPECT_EQ(std::get<HttpResponse>(steady).body, body);

    QElapsedTimer elapsed;
    elapsed.start();
    const HttpResult drip = fetch(client, withStallRule("/drip"));
    ASSERT_TRUE(std::holds_alternative<HttpError>(drip));
    EXPECT_EQ(std::get<HttpError>(drip).kind, HttpErrorKind::TimedOut);
    // The bound leaves room for a slow machine and is still far from the full length of the drip.
    EXPECT_LT(elapsed.elapsed(), 3000); // the whole drip takes ten minutes
}

TEST(HttpClient, DestroyLaterLetsTheEventLoopDestroyTheClientFirst) {
    // A weak pointer watches the client without keeping it alive.
    std::weak_ptr<HttpClient> watched;
    bool ran = false;
    {
        std::shared_ptr<HttpClient> client = HttpClient::ephemeral();
        watched = client;
        // The move hands over the only owning pointer; a copy kept here would keep the client
        // alive. The callback must run after the destruction, which the check inside it confirms.
        HttpClient::destroyLater(std::move(client), [&] {
            EXPECT_TRUE(watched.expired());
            ran = true;
        });
    }
    // The local pointer is gone, but the client still exists: it is not destroyed inside the call,
    // only once the event loop runs in the wait below.
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
}
