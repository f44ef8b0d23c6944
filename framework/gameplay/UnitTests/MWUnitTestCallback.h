#pragma once
// What a test reports through: Success or Failed, with the reporting function's name, file and
// line (taken at the call site). Reports go to the attached delegate; with none they are dropped.

#include <cstdint>
#include <string>

namespace MWCore::UnitTest
{

// The function, file and line of a call, taken where the call is written when Here() is a
// default argument. The compilers' location built-ins stand in for std::source_location, which
// the clang that builds the fuzz targets does not provide.
struct CallSite
{
    const char* function = "";
    const char* file = "";
    int32_t line = 0;

    static constexpr CallSite Here(const char* function = __builtin_FUNCTION(),
                                   const char* file = __builtin_FILE(), int32_t line = __builtin_LINE())
    {
        return CallSite{function, file, line};
    }
};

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
    void Success(const CallSite& where = CallSite::Here());
    void Failed(const CallSite& where = CallSite::Here());

private:
    IDelegate* m_delegate = nullptr;
};

} // namespace MWCore::UnitTest
