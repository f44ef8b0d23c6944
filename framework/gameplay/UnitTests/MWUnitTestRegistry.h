#pragma once
// The table of marked test methods that discovery walks: each entry is a static function taking
// the test's callback, the declaring class's full name ("MWGameplay.FlockLead", dots between
// namespaces), the method's name and the markers on it. C++ has no run-time reflection, so a
// class lists its tests here (see RegisterGameUnitTests in the game); a function of another
// shape does not compile, where a reflective runner would fail when invoking it.

#include "framework/gameplay/UnitTests/MWUnitTestAttribute.h"

#include <string>
#include <vector>

namespace MWCore::UnitTest
{

class MWUnitTestCallback;

using MWUnitTestMethod = void (*)(MWUnitTestCallback& callback);

struct MWUnitTestRegistration
{
    std::string className;
    std::string methodName;
    MWUnitTestMethod method = nullptr;
    std::vector<MWUnitTestAttribute> attributes; // the first one is the test's
};

class MWUnitTestRegistry
{
public:
    // The program's tests.
    static MWUnitTestRegistry& Global();

    // Adds a test; refuses (with a logged error) a null method, an entry with no marker and
    // another method under a class and method name already taken. The same entry again is a no-op.
    bool Add(MWUnitTestRegistration registration);
    bool Add(std::string className, std::string methodName, MWUnitTestMethod method,
             MWUnitTestAttribute attribute);
    void Clear() { m_entries.clear(); }

    const std::vector<MWUnitTestRegistration>& Entries() const { return m_entries; }

private:
    std::vector<MWUnitTestRegistration> m_entries;
};

} // namespace MWCore::UnitTest
