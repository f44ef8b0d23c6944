#pragma once
// The marker of a test method: its kind, its group, its name and its priority within the group
// (lower runs first). `Output` is a free flag for tools; the runner does not read it.

#include "framework/gameplay/UnitTests/UnitTestType.h"

#include <cstdint>
#include <string>

namespace MWCore::UnitTest
{

class MWUnitTestAttribute
{
public:
    MWUnitTestAttribute(UnitTestType testType, std::string groupName, std::string testName, int32_t priority)
        : m_testType(testType), m_groupName(std::move(groupName)), m_testName(std::move(testName)),
          m_priority(priority)
    {
    }

    UnitTestType TestType() const { return m_testType; }
    const std::string& GroupName() const { return m_groupName; }
    const std::string& TestName() const { return m_testName; }
    int32_t Priority() const { return m_priority; }
    bool Output() const { return m_output; }
    void SetOutput(bool output) { m_output = output; }

private:
    UnitTestType m_testType;
    std::string m_groupName;
    std::string m_testName;
    int32_t m_priority;
    bool m_output = false;
};

} // namespace MWCore::UnitTest
