/*
 * Runs a table of endpoint addresses through AnalyticsEndpoint::Check and compares three things
 * for each row: the verdict, whether a reason was given, and that the reason does not quote the
 * address. The rows do not depend on each other, so a new address is one more line in the table.
 */
#include "framework/core/Analytics/AnalyticsEndpoint.h"

#include <gtest/gtest.h>

using MWAnalytics::Analytics::AnalyticsEndpoint;

namespace
{

// Records carry install IDs: https anywhere, plain http only to this machine.
TEST(AnalyticsEndpointTest, AcceptsHttpsAndPlainHttpOnlyToThisMachine)
{
    using Verdict = AnalyticsEndpoint::Verdict;
    struct Case
    {
        const char* url;
        Verdict verdict;
    };
    const Case cases[] = {
        {"", Verdict::EMPTY},
        {"https://collect.example.com/v1", Verdict::ACCEPTED},
        {"HTTPS://collect.example.com:8443", Verdict::ACCEPTED},
        {"http://127.0.0.1:8080/collect", Verdict::ACCEPTED},
        {"http://localhost/collect", Verdict::ACCEPTED},
        {"http://LOCALHOST:9/", Verdict::ACCEPTED},
        {"http://[::1]:8080/collect", Verdict::ACCEPTED},
        {"http://collect.example.com/v1", Verdict::REFUSED},
        {"http://127.0.0.1.example.com/", Verdict::REFUSED},
        {"http://localhost@example.com/", Verdict::REFUSED}, // the host is example.com
        {"http://10.0.0.1/", Verdict::REFUSED},
        {"ftp://127.0.0.1/", Verdict::REFUSED},
        {"collect.example.com", Verdict::REFUSED},
        {"https://", Verdict::REFUSED},
        {"https://exa mple.com/", Verdict::REFUSED},
    };
    for (const Case& c : cases)
    {
        // A fresh string for each row, so the emptiness check cannot see text left by an earlier
        // refusal.
        std::string reason;
        EXPECT_EQ(AnalyticsEndpoint::Check(c.url, &reason), c.verdict) << c.url;
        // REFUSED alone comes with a reason: EMPTY, like ACCEPTED, leaves the string empty.
        EXPECT_EQ(reason.empty(), c.verdict != Verdict::REFUSED) << c.url;
        EXPECT_EQ(reason.find("example"), std::string::npos) << "the reason does not repeat the address";
    }
}

} // namespace
