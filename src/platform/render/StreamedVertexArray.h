#pragma once
#include <cstddef>
#include <initializer_list>

#include <GLES3/gl3.h>

// One attribute of an interleaved vertex: its slot, how many components of which type (normalised to 0..1
// or not), and where it sits in the vertex.
struct VertexAttribute {
    GLuint slot;
    GLint components;
    GLenum type;
    bool normalized;
    size_t offset;
};

// A vertex array over one vertex buffer and one index buffer whose contents the CPU writes anew as it draws
// (the world's effects, the interface). Its GL objects go with the context. Engine internal.
class StreamedVertexArray {
public:
    // Makes the array and its two buffers for vertices of `stride` bytes holding these attributes.
    void Create(GLsizei stride, std::initializer_list<VertexAttribute> attributes);
    // Binds the array, and with it its index buffer.
    void Bind() const;
    // Replaces the vertices with `bytes` bytes at `data`.
    void StreamVertices(const void* data, size_t bytes) const;
    // Replaces the indices with `bytes` bytes at `data` (the array must be bound); `usage` tells the driver
    // how often they change.
    void SetIndices(const void* data, size_t bytes, GLenum usage = GL_STREAM_DRAW) const;

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};
