#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/FeedbackReports.h"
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
        hasLine = hasLine || line.get<std::string>().find("a line the report should carry") != std::string::npos;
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

} // namespace
