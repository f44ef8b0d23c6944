#pragma once
// The order of levels as a level server gives it, by client id.

#include "platform/scene/Fields.h"

#include <string>
#include <vector>

namespace GameRequests
{

struct LevelOrder
{
    std::vector<std::string> orderedLevelIDs;

    void Reflect(Engine::Fields& fields) { fields.Field("orderedLevelIDs", orderedLevelIDs); }
};

} // namespace GameRequests
