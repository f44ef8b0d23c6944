/*
 * Passes each report straight to the attached delegate; the CallSite overloads unpack their place
 * and go through the string overloads, where the null check sits.
 */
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

void MWUnitTestCallback::Success(const CallSite& where)
{
    // The place becomes temporary strings here, so a delegate must copy any text it keeps.
    Success(where.function, where.file, where.line);
}

void MWUnitTestCallback::Failed(const CallSite& where)
{
    Failed(where.function, where.file, where.line);
}

} // namespace MWCore::UnitTest
