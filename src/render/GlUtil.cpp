// OpenGL shader compile/link with readable failure messages.
#include "render/GlUtil.h"

#include "engine/Log.h"

#include <cstdio>
#include <vector>

namespace td::gl {

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null, so 1 means an empty log.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}
}  // namespace

void IndexedArray::Create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The vertex array is bound before the index buffer because that binding is recorded in
    // whichever array is current.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// Names still 0 are skipped and the members go back to 0 afterwards, so releasing twice, or before
// Create, deletes nothing.
void IndexedArray::Release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertices) glDeleteBuffers(1, &vertices);
    if (indices) glDeleteBuffers(1, &indices);
    *this = IndexedArray{};
}

GLuint CompileShader(GLenum stage, const std::string& versionLine, const std::string& body, const std::string& name) {
    std::string head = versionLine;
    // The version directive must end its own line, or the body's first line would run into it.
    if (!head.empty() && head.back() != '\n') head += '\n';
    const char* parts[2] = {head.c_str(), body.c_str()};
    GLuint shader = glCreateShader(stage);
    // With no lengths given, GL reads both strings up to their null; head must therefore outlive
    // this call.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Line("shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const std::string& versionLine, const std::string& vertexBody, const std::string& fragmentBody,
                   const std::string& name) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, versionLine, vertexBody, name);
    // The fragment stage is not tried after a vertex failure, so one log line results. If it fails
    // itself, the vertex shader is the one left to delete.
    GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, versionLine, fragmentBody, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // GL keeps an attached shader until its program goes, so deleting here leaves the program
    // intact and saves tracking the two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Line("shader \"" + name + "\" does not link: " + InfoLog(prog, true));
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

GLuint NewTexture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Null data allocates the storage without filling it; the caller has to draw or clear before
    // sampling.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter wants mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool CheckErrors(const char* where) {
    bool clean = true;
    // Several error flags can be pending at once, so they are read until none is left; otherwise a
    // leftover would be blamed on a later call site.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", e);
        Log::Line(std::string("GL error ") + code + " at " + where);
        clean = false;
    }
    return clean;
}

}  // namespace td::gl
