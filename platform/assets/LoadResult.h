#pragma once
// The outcome of loading authored data: ok, or one message that names the file, the object and
// the field at fault.

#include <string>
#include <utility>

namespace Engine
{

class LoadResult
{
public:
    static LoadResult Ok() { return LoadResult(); }
    static LoadResult Fail(std::string error) { return LoadResult(std::move(error)); }

    bool IsOk() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& Error() const { return m_error; }

private:
    LoadResult() = default;
    explicit LoadResult(std::string error) : m_error(std::move(error)), m_ok(false) {}

    std::string m_error;
    bool m_ok = true;
};

} // namespace Engine
