#pragma once
// A level as a level server describes it.

#include "platform/scene/Fields.h"

#include <string>
#include <vector>

namespace GameRequests
{

struct Level
{
    std::string category;
    std::string levelType;
    std::string clientID;
    std::vector<std::string> stageIDs;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("category", category);
        fields.Field("levelType", levelType);
        fields.Field("clientID", clientID);
        fields.Field("stageIDs", stageIDs);
    }
};

} // namespace GameRequests
