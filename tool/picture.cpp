// A picture with no window and no display: EGL's surfaceless platform
// gives a compatibility-profile context (Mesa's llvmpipe where there is no
// GPU), and the view is drawn into a framebuffer object of its own.
#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "tool/failure.h"
#include "tool/png_file.h"
#include "tool/report.h"
#include "tool/view.h"
#include "tool/view_scene.h"

namespace {

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~Context() {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
    }
};

void noGL(const std::string& why) {
    throw CannotWrite("a picture", "no OpenGL without a display: " + why);
}

void makeCurrent(Context& c) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) noGL("EGL has no eglGetPlatformDisplayEXT");
    c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major, minor;
    if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, &major, &minor))
        noGL("EGL's surfaceless platform is not there");
    if (!eglBindAPI(EGL_OPENGL_API)) noGL("EGL gives no desktop OpenGL");
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    if (!eglChooseConfig(c.display, wanted, &config, 1, &found) || found == 0) noGL("EGL has no OpenGL config");
    // No version asked: the compatibility profile, which the view draws in.
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, nullptr);
    if (c.context == EGL_NO_CONTEXT) noGL("EGL made no OpenGL context");
    if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) noGL("EGL's context cannot be used");
}

}  // namespace

int runPicture(const Options& o) {
    startView(o.setting, o.cylinders[0]);
    setStartTurn(o.turn[0], o.turn[1], o.turn[2]);
    view.transparent = o.transparent;
    view.once = true;
    Context c;
    makeCurrent(c);
    GLuint frame, buffers[2];
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, o.width, o.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, o.width, o.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        noGL("no framebuffer of " + std::to_string(o.width) + "x" + std::to_string(o.height));
    setUpViewGL();
    drawView(o.width, o.height);
    glFinish();
    const std::vector<unsigned char> pixels = readFrame(o.width, o.height);
    writePng(o.output, o.width, o.height, pixels, o.transparent, o.force);
    std::fprintf(stderr, "wrote %s: %dx%d\n", o.output.c_str(), o.width, o.height);
    return 0;
}
