/*
 * Turns a vertex and a fragment source into one linked GL program and feeds its uniforms. The
 * constructor sends both sources through Compile, links them, and throws if either stage or the
 * link fails, so a constructed object holds a linked program. The Set overloads go through
 * Location, which asks the driver once per name pointer. They write to whichever program is
 * current, so Use() must come first.
 */
#include "platform/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace {
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so log.data() reads as an empty C string when the driver gives
        // no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("Shader \"" + name + "\" (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log.data());
    }
    return shader;
}
} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource)
    : name_(name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only marks attached shaders for deletion; they go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // A throwing constructor never runs the destructor, so the program is released here, after
        // its log is read.
        glDeleteProgram(program_);
        throw std::runtime_error("Shader \"" + name + "\" does not link: " + log.data());
    }
}

ShaderProgram::~ShaderProgram() = default; // the GL context takes its programs with it

// The lookup compares pointers, not text: a reused buffer with new text would get the old
// location, while equal literals at two addresses just take two entries. A result of -1 is cached
// too.
GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

// GL_FALSE because glm already stores matrices by column, as GL expects.
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    if (GLint l = Location(uniform); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& value) {
    if (GLint l = Location(uniform); l >= 0) glUniform4fv(l, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec3& value) {
    if (GLint l = Location(uniform); l >= 0) glUniform3fv(l, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec2& value) {
    if (GLint l = Location(uniform); l >= 0) glUniform2fv(l, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, float value) {
    if (GLint l = Location(uniform); l >= 0) glUniform1f(l, value);
}
// Samplers take their texture unit number here. A float uniform needs the float overload: pass
// 1.0f, since a plain 1 lands here and GL rejects it.
void ShaderProgram::Set(const char* uniform, int value) {
    if (GLint l = Location(uniform); l >= 0) glUniform1i(l, value);
}
