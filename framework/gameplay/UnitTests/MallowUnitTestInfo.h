#pragma once
// The records of the results file: one per test, and the list that is the file's only member.

#include <cstdint>
#include <string>
#include <vector>

namespace MWCore::UnitTest
{

struct MallowUnitTestInfo
{
    std::string GroupName;
    std::string TestName;
    int32_t Priority = 0;
    bool Result = false;
};

struct NodeList
{
    std::vector<MallowUnitTestInfo> UnitTestInfo;
};

} // namespace MWCore::UnitTest
