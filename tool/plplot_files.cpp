#include "tool/plplot_files.h"

#ifdef _WIN32
#include <cstdlib>
#include <string>

#include <windows.h>

// PLplot looks in PLPLOT_LIB first, and its own installed folder is a
// name, not a place on this machine.
void findPlplotFiles() {
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) return;
    std::string folder(path, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    _putenv_s("PLPLOT_LIB", (folder + "..\\share\\plplot").c_str());
}
#else
void findPlplotFiles() {}
#endif
