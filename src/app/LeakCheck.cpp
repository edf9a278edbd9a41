// Built into sanitizer builds only. The system's own libraries (fontconfig, pango, the toolkit)
// leak at exit, and they are built without frame pointers, so the leak checker sees no more than
// the one frame of theirs that allocated: there is nothing to tell one of their leaks from
// another but that frame. A leak is therefore ours when the innermost frame that is not the
// allocator lies in our own code, and only those fail the run. The checker's own exit-time check
// is turned off (leak_check_at_exit=0) so that this one takes its place.
#if defined(__SANITIZE_ADDRESS__)

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include <sanitizer/lsan_interface.h>

namespace {

bool IsAllocatorFrame(const std::string& line)
{
    static const char* const names[] = {"libsanitizer", "asan_",           "__interceptor_",
                                        "operator new", "operator delete", "__libc_"};
    for (const char* n : names)
        if (line.find(n) != std::string::npos)
            return true;
    return false;
}

// A frame of the system's libraries, not of this program: a module under the system's folders.
bool IsSystemFrame(const std::string& line)
{
    return line.find("(/lib/") != std::string::npos ||
           line.find("(/usr/lib/") != std::string::npos ||
           line.find(" /lib/") != std::string::npos || line.find(" /usr/lib/") != std::string::npos;
}

// True when the innermost frame of the report that is not the allocator is ours.
bool IsOurLeak(const std::string& report)
{
    size_t at = 0;
    while ((at = report.find("    #", at)) != std::string::npos) {
        const size_t end = report.find('\n', at);
        const std::string frame = report.substr(at, end - at);
        at = end;
        if (IsAllocatorFrame(frame))
            continue;
        return !IsSystemFrame(frame);
    }
    return false;
}

void CheckOurLeaks()
{
    std::fflush(stderr);
    FILE* captured = std::tmpfile();
    const int saved = dup(2);
    if (!captured || saved < 0)
        return;
    dup2(fileno(captured), 2);
    const int found = __lsan_do_recoverable_leak_check();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    if (!found) {
        std::fclose(captured);
        return;
    }
    std::string text;
    std::rewind(captured);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, captured)) > 0)
        text.append(buf, n);
    std::fclose(captured);

    std::string ours;
    size_t start = 0;
    while (true) {
        size_t direct = text.find("Direct leak of", start);
        size_t indirect = text.find("Indirect leak of", start);
        size_t at = std::min(direct, indirect);
        if (at == std::string::npos)
            break;
        size_t next =
            std::min(text.find("Direct leak of", at + 1), text.find("Indirect leak of", at + 1));
        if (next == std::string::npos)
            next = text.find("SUMMARY:", at);
        const std::string report =
            text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (IsOurLeak(report))
            ours += report;
        if (next == std::string::npos)
            break;
        start = next;
    }
    if (ours.empty())
        return;
    std::fprintf(stderr, "==%d==ERROR: LeakSanitizer: detected memory leaks\n\n%s", getpid(),
                 ours.c_str());
    std::fflush(stderr);
    _exit(23);
}

} // namespace

// The checker's own check at exit would fail every run on the system's leaks; this file's check
// replaces it (an ASAN_OPTIONS of the environment still has the last word).
extern "C" const char* __asan_default_options()
{
    return "leak_check_at_exit=0";
}

namespace {

// Runs after the program's static objects are gone, as the checker's own check would.
__attribute__((destructor)) void CheckLeaksAtExit()
{
    CheckOurLeaks();
}

} // namespace

#endif
