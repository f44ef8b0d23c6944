#pragma once
// The advertising-tracking consent prompt. This platform has no such prompt: the answer comes
// at once, and the count of requests is kept for whoever wants to know it was asked.

#include <cstdint>
#include <functional>

namespace MWCore
{

class MWIDFAManager
{
public:
    virtual ~MWIDFAManager() = default;

    // Calls the callback (if any) before returning.
    virtual void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback)
    {
        ++m_requests;
        if (callback)
            callback();
    }
    int32_t Requests() const { return m_requests; }

private:
    int32_t m_requests = 0;
};

} // namespace MWCore
