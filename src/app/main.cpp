// The entry point chooses the application: the console one for batch work, --help and --version
// (no display, and none of the toolkit's window libraries, is ever loaded), the window otherwise.
// The window lives in a module beside the program (in the build folder) or in lib/vorlent of its
// prefix (installed); it is looked for there only, never along a search path.
#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "app/BatchApp.h"

namespace {

std::string ProgramFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    const std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

int RunWindowApp(int argc, char** argv)
{
    const std::string folder = ProgramFolder();
    std::string why = folder.empty()
                          ? "the program's folder is unknown"
                          : "libvorlent-window.so is missing beside the program and in " + folder +
                                "/../lib/vorlent";
    for (const std::string& module :
         {folder + "/libvorlent-window.so", folder + "/../lib/vorlent/libvorlent-window.so"}) {
        if (folder.empty() || access(module.c_str(), R_OK) != 0)
            continue;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
        using Main = int (*)(int, char**);
        auto run = handle ? reinterpret_cast<Main>(dlsym(handle, "VorlentWindowMain")) : nullptr;
        if (run)
            return run(argc, argv);
        const char* error = dlerror();
        why = error ? error : module + " is not Vorlent's window";
        break;
    }
    std::fprintf(stderr, "vorlent: cannot open the window: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (WantsConsoleApp(argc, argv))
        return RunConsoleApp(argc, argv);
    return RunWindowApp(argc, argv);
}
