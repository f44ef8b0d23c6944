#pragma once
// The progress manager's indices kept among the core's saved values. The core access is looked
// up at each call, so the store follows a core that is initialised again and gives defaults
// (and keeps nothing) while there is none.

#include "framework/core/Progress/IProgressStore.h"

namespace MWCore
{

class CoreProgressStore : public MWGameCore::Progress::IProgressStore
{
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void Save() override;
};

} // namespace MWCore
