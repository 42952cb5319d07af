// A picture with no window to see: on Linux EGL's surfaceless platform
// gives a compatibility-profile context (Mesa's llvmpipe where there is no
// GPU), on Windows a window that is never shown lends its context. Either
// way the view is drawn into a framebuffer object of its own.
#ifdef _WIN32
#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#endif

#include <cstdio>
#include <string>

#include "tool/failure.h"
#include "tool/png_file.h"
#include "tool/report.h"
#include "tool/view.h"
#include "tool/view_scene.h"

namespace {

// It never returns: it throws CannotWrite, so callers need no else branch and what they built so
// far is unwound by destructors.
void noGL(const std::string& why) {
#ifdef _WIN32
    throw CannotWrite("a picture", "no OpenGL in a hidden window: " + why);
#else
    throw CannotWrite("a picture", "no OpenGL without a display: " + why);
#endif
}

#ifdef _WIN32

// Windows' opengl32 exports GL 1.1 alone: framebuffer objects come from
// the driver, once a context is current.
PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers;
PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer;
PFNGLGENRENDERBUFFERSPROC glGenRenderbuffers;
PFNGLBINDRENDERBUFFERPROC glBindRenderbuffer;
PFNGLRENDERBUFFERSTORAGEPROC glRenderbufferStorage;
PFNGLFRAMEBUFFERRENDERBUFFERPROC glFramebufferRenderbuffer;
PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus;

// wglGetProcAddress finds nothing unless a context is current, so makeCurrent calls this only
// after wglMakeCurrent. A null pointer ends the run here rather than crashing at the first call
// through it.
template <class F>
void load(F& f, const char* name) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(wglGetProcAddress(name)));
    if (f == nullptr) noGL(std::string("the driver has no ") + name);
}

// Holds what makeCurrent has made so far. Each handle starts null and is tested before its
// release, so a setup that stops halfway frees just its own part. The order is the reverse of the
// making: context, then device context, then window.
struct Context {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    ~Context() {
        if (context != nullptr) wglMakeCurrent(nullptr, nullptr), wglDeleteContext(context);
        if (dc != nullptr) ReleaseDC(window, dc);
        if (window != nullptr) DestroyWindow(window);
    }
};

void makeCurrent(Context& c) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW type = {};
    // With a device context of its own, the window keeps the pixel format set on it below.
    type.style = CS_OWNDC;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = instance;
    type.lpszClassName = L"velmora-solid picture";
    // The result can go unread: if the name is registered already this call fails, yet the window
    // can still be made from the existing class.
    RegisterClassW(&type);
    // Never given WS_VISIBLE nor shown: only its context is wanted. Named,
    // so that a test can tell it from the windows of wine's own.
    c.window = CreateWindowExW(0, type.lpszClassName, type.lpszClassName, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    if (c.window == nullptr) noGL("no hidden window");
    c.dc = GetDC(c.window);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 24;
    format.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat gives the nearest match, not an exact one, and 0 on failure. The format
    // must be set before wglCreateContext, which takes it from the device context.
    const int chosen = ChoosePixelFormat(c.dc, &format);
    if (chosen == 0 || !SetPixelFormat(c.dc, chosen, &format)) noGL("no pixel format for OpenGL");
    c.context = wglCreateContext(c.dc);
    if (c.context == nullptr || !wglMakeCurrent(c.dc, c.context)) noGL("no OpenGL context");
    load(glGenFramebuffers, "glGenFramebuffers");
    load(glBindFramebuffer, "glBindFramebuffer");
    load(glGenRenderbuffers, "glGenRenderbuffers");
    load(glBindRenderbuffer, "glBindRenderbuffer");
    load(glRenderbufferStorage, "glRenderbufferStorage");
    load(glFramebufferRenderbuffer, "glFramebufferRenderbuffer");
    load(glCheckFramebufferStatus, "glCheckFramebufferStatus");
}

#else

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~Context() {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
    }
};

void makeCurrent(Context& c) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) noGL("EGL has no eglGetPlatformDisplayEXT");
    c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major, minor;
    // The first test guards the second: eglInitialize is not called without a display.
    if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, &major, &minor))
        noGL("EGL's surfaceless platform is not there");
    // EGL starts with OpenGL ES as its current API, so this must come before eglCreateContext to
    // get desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) noGL("EGL gives no desktop OpenGL");
    // Left out, EGL_SURFACE_TYPE would default to window support, which a surfaceless platform
    // need not offer; 0 asks for no kind of surface.
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    // Finding no match still counts as success for eglChooseConfig, hence the separate test of
    // found.
    if (!eglChooseConfig(c.display, wanted, &config, 1, &found) || found == 0) noGL("EGL has no OpenGL config");
    // No version asked: the compatibility profile, which the view draws in.
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, nullptr);
    if (c.context == EGL_NO_CONTEXT) noGL("EGL made no OpenGL context");
    if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) noGL("EGL's context cannot be used");
}

#endif

}  // namespace

// Sets the view's state, makes a context, then draws and reads back one frame. Needs at least one
// entry in o.cylinders, of which it uses the first.
int runPicture(const Options& o) {
    startView(o.setting, o.cylinders[0]);
    setStartTurn(o.turn[0], o.turn[1], o.turn[2]);
    view.transparent = o.transparent;
    view.once = true;
    Context c;
    // The context is passed in by reference, not returned, so that c's destructor cleans up even
    // when this throws midway.
    makeCurrent(c);
    GLuint frame, buffers[2];
    glGenFramebuffers(1, &frame);
    // This binds both the drawing and the reading target.
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    // GL_RGBA8 has an alpha channel, which a transparent picture needs. At 800 x 600 it is 480,000
    // pixels of four bytes, 1,920,000 in all.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, o.width, o.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    // A framebuffer object has no depth buffer until one is attached, and without it the depth
    // test always passes. Its size must match the colour buffer's.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, o.width, o.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    // A size beyond the driver's limit is caught here too: glRenderbufferStorage then allocates
    // nothing, which leaves the framebuffer incomplete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        noGL("no framebuffer of " + std::to_string(o.width) + "x" + std::to_string(o.height));
    setUpViewGL();
    drawView(o.width, o.height);
    glFinish();
    const std::vector<unsigned char> pixels = readFrame(o.width, o.height);
    writePng(o.output, o.width, o.height, pixels, o.transparent, o.force);
    // The report goes to standard error, so standard output stays empty of it.
    std::fprintf(stderr, "wrote %s: %dx%d\n", o.output.c_str(), o.width, o.height);
    return 0;
}
