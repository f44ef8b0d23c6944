#pragma once
// A linked GLSL program. Uniform locations are looked up once by the code that uses the
// program (Location), not per draw.

#include "platform/render/gl/GlFunctions.h"

#include <string>

namespace Engine
{

class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` naming the program and giving the GL log.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    GLint Location(const char* uniform) const;
    GLuint Id() const { return m_program; }

private:
    GLuint m_program = 0;
};

} // namespace Engine
