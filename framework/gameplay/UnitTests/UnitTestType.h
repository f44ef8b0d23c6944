#pragma once
// When a marked test is meant to run: in the editor-style batch run (EDIT_MODE) or during play.

#include <cstdint>

namespace MWCore::UnitTest
{

enum class UnitTestType : int32_t
{
    EDIT_MODE = 0,
    PLAY_MODE = 1,
};

} // namespace MWCore::UnitTest
