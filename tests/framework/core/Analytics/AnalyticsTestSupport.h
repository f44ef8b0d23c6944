#pragma once
// Shared by the analytics tests: a world with the core services and an analytics manager on a
// manual wall clock, the loopback server as the endpoint, and helpers that take an upload body
// apart again (form-decoding, then the JSON objects that were written back to back).

#include "support/CoreServices.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/FirehoseProvider.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Json/JsonReader.h"
#include "framework/core/SaveData/Buckets/BucketAnalytics.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Squad::Testing
{

// A form-encoded body back to text: '+' is a space, %XX a byte. Nullopt on a broken escape.
inline std::optional<std::string> FormDecode(const std::string& body)
{
    auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1; // the encoder writes upper case only
    };
    std::string out;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] == '+')
            out += ' ';
        else if (body[i] != '%')
            out += body[i];
        else
        {
            if (i + 2 >= body.size())
                return std::nullopt;
            const int high = hex(body[i + 1]);
            const int low = hex(body[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

// The texts of JSON objects written back to back, split where each top-level object closes.
inline std::vector<std::string> SplitObjects(const std::string& text)
{
    std::vector<std::string> parts;
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' && depth++ == 0)
            start = i;
        else if (c == '}' && --depth == 0)
            parts.push_back(text.substr(start, i - start + 1));
    }
    return parts;
}

// The records of an upload body, as objects.
inline std::vector<MWCore::Utils::JsonObject> RecordsOf(const std::string& body)
{
    std::vector<MWCore::Utils::JsonObject> records;
    const std::optional<std::string> text = FormDecode(body);
    if (!text)
        return records;
    for (const std::string& part : SplitObjects(*text))
        if (auto value = MWCore::Utils::JsonReader(part).Read(); value && value->AsObject())
            records.push_back(*value->AsObject());
    return records;
}

inline std::string TextMember(const MWCore::Utils::JsonObject& record, std::string_view key)
{
    const MWCore::Utils::JsonValue* value = record.Find(key);
    return value && value->AsString() ? *value->AsString() : std::string("<absent>");
}

class AnalyticsTest : public TestWorld
{
protected:
    static constexpr int64_t START_MS = 1700000000000;
    static constexpr float TIMEZONE_HOURS = 5.5f;

    void TearDown() override
    {
        m_services.reset();
        TestWorld::TearDown();
    }

    MWAnalytics::Analytics::AnalyticsManagerDef Def(std::string endpoint)
    {
        MWAnalytics::Analytics::AnalyticsManagerDef def;
        def.settings.endpoint = std::move(endpoint);
        def.nowMs = [this] { return m_nowMs; };
        def.timezoneOffsetHours = [] { return TIMEZONE_HOURS; };
        def.bundleId = "com.test.squad";
        def.engineSessionNumber = "7";
        def.retryDelaySeconds = 1.0;
        def.maxRetryDelaySeconds = 4.0;
        return def;
    }

    // The core services over m_prefs (again, after a "restart") and a manager in the Atrium.
    MWAnalytics::Analytics::AnalyticsManager& Start(MWAnalytics::Analytics::AnalyticsManagerDef def)
    {
        if (!m_services)
            m_services = std::make_unique<CoreServices>(m_prefs);
        // Most tests are about other records: the install's own is tested on its own.
        if (m_installAlreadySent)
            MWCore::Atrium::Core()->SetBool(MWCore::SaveData::BucketAnalytics::SENT_PLAYER_INSTALL_EVENT,
                                            true);
        MWCore::Atrium::Instance().InitialiseAnalyticsAtrium(
            std::make_unique<MWAnalytics::Analytics::AnalyticsManager>(std::move(def)));
        return *Manager();
    }
    MWAnalytics::Analytics::AnalyticsManager& Start() { return Start(Def(m_server.Url("/collect"))); }

    // Saves the store, drops every service and the world's state, and starts the core again
    // over the same preferences: what a new run of the game finds.
    void Restart()
    {
        m_services->Store().Save();
        m_services.reset(); // resets the world
        World().SetClock(&m_clock);
        m_services = std::make_unique<CoreServices>(m_prefs);
    }

    MWCore::AnalyticsAccess* Access() { return MWCore::Atrium::Analytics(); }
    MWAnalytics::Analytics::AnalyticsManager* Manager() { return Access() ? Access()->Manager() : nullptr; }
    MWAnalytics::Analytics::FirehoseProvider& Firehose() { return *Manager()->Firehose(); }

    // Runs frames, letting real time pass for the network, until done() or the deadline.
    bool FramesUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return true;
    }

    // Until the upload provider has nothing on its way and nothing to build (the server has
    // recorded a request before its answer leaves).
    bool UploadsSettle()
    {
        using State = MWAnalytics::Analytics::FirehoseProvider::UploadState;
        return FramesUntil(
            [this]
            {
                const State state = Firehose().State();
                return state == State::IDLE || state == State::WAITING_TO_RETRY;
            });
    }

    // The records of every request the server has had, request by request.
    std::vector<std::vector<MWCore::Utils::JsonObject>> Uploads() const
    {
        std::vector<std::vector<MWCore::Utils::JsonObject>> uploads;
        for (const LoopbackHttpServer::Request& request : m_server.Requests())
            uploads.push_back(RecordsOf(request.body));
        return uploads;
    }

    int64_t m_nowMs = START_MS;
    bool m_installAlreadySent = true;
    LoopbackHttpServer m_server;
    std::unique_ptr<CoreServices> m_services;
};

} // namespace Squad::Testing
