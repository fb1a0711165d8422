#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/FeedbackReports.h"
#include "platform/services/FeedbackTransport.h"
#include "support/EngineFixture.h"
#include "support/HttpTestServer.h"

namespace {

class FeedbackReportsTest : public EngineTest {
protected:
    void TearDown() override {
        FeedbackReports::Reset();
        EngineTest::TearDown();
    }
    FeedbackReports& Client(const std::string& baseUrl, const std::string& project = "soyroad") {
        FeedbackSettings settings;
        settings.baseUrl = baseUrl;
        settings.projectIdentifier = project;
        FeedbackReports::Configure(settings);
        return *FeedbackReports::current();
    }
    HttpTestServer server;
};

TEST_F(FeedbackReportsTest, ThePingPostsTheJsonStringPingToTheProjectsPingPath) {
    FeedbackReports& client = Client(server.baseUrl() + "/");
    client.Ping();
    client.WaitForRequests();
    std::vector<HttpRequestSeen> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/userreporting/projects/soyroad/ping");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].body, "\"Ping\"");
}

TEST_F(FeedbackReportsTest, AReportCarriesTheMessageVersionAndRecentLogAndTellsHowItWent) {
    FeedbackReports& client = Client(server.baseUrl());
    Debug::Log("a line the report should carry");
    std::optional<FeedbackReport> made;
    client.CreateReport([&](FeedbackReport& report) { made = report; });
    EXPECT_FALSE(made) << "the report is handed over on the frame loop";
    client.Update();
    ASSERT_TRUE(made);
    made->summary = "The car \"flies\" — ÿ";

    std::vector<bool> results;
    client.SendReport(*made, [&](bool ok) { results.push_back(ok); });
    client.WaitForRequests();
    client.Update();
    server.SetStatus(500);
    client.SendReport(*made, [&](bool ok) { results.push_back(ok); });
    client.WaitForRequests();
    client.Update();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    std::vector<HttpRequestSeen> seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/api/userreporting/projects/soyroad/reports");
    nlohmann::json body = nlohmann::json::parse(seen[0].body);
    EXPECT_EQ(body["summary"], "The car \"flies\" — ÿ");
    EXPECT_EQ(body["appVersion"], Application::version());
    bool hasLine = false;
    for (const auto& line : body["logs"])
        hasLine =
            hasLine || line.get<std::string>().find("a line the report should carry") != std::string::npos;
    EXPECT_TRUE(hasLine);
}

TEST_F(FeedbackReportsTest, WithoutAServiceTheSendFailsAtOnceAndSaysSo) {
    FeedbackReports& client = Client("");
    std::vector<bool> results;
    client.Ping(); // silent
    client.SendReport(FeedbackReport{}, [&](bool ok) { results.push_back(ok); });
    client.Update();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(Debug::RecentlyLogged("no report service is configured"));

    // An unreachable service fails too, and a project name can only ever be one path segment.
    FeedbackReports& unreachable = Client("http://127.0.0.1:1", "../x y");
    EXPECT_EQ(unreachable.Endpoint("ping"), "http://127.0.0.1:1/api/userreporting/projects/..%2Fx%20y/ping");
    unreachable.SendReport(FeedbackReport{}, [&](bool ok) { results.push_back(ok); });
    unreachable.WaitForRequests();
    unreachable.Update();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

// A report with a message of its own, as the support screen makes it.
FeedbackReport Report(const std::string& summary) {
    FeedbackReport report;
    report.projectIdentifier = "soyroad";
    report.summary = summary;
    return report;
}

std::vector<std::string> Summaries(const std::vector<HttpRequestSeen>& seen) {
    std::vector<std::string> summaries;
    for (const HttpRequestSeen& request : seen)
        if (request.path.ends_with("/reports"))
            summaries.push_back(nlohmann::json::parse(request.body)["summary"]);
    return summaries;
}

TEST_F(FeedbackReportsTest, AReportThatCannotBeSentIsKeptAndSentWhenTheServiceCanBeReached) {
    std::vector<bool> results;
    auto send = [&](FeedbackReports& client, const std::string& summary) {
        client.SendReport(Report(summary), [&](bool ok) { results.push_back(ok); });
        client.WaitForRequests();
        client.Update();
    };
    // No address configured, then no network: both kept, in order.
    send(Client(""), "no address");
    send(Client("http://127.0.0.1:1"), "no network");
    EXPECT_TRUE(Debug::RecentlyLogged("the report is kept in " + FeedbackReports::OutboxPath().string()));
    EXPECT_EQ(FeedbackReports::KeptReports().size(), 2u);

    // The next start with a service sends what waited and keeps nothing more.
    FeedbackReports& client = Client(server.baseUrl());
    client.WaitForRequests();
    client.Update();
    EXPECT_EQ(Summaries(server.requests()), (std::vector<std::string>{"no address", "no network"}));
    EXPECT_TRUE(FeedbackReports::KeptReports().empty());

    // An error of the service keeps the report; the next report that goes through takes it along.
    server.SetStatus(503);
    send(client, "server error");
    EXPECT_EQ(FeedbackReports::KeptReports().size(), 1u);
    server.SetStatus(200);
    send(client, "later");
    client.WaitForRequests();
    client.Update();
    EXPECT_EQ(
        Summaries(server.requests()),
        (std::vector<std::string>{"no address", "no network", "server error", "later", "server error"}));
    EXPECT_TRUE(FeedbackReports::KeptReports().empty());
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
}

// A transport whose requests never end, like a game closed while a report is on its way.
class EndlessTransport : public FeedbackTransport {
public:
    void Post(const std::string&, const std::string&,
              std::function<void(bool, const std::string&)>) override {
        ++posts;
    }
    void Wait() override {}
    int posts = 0;
};

TEST_F(FeedbackReportsTest, AReportOnItsWayWhenTheGameClosesIsSentAtTheNextStart) {
    FeedbackSettings settings;
    settings.baseUrl = server.baseUrl();
    settings.projectIdentifier = "soyroad";
    auto transport = std::make_unique<EndlessTransport>();
    EndlessTransport& endless = *transport;
    FeedbackReports::Configure(settings, std::move(transport));
    FeedbackReports::current()->SendReport(Report("on its way"), [](bool) {});
    FeedbackReports::current()->SendKeptReports(); // already on its way: not sent twice
    EXPECT_EQ(endless.posts, 1);
    FeedbackReports::Reset();

    FeedbackReports& next = Client(server.baseUrl());
    next.WaitForRequests();
    next.Update();
    EXPECT_EQ(Summaries(server.requests()), std::vector<std::string>{"on its way"});
    EXPECT_TRUE(FeedbackReports::KeptReports().empty());
}

} // namespace
