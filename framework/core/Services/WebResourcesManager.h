#pragma once
// The web resource and image cache. This build fetches nothing from the network: every
// resource is one of the packaged ones, so the cache stays empty and reports so.

#include <cstddef>

namespace MWCore
{

class WebResourcesManager
{
public:
    virtual ~WebResourcesManager() = default;

    virtual size_t CachedResourceCount() const { return 0; }
};

} // namespace MWCore
