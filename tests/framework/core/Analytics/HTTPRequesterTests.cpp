/*
 * Sends requests to a loopback server and checks how HTTPRequester sorts the outcomes into two
 * static events, one for parsed records and one for error texts. The fixture collects both, and
 * FramesUntilAnswered runs frames until enough outcomes have arrived. The test waits for each
 * request before sending the next, so the queued answers and the entries in m_errors line up with
 * the order of the calls.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include "framework/core/Analytics/HTTPRequester.h"

#include <chrono>
#include <thread>

using namespace MWAnalytics::Analytics;
using Squad::Testing::LoopbackHttpServer;

namespace
{

class HTTPRequesterTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        HTTPRequester::HTTPResponseReceived.Subscribe([this](const ServerData& data)
                                                      { m_received.push_back(data); });
        HTTPRequester::HTTPErrorReceived.Subscribe([this](const std::string& error)
                                                   { m_errors.push_back(error); });
    }

    // The count is the total of records and errors since the test began, not the number of new
    // ones, so callers pass 1, 2, 3 and so on. Returns false after ten seconds of real time, so a
    // lost answer fails the test instead of hanging it.
    bool FramesUntilAnswered(size_t count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_received.size() + m_errors.size() < count)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            // The sleep gives the network exchange real time to progress between frames; without
            // it the loop would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return true;
    }

    LoopbackHttpServer m_server;
    std::vector<ServerData> m_received;
    std::vector<std::string> m_errors;
};

// A JSON object is a record; an error status, an answer that is not an object and a network
// failure are errors (logged with the prefix, never as a record).
TEST_F(HTTPRequesterTest, OnlyA2xxJsonObjectIsARecord)
{
    // Answers are used in the order queued. The second is a valid JSON object, so only its status
    // 500 can make it an error; the third has status 200, so only its body can.
    m_server.Enqueue({200, R"({"level":3, "name":"x"})"});
    m_server.Enqueue({500, R"({"level":4})"});
    m_server.Enqueue({200, "<html>not json</html>"});
    HTTPRequester::GetData(m_server.Url("/a"), ServerDataType::GENERIC);
    ASSERT_TRUE(FramesUntilAnswered(1));
    HTTPRequester::HTTPRequest(m_server.Url("/b"), ServerDataType::GENERIC);
    ASSERT_TRUE(FramesUntilAnswered(2));
    HTTPRequester::PostRequest(m_server.Url("/c"), ServerDataType::GENERIC);
    ASSERT_TRUE(FramesUntilAnswered(3));
    // Nothing listens on this port, which produces the network failure. The query gives the log
    // check at the end something to look for.
    HTTPRequester::PostRequest("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) +
                                   "/d?key=secret",
                               ServerDataType::GENERIC);
    ASSERT_TRUE(FramesUntilAnswered(4));

    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(*m_received[0].values.Find("level"), MWCore::Utils::JsonValue(3));
    // The connection failure is counted, but its text is not compared.
    ASSERT_EQ(m_errors.size(), 3u);
    EXPECT_EQ(m_errors[0], "HTTP 500");
    EXPECT_EQ(m_errors[1], "the answer holds no JSON object");
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "Error While Sending: HTTP 500"));

    const auto requests = m_server.Requests();
    // Three, not four: the last request never reached this server.
    ASSERT_EQ(requests.size(), 3u);
    // Even GetData, the first call, posts with an empty body and a JSON content type. Header names
    // are looked up in lower case.
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_FALSE(m_log.Contains("secret")) << "no address in the log";
}

} // namespace
