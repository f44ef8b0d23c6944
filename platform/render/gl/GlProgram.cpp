/*
 * Builds a GL program from a vertex and a fragment source, and turns a failure of either step into
 * a message with the driver's log. Compile makes one shader, and Build owns both until they are
 * attached and linked. Use and Location work on m_program, so they need a Build that returned
 * true.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace Engine
{

using namespace Gl;

namespace
{
// Returns a shader the caller must delete, or 0 with error filled in, in which case the shader is
// already deleted.
GLuint Compile(GLenum stage, const char* source, const char* name, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. At least one character is kept, so a missing
    // log reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("GL program '") + name + "': the " +
            (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}
} // namespace

GlProgram::~GlProgram()
{
    // The GL function is a loaded pointer, so it is tested too: it may be null if loading did not
    // get that far.
    if (m_program && glDeleteProgram)
        glDeleteProgram(m_program);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vertex)
        return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fragment)
    {
        // Nothing else refers to the vertex shader yet, so returning without this would leak it.
        glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // An attached shader is only marked for deletion here and goes when the program does, so both
    // outcomes of the link are covered.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return true;
    GLint length = 0;
    glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(m_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("GL program '") + name + "' does not link: " + log.data();
    glDeleteProgram(m_program);
    m_program = 0;
    return false;
}

void GlProgram::Use() const
{
    glUseProgram(m_program);
}

GLint GlProgram::Location(const char* uniform) const
{
    // Gives -1 for a name that is not an active uniform; GL ignores values set at location -1.
    return glGetUniformLocation(m_program, uniform);
}

} // namespace Engine
