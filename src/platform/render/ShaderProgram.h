#pragma once
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

// A linked GLSL ES 3.00 program with its uniform locations looked up once. Engine internal.
class ShaderProgram {
public:
    // Compiles and links; a compile or link error throws std::runtime_error with the driver's log and the
    // name.
    ShaderProgram(const std::string& name, const std::string& vertexSource,
                  const std::string& fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Makes the program current.
    void Use() const { glUseProgram(program_); }
    // Location of a uniform (-1 when the program does not use it); names are string literals.
    GLint Location(const char* uniform);
    // Uniform setters (ignored when the program does not use the uniform).
    void Set(const char* uniform, const glm::mat4& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);

private:
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<const char*, GLint> locations_; // keyed by the literal's address
};
