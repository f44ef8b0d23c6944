#pragma once
// Designer notes kept on an object: lines of help text that authoring tools show beside it.
// Nothing reads them in play.

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

#include <string>
#include <vector>

class ToolTips : public Engine::Component
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        Component::Reflect(fields);
        fields.Field("toolTips", toolTips);
    }

    std::vector<std::string> toolTips;
};
