// Small OpenGL helpers shared by the scene renderer and the UI renderer.
//
// Shader bodies are written once for desktop GL 3.3 core and GLES 3.0: the backend supplies the
// first line(s) ("#version 330 core", or "#version 300 es" plus precision statements), and
// the body follows it. Failures are logged once with the shader's name and give 0.
//
//   GLuint prog = gl::LinkProgram(backend.GlslVersionLine(), kVertexBody, kFragmentBody, "Unlit");
//   if (!prog) { /* logged; draw nothing with it */ }
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace td::gl {

// Compiles one stage; 0 (and a log line with the compiler's message) on failure.
GLuint CompileShader(GLenum stage, const std::string& versionLine, const std::string& body, const std::string& name);
// Compiles and links a vertex + fragment program; 0 (logged) on failure.
GLuint LinkProgram(const std::string& versionLine, const std::string& vertexBody, const std::string& fragmentBody,
                   const std::string& name);
// A new RGBA8 texture of w x h with empty pixels, bilinear, clamped at its edges (left bound).
GLuint NewTexture(int w, int h);
// What a depth clear clears: the stencil too, though nothing draws with it. Our depth buffers
// carry 8 stencil bits beside the 24 of depth, and a clear that keeps them costs the software
// renderer a read-modify-write of every word where one that takes both is a plain fill.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
// A vertex array with its own vertex and index buffers, both bound to it by Create (and the
// array left bound, for the caller to point its attributes).
struct IndexedArray {
    GLuint vao = 0, vertices = 0, indices = 0;
    void Create();
    void Release();
};
// Logs any pending GL errors with `where`; returns true when there were none.
bool CheckErrors(const char* where);

}  // namespace td::gl
