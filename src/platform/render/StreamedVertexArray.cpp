/*
 * Keeps a vertex layout and an index buffer in one GL vertex array, so that a single Bind brings
 * both back, while the contents are replaced by whole-buffer uploads. Create has to run first,
 * with a GL context current.
 */
#include "platform/render/StreamedVertexArray.h"

void StreamedVertexArray::Create(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The index buffer binding and the attribute pointers below are recorded in the bound vertex
    // array; each pointer also captures the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.slot);
        glVertexAttribPointer(a.slot, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
}

void StreamedVertexArray::Bind() const {
    glBindVertexArray(vao_);
}

void StreamedVertexArray::StreamVertices(const void* data, size_t bytes) const {
    // The vertex buffer is not part of the array's bound state, so it is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void StreamedVertexArray::SetIndices(const void* data, size_t bytes, GLenum usage) const {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, usage);
}
