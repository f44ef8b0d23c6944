/*
 * Fills a test's node in two steps: the constructor stores its origin and callback, then
 * ApplyAttribute copies over its marker.
 */
#include "framework/gameplay/UnitTests/MWUnitTestNodeInfo.h"

namespace MWCore::UnitTest
{

MWUnitTestNodeInfo::MWUnitTestNodeInfo(std::string className, std::string methodName,
                                       MWUnitTestMethod methodInfo,
                                       std::shared_ptr<MWUnitTestCallback> callback)
    : m_className(std::move(className)), m_methodName(std::move(methodName)), m_callback(std::move(callback)),
      m_methodInfo(methodInfo)
{
    // Callback() dereferences this pointer unchecked, so a null argument is replaced by a fresh
    // callback without a delegate.
    if (!m_callback)
        m_callback = std::make_shared<MWUnitTestCallback>();
}

void MWUnitTestNodeInfo::ApplyAttribute(const MWUnitTestAttribute& attribute)
{
    m_priotity = attribute.Priority();
    m_groupName = attribute.GroupName();
    m_testName = attribute.TestName();
    m_unitTestType = attribute.TestType();
}

} // namespace MWCore::UnitTest
