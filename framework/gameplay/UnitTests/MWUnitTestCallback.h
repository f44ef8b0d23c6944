#pragma once
// What a test reports through: Success or Failed, with the reporting function's name, file and
// line (taken at the call site). Reports go to the attached delegate; with none they are dropped.

#include <cstdint>
#include <source_location>
#include <string>

namespace MWCore::UnitTest
{

class MWUnitTestCallback
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSuccess(const std::string& callerName, const std::string& callerPath,
                               int32_t callerLineNumber) = 0;
        virtual void OnFailure(const std::string& callerName, const std::string& callerPath,
                               int32_t callerLineNumber) = 0;
    };

    // Attaches the delegate (not owned; null detaches).
    void Initialise(IDelegate* del) { m_delegate = del; }
    IDelegate* Delegate() const { return m_delegate; }

    void Success(const std::string& callerName, const std::string& callerPath, int32_t callerLineNumber);
    void Failed(const std::string& callerName, const std::string& callerPath, int32_t callerLineNumber);
    // The same, with the caller's own function, file and line.
    void Success(const std::source_location& where = std::source_location::current());
    void Failed(const std::source_location& where = std::source_location::current());

private:
    IDelegate* m_delegate = nullptr;
};

} // namespace MWCore::UnitTest
