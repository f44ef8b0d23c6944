/*
 * Defines the GL function pointers and fills them in, expanding the header's one list twice: first
 * into null variables, then into one lookup per function.
 */
#include "platform/render/gl/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace Engine::Gl
{

#define SQUAD_GL_DEFINE(type, name) type name = nullptr;
SQUAD_GL_FUNCTIONS(SQUAD_GL_DEFINE)
#undef SQUAD_GL_DEFINE

bool LoadFunctions(std::string& missing)
{
    missing.clear();
// Stringising the name gives SDL exactly the GL name. A failed lookup does not stop the pass, so
// `missing` ends up listing all the names SDL returned null for, separated by commas.
#define SQUAD_GL_LOAD(type, name)                                                                            \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                             \
    if (!name)                                                                                               \
        missing += (missing.empty() ? "" : ", ") + std::string(#name);
    SQUAD_GL_FUNCTIONS(SQUAD_GL_LOAD)
#undef SQUAD_GL_LOAD
    return missing.empty();
}

} // namespace Engine::Gl
