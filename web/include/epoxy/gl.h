// The browser build's <epoxy/gl.h>: WebGL2 is OpenGL ES 3.0, whose functions Emscripten links
// directly, so the renderer's desktop include resolves to the GLES 3 header.
#pragma once

#include <GLES3/gl3.h>
