#include "platform/core/Random.h"

namespace Engine
{

// Constant-initialised, so code running during static initialisation already sees a seeded
// stream.
constinit RandomGenerator Random::s_generator{RandomGenerator::DEFAULT_SEED};

} // namespace Engine
