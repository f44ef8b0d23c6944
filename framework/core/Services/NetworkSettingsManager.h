#pragma once
// How the device reaches the internet. The desktop reports a local network unless told
// otherwise (tests and tools set the reachability they want to see).

#include <cstdint>

namespace MWCore
{

class NetworkSettingsManager
{
public:
    enum class NetworkReachability : int32_t
    {
        NOT_REACHABLE = 0,
        REACHABLE_VIA_CARRIER_DATA_NETWORK = 1,
        REACHABLE_VIA_LOCAL_AREA_NETWORK = 2,
    };

    virtual ~NetworkSettingsManager() = default;

    virtual NetworkReachability InternetReachability() const { return m_reachability; }
    void SetInternetReachability(NetworkReachability reachability) { m_reachability = reachability; }

private:
    NetworkReachability m_reachability = NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK;
};

} // namespace MWCore
