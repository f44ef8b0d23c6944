#pragma once
// A pop-up's open record: named after the pop-up's class ("PopUpSettings"), opened when the pop-up
// asks for it and sent when it closes, with how it was closed ("Close" for its close button) as
// "app_action_type" and the pop-up's name as "app_action_context".

#include "framework/core/Analytics/OpenSchema.h"

#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class PopUpSchema : public OpenSchema
{
public:
    static constexpr std::string_view DEFAULT_NAME = "popup";
    static constexpr std::string_view CLOSE_TYPE_CLOSE = "Close";

    PopUpSchema() : OpenSchema(std::string(DEFAULT_NAME)) {}

    void SetPopUpName(std::string name)
    {
        SetParameter<AppActionContext>(name);
        SetEventNameValue(std::move(name));
    }
    const std::string& CloseType() const { return m_closeType; }
    bool HasCloseType() const { return !m_closeType.empty(); }
    void SetCloseType(std::string closeType) { m_closeType = std::move(closeType); }

    void UpdateParameters() override
    {
        if (HasCloseType())
            SetParameter<AppActionType>(m_closeType);
    }

private:
    std::string m_closeType;
};

} // namespace MWAnalytics::Analytics
