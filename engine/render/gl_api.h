/*
 * Holds the GL functions as a table of pointers, built from one macro list that is expanded twice:
 * here into the members of GlApi, and in load() into the lookups that fill them. The list is thus
 * the single place where a function is added or removed, and a member cannot exist without its
 * lookup. A GlApi starts out all null; load() has to run and return true before anything is called
 * through it. GlRenderDevice takes the filled table in its constructor and makes its GL calls
 * through it.
 */
#pragma once
// The OpenGL entry points the GL backend uses, loaded through the context's own lookup
// (eglGetProcAddress or SDL_GL_GetProcAddress). Only functions common to GL 3.3 core and
// GL ES 3.0 are listed, so one device serves both.
#include <GL/glcorearb.h>

#include <string>

namespace engine {

// X is a macro of two arguments, applied to each row: the function's pointer type from
// glcorearb.h, and its name without the gl prefix. The prefix is left off because load() puts it
// back when it builds the string to look up: the row for GenBuffers declares a member GenBuffers
// and asks the loader for "glGenBuffers". A new row needs a trailing backslash unless it is the
// last. Every row is required: one that the loader cannot find makes load() return false, and
// EglOffscreen::create() then gives up, so an optional extension does not belong here.
#define PLUMBIX_GL_FUNCTIONS(X)                                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                              \
    X(PFNGLGETERRORPROC, GetError)                                                \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                          \
    X(PFNGLENABLEPROC, Enable)                                                    \
    X(PFNGLDISABLEPROC, Disable)                                                  \
    X(PFNGLVIEWPORTPROC, Viewport)                                                \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                            \
    X(PFNGLCLEARPROC, Clear)                                                      \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                              \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                              \
    X(PFNGLCOLORMASKPROC, ColorMask)                                              \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                              \
    X(PFNGLCULLFACEPROC, CullFace)                                                \
    X(PFNGLFRONTFACEPROC, FrontFace)                                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                          \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                            \
    X(PFNGLFINISHPROC, Finish)                                                    \
    X(PFNGLFLUSHPROC, Flush)                                                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                            \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                            \
    X(PFNGLBUFFERDATAPROC, BufferData)                                            \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                  \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                  \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                          \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                    \
    X(PFNGLCREATESHADERPROC, CreateShader)                                        \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                      \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                          \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                        \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                      \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                          \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                      \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                            \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                                \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                              \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                              \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                              \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                              \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                          \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                            \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                      \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                      \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                  \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                  \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                        \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                    \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                          \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                          \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                        \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                            \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                      \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                          \
    X(PFNGLFENCESYNCPROC, FenceSync)                                              \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                    \
    X(PFNGLDELETESYNCPROC, DeleteSync)

// Each instance holds its own pointers rather than sharing globals, so tables loaded from
// different contexts can exist side by side. The pointers do not select a context: the right one
// must be current on the calling thread when a member is called, which is what the activate
// callback of GlRenderDevice is for. Copying the struct copies plain pointers, and nothing has to
// be freed.
struct GlApi {
// Turns a row into a member such as PFNGLCLEARPROC Clear = nullptr. An entry keeps that null until
// load() fills it, and calling through it before then is undefined. This helper macro is dropped
// again right after use, while PLUMBIX_GL_FUNCTIONS stays defined for gl_api.cpp to expand.
#define PLUMBIX_GL_MEMBER(type, name) type name = nullptr;
    PLUMBIX_GL_FUNCTIONS(PLUMBIX_GL_MEMBER)
#undef PLUMBIX_GL_MEMBER

    using Loader = void* (*)(const char* name);
    // Fills every entry from "gl" + name; false with the names that are missing.
    bool load(Loader loader, std::string& missing);
};

} // namespace engine
