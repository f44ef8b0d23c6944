#pragma once
// Tests that need a GL context skip where none can be made, saying why. Where GL is expected
// (scripts/test, and so CI, sets SQUAD_REQUIRE_GL=1) such a test fails with the same reason
// instead, so that a machine that lost its GL driver cannot pass the run by skipping.
//
//   if (!window)
//       SQUAD_GL_UNAVAILABLE("no off-screen GL context here (" << error << ")");
//
// Like GTEST_SKIP and GTEST_FAIL, it returns from the current function.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace Squad::Testing
{

inline bool GlRequired()
{
    const char* value = std::getenv("SQUAD_REQUIRE_GL");
    return value && std::string_view(value) == "1";
}

} // namespace Squad::Testing

#define SQUAD_GL_UNAVAILABLE(reason)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if (::Squad::Testing::GlRequired())                                                                  \
            GTEST_FAIL() << "GL is required here (SQUAD_REQUIRE_GL=1), but " << reason;                      \
        else                                                                                                 \
            GTEST_SKIP() << reason;                                                                          \
    } while (false)
