#pragma once
// The game core's loading service. Stages load through the scene handler; this build has no
// remote content to load before play, so the load manager is ready from the start.

namespace MWCore
{

class MWLoadManager
{
public:
    virtual ~MWLoadManager() = default;

    virtual bool IsReady() const { return true; }
};

} // namespace MWCore
