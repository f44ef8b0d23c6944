#pragma once
// One discovered test: where it comes from, how it is ordered, the callback handed to it, and
// the two flags the harness's owner sets from the test's reports (its result, and that it has
// finished). The callback is shared so that a test that reports later (from a routine) keeps a
// valid callback however the node lists are arranged.

#include "framework/gameplay/UnitTests/MWUnitTestCallback.h"
#include "framework/gameplay/UnitTests/MWUnitTestRegistry.h"
#include "framework/gameplay/UnitTests/UnitTestType.h"

#include <memory>
#include <string>

namespace MWCore::UnitTest
{

class MWUnitTestNodeInfo
{
public:
    MWUnitTestNodeInfo(std::string className, std::string methodName, MWUnitTestMethod methodInfo,
                       std::shared_ptr<MWUnitTestCallback> callback);

    // Takes priority, group, name and type from the marker (as discovery does).
    void ApplyAttribute(const MWUnitTestAttribute& attribute);

    int32_t Priotity() const { return m_priotity; }
    const std::string& GroupName() const { return m_groupName; }
    const std::string& TestName() const { return m_testName; }
    const std::string& ClassName() const { return m_className; }
    const std::string& MethodName() const { return m_methodName; }
    MWUnitTestMethod MethodInfo() const { return m_methodInfo; }
    UnitTestType GetUnitTestType() const { return m_unitTestType; }
    MWUnitTestCallback& Callback() const { return *m_callback; }

    bool OutputCallback() const { return m_outputCallback; }
    void SetOutputCallback(bool result) { m_outputCallback = result; }
    bool OnFinishedCallback() const { return m_onFinishedCallback; }
    void SetOnFinishedCallback(bool finished) { m_onFinishedCallback = finished; }

private:
    int32_t m_priotity = 0;
    std::string m_groupName;
    std::string m_testName;
    std::string m_className;
    std::string m_methodName;
    bool m_outputCallback = false;
    bool m_onFinishedCallback = false;
    std::shared_ptr<MWUnitTestCallback> m_callback;
    MWUnitTestMethod m_methodInfo = nullptr;
    UnitTestType m_unitTestType = UnitTestType::EDIT_MODE;
};

} // namespace MWCore::UnitTest
