/*
 * Stores tests in registration order, which later breaks ties between equal groups and priorities.
 * The four-argument Add wraps its marker in an entry and hands it to the other Add, where the
 * checks are made.
 */
#include "framework/gameplay/UnitTests/MWUnitTestRegistry.h"

#include "platform/core/Log.h"

namespace MWCore::UnitTest
{

MWUnitTestRegistry& MWUnitTestRegistry::Global()
{
    // Built on first use, so registration from another file's static initialiser finds it ready.
    static MWUnitTestRegistry registry;
    return registry;
}

bool MWUnitTestRegistry::Add(MWUnitTestRegistration registration)
{
    const std::string name = registration.className + "." + registration.methodName;
    if (!registration.method || registration.attributes.empty())
    {
        Engine::Log::Error("Unit test " + name + " is not registered: it needs a method and a marker");
        return false;
    }
    for (const MWUnitTestRegistration& entry : m_entries)
        if (entry.className == registration.className && entry.methodName == registration.methodName)
        {
            // Only the function is compared: listing it again with a different marker returns true
            // and keeps the first marker.
            if (entry.method == registration.method)
                return true; // the same test listed again: harmless
            Engine::Log::Error("Unit test " + name + " is registered twice; the second is ignored");
            return false;
        }
    m_entries.push_back(std::move(registration));
    return true;
}

bool MWUnitTestRegistry::Add(std::string className, std::string methodName, MWUnitTestMethod method,
                             MWUnitTestAttribute attribute)
{
    MWUnitTestRegistration registration{std::move(className), std::move(methodName), method, {}};
    registration.attributes.push_back(std::move(attribute));
    return Add(std::move(registration));
}

} // namespace MWCore::UnitTest
