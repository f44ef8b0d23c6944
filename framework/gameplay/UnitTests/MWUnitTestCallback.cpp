#include "framework/gameplay/UnitTests/MWUnitTestCallback.h"

namespace MWCore::UnitTest
{

void MWUnitTestCallback::Success(const std::string& callerName, const std::string& callerPath,
                                 int32_t callerLineNumber)
{
    if (m_delegate)
        m_delegate->OnSuccess(callerName, callerPath, callerLineNumber);
}

void MWUnitTestCallback::Failed(const std::string& callerName, const std::string& callerPath,
                                int32_t callerLineNumber)
{
    if (m_delegate)
        m_delegate->OnFailure(callerName, callerPath, callerLineNumber);
}

void MWUnitTestCallback::Success(const std::source_location& where)
{
    Success(where.function_name(), where.file_name(), static_cast<int32_t>(where.line()));
}

void MWUnitTestCallback::Failed(const std::source_location& where)
{
    Failed(where.function_name(), where.file_name(), static_cast<int32_t>(where.line()));
}

} // namespace MWCore::UnitTest
