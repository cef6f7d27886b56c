#include "core/version/TamberlynSite.h"
#include "core/version/UpdateCheck.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/support/TestHttpServer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QUrl siteRoot("https://www.example.org/pages/tamberlyn/");

std::optional<PublishedVersion> parseText(const char* text) {
    return UpdateCheck::parse(QByteArray(text), siteRoot);
}

// The standard settings store for one test, with the site root pointing at a given address.
class SiteRootFixture : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::setStandard(&settings_); }
    void TearDown() override { SettingsStore::setStandard(nullptr); }
    void setRoot(const QUrl& root) {
        settings_.setString(TamberlynSite::rootOverrideKey, root.toString());
    }
    MemorySettingsStore settings_;
};

} // namespace

TEST(UpdateCheckParse, VersionFileRules) {
    struct Case {
        const char* text;
        std::optional<VersionNumber> expected;
    };
    const Case cases[] = {
        {"# Corvexa\nversion: 1.4.2\nbuild: 57\n", VersionNumber{"1.4.2", 57}},
        {"Version : 2.0\nBUILD:12", VersionNumber{"2.0", 12}},
        {"version: 3.0\nversion: 4.0\nbuild: 1", VersionNumber{"3.0", 1}},
        {"#version: 9\nversion: 1.0\nbuild: 1", VersionNumber{"1.0", 1}},
        {"version: 1.0\rbuild: 5\r", VersionNumber{"1.0", 5}},
        {"version: 1.0\r\n\r\nbuild: 5", VersionNumber{"1.0", 5}},
        {"version: 1.0\u2028build: 5", VersionNumber{"1.0", 5}},
        {"\t version:\t1.0  \n  \t\nbuild:+7\nnoise without colon", VersionNumber{"1.0", 7}},
        {"build: 5\nversion: 1.0\nextra: a:b", VersionNumber{"1.0", 5}},
        {"version: 1.0\nbuild: -3", std::nullopt},
        {"version: 1.0\nbuild: -0", VersionNumber{"1.0", 0}},
        {"version: 1.0\nbuild: 7.1", std::nullopt},
        {"version: 1.0\nbuild:", std::nullopt},
        {"version: 1..2\nbuild: 1", std::nullopt},
        {"version: 1.2.\nbuild: 1", std::nullopt},
        {"version: 1.2", std::nullopt},
        {"build: 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseText(c.text);
        EXPECT_EQ(parsed ? std::optional(parsed->number) : std::nullopt, c.expected) << c.text;
    }
}

TEST(UpdateCheckParse, RejectsOversizedAndNonUtf8Files) {
    QByteArray file("version: 1.0\nbuild: 1\n");
    file.append(QByteArray(4096 - file.size(), '\n'));
    EXPECT_TRUE(UpdateCheck::parse(file, siteRoot).has_value());
    EXPECT_FALSE(UpdateCheck::parse(file + "\n", siteRoot).has_value());
    EXPECT_FALSE(UpdateCheck::parse("version: 1.0\nbuild: 1\n# caf\xe9\n", siteRoot).has_value());
}

TEST(UpdateCheckParse, KeepsOnlyDownloadAddressesOnTheSite) {
    struct Case {
        const char* address;
        bool kept;
    };
    const Case cases[] = {
        {"https://www.example.org/pages/tamberlyn/corvexa/Corvexa-2.0.tar.gz", true},
        {"https://WWW.EXAMPLE.ORG/pages/tamberlyn/corvexa/", true},
        {"http://www.example.org/pages/tamberlyn/corvexa/x", false},
        {"https://evil.example.net/pages/tamberlyn/corvexa/x", false},
        {"https://www.example.org/other/x", false},
        {"https://www.example.org/pages/tamberlyn/../../x", false},
        {"https://www.example.org/pages/tamberlyn/%2e%2e/x", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        const QByteArray file = QByteArray("version: 2.0\nbuild: 1\ndownload: ") + c.address;
        const auto parsed = UpdateCheck::parse(file, siteRoot);
        ASSERT_TRUE(parsed) << c.address;
        EXPECT_EQ(parsed->download.has_value(), c.kept) << c.address;
    }
}

TEST(UpdateCheckEvaluate, FallsBackToTheDownloadPage) {
    const VersionNumber installed{"1.9", 20};
    const PublishedVersion newer{{"1.10", 3}, std::nullopt};
    EXPECT_EQ(UpdateCheck::evaluate(installed, newer, TamberlynSite::App::corvexa),
              UpdateCheckResult::updateAvailable(
                  installed, newer.number,
                  TamberlynSite::downloadPage(TamberlynSite::App::corvexa)));
    const QUrl direct("https://www.example.org/pages/tamberlyn/corvexa/c.tar.gz");
    EXPECT_EQ(UpdateCheck::evaluate(installed, {{"1.10", 3}, direct}, TamberlynSite::App::corvexa),
              UpdateCheckResult::updateAvailable(installed, newer.number, direct));
    EXPECT_EQ(UpdateCheck::evaluate({"2.0", 1}, {{"1.9", 99}, {}}, TamberlynSite::App::corvexa),
              UpdateCheckResult::upToDate({"2.0", 1}));
}

TEST(TamberlynSite, PagesHangOffTheRoot) {
    using TamberlynSite::App;
    const QString root = TamberlynSite::root().toString();
    EXPECT_TRUE(root.endsWith("/tamberlyn/"));
    EXPECT_EQ(TamberlynSite::group().toString(), root + "index.html");
    EXPECT_EQ(TamberlynSite::homepage(App::marrowby).toString(), root + "marrowby/index.html");
    EXPECT_EQ(TamberlynSite::downloadPage(App::corvexa).toString(),
              root + "corvexa/index.html#download");
    EXPECT_EQ(TamberlynSite::versionFile(App::pennacott).toString(), root + "pennacott/version.txt");
    EXPECT_EQ(TamberlynSite::appFromIdentifier("corvexa"), App::corvexa);
    EXPECT_EQ(TamberlynSite::appFromIdentifier("Corvexa"), std::nullopt);
}

TEST_F(SiteRootFixture, OverrideReplacesTheBuiltInRoot) {
    setRoot(QUrl("https://staging.example.org/tamberlyn/"));
    EXPECT_EQ(TamberlynSite::versionFile(TamberlynSite::App::corvexa).toString(),
              "https://staging.example.org/tamberlyn/corvexa/version.txt");
    EXPECT_TRUE(TamberlynSite::isSiteAddress(QUrl("https://staging.example.org/tamberlyn/x")));
}

namespace {

// A fetch that answers at once with a scripted result and remembers the address.
struct ScriptedFetch {
    HttpResult answer;
    QList<QUrl> addresses;

    UpdateCheck::Fetch fetch() {
        return [this](const QUrl& address, HttpCompletion completion) {
            addresses.append(address);
            completion(answer);
        };
    }
};

UpdateCheckResult runCheck(ScriptedFetch& fetch, std::optional<VersionNumber> installed) {
    std::optional<UpdateCheckResult> result;
    UpdateCheck::check(TamberlynSite::App::corvexa, installed, fetch.fetch(),
                       [&](const UpdateCheckResult& r) { result = r; });
    EXPECT_TRUE(result.has_value());
    return result.value_or(UpdateCheckResult::failed(UpdateCheckFailure::network()));
}

} // namespace

TEST(UpdateCheck, ClassifiesAnswers) {
    const VersionNumber installed{"1.2", 41};
    struct Case {
        HttpResult answer;
        UpdateCheckResult expected;
    };
    const Case cases[] = {
        {HttpResponse{"version: 1.2.0\nbuild: 42", 200},
         UpdateCheckResult::updateAvailable(installed, {"1.2.0", 42},
                                            TamberlynSite::downloadPage(TamberlynSite::App::corvexa))},
        {HttpResponse{"version: 1.2\nbuild: 41", 200}, UpdateCheckResult::upToDate(installed)},
        {HttpResponse{"<html>not found</html>", 404},
         UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(404))},
        {HttpResponse{"version: 9\nbuild: 1", 0},
         UpdateCheckResult::failed(UpdateCheckFailure::network())},
        {HttpError{HttpErrorKind::CannotConnectToHost, {}},
         UpdateCheckResult::failed(UpdateCheckFailure::network())},
        {HttpResponse{QByteArray(4097, '\n'), 200},
         UpdateCheckResult::failed(UpdateCheckFailure::unreadable())},
        {HttpResponse{"version: 1.3\nbuild: 1\n\xff", 200},
         UpdateCheckResult::failed(UpdateCheckFailure::unreadable())},
    };
    for (const Case& c : cases) {
        ScriptedFetch fetch{c.answer, {}};
        EXPECT_EQ(runCheck(fetch, installed), c.expected);
        EXPECT_EQ(fetch.addresses, QList{TamberlynSite::versionFile(TamberlynSite::App::corvexa)});
    }
}

TEST(UpdateCheck, UnreadableInstalledVersionFetchesNothing) {
    ScriptedFetch fetch{HttpResponse{"version: 1.0\nbuild: 1", 200}, {}};
    EXPECT_EQ(runCheck(fetch, VersionNumber::fromPackage("1.0", "?")),
              UpdateCheckResult::failed(UpdateCheckFailure::unreadable()));
    EXPECT_TRUE(fetch.addresses.isEmpty());
}

TEST_F(SiteRootFixture, FetchOverTheNetworkSendsItsHeadersAndReportsStatus) {
    TestHttpServer server;
    TestHttpServer::Route versionFile;
    versionFile.body = "version: 99.0\nbuild: 1";
    server.setRoute("/tamberlyn/corvexa/version.txt", versionFile);
    setRoot(server.url("/tamberlyn/"));

    std::optional<UpdateCheckResult> result;
    UpdateCheck::check(TamberlynSite::App::corvexa, VersionNumber{"1.0", 1},
                       UpdateCheck::fetchOverTheNetwork,
                       [&](const UpdateCheckResult& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    // The test server is plain http, so its download page could never be offered by a file;
    // the fallback is the product's page on the configured root.
    EXPECT_EQ(*result, UpdateCheckResult::updateAvailable(
                           {"1.0", 1}, {"99.0", 1},
                           TamberlynSite::downloadPage(TamberlynSite::App::corvexa)));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "Tamberlyn update check");
    EXPECT_EQ(server.requests()[0].headers.value("accept-language"), "en");

    result.reset();
    setRoot(server.url("/missing/tamberlyn/"));
    UpdateCheck::check(TamberlynSite::App::corvexa, VersionNumber{"1.0", 1},
                       UpdateCheck::fetchOverTheNetwork,
                       [&](const UpdateCheckResult& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(404)));

    // Real servers' error pages run past the 4 KB a version file may have: the status counts.
    for (const int status : {404, 503}) {
        TestHttpServer::Route errorPage;
        errorPage.status = status;
        errorPage.body = "<html>" + QByteArray(20'000, 'e') + "</html>";
        server.setRoute("/tamberlyn/corvexa/version.txt", errorPage);
        setRoot(server.url("/tamberlyn/"));
        result.reset();
        UpdateCheck::check(TamberlynSite::App::corvexa, VersionNumber{"1.0", 1},
                           UpdateCheck::fetchOverTheNetwork,
                           [&](const UpdateCheckResult& r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        EXPECT_EQ(*result, UpdateCheckResult::failed(UpdateCheckFailure::httpStatus(status)));
    }
}

TEST_F(SiteRootFixture, RefusedConnectionIsANetworkFailure) {
    setRoot(TestHttpServer::refusedUrl("/tamberlyn/"));
    std::optional<UpdateCheckResult> result;
    UpdateCheck::check(TamberlynSite::App::corvexa, VersionNumber{"1.0", 1},
                       UpdateCheck::fetchOverTheNetwork,
                       [&](const UpdateCheckResult& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, UpdateCheckResult::failed(UpdateCheckFailure::network()));
}
