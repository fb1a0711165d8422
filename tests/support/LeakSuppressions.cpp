// Under the address sanitizer's leak check, the caches that the font and graphics libraries keep until the
// process ends are not our leaks. Without the sanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdrm\n"
           "leak:libSDL2\n";
}
