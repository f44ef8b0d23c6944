// The scripted-input reader on any text: it never crashes, and a script it refuses adds no
// event (a bad line anywhere refuses the whole script).

#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::ScriptedInputSource script;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::LoadResult result = script.LoadText("fuzz.input", text);
    if (!result)
    {
        Require(!result.Error().empty());
        Require(script.PendingCount() == 0);
    }
    return 0;
}
