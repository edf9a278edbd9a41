#include "document/ModelFileLock.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "document/Recovery.h"

namespace {

// The locks this program holds, by lock file, with how many windows share each.
struct HeldLock {
    int fd = -1;
    int users = 0;
};
std::map<std::string, HeldLock>& HeldLocks()
{
    static std::map<std::string, HeldLock> held;
    return held;
}

std::string RealPathOf(const wxString& path)
{
    const std::string given(path.fn_str());
    char resolved[PATH_MAX];
    if (realpath(given.c_str(), resolved))
        return resolved;
    wxFileName name(path);
    name.MakeAbsolute();
    return std::string(name.GetFullPath().fn_str());
}

// Opens and locks the lock file. A holder that let go removed the file first: a lock taken on a
// file that no longer has the name is no lock, and is taken again.
ModelFileLock::Result Lock(const std::string& file, int& fd)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return ModelFileLock::Result::Failed;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            close(fd);
            fd = -1;
            return busy ? ModelFileLock::Result::HeldElsewhere : ModelFileLock::Result::Failed;
        }
        struct stat locked, named;
        if (fstat(fd, &locked) == 0 && stat(file.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return ModelFileLock::Result::Held;
        close(fd);
        fd = -1;
    }
    return ModelFileLock::Result::Failed;
}

} // namespace

wxString OpenModelsDir()
{
    wxString runtime;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && wxIsAbsolutePath(runtime))
        return runtime + "/vorlent/open";
    return wxFileName(RecoveryDir()).GetPath() + "/open";
}

wxString ModelFileLock::LockFileOf(const wxString& path)
{
    // FNV-1a: the name only has to tell files apart, and the same file always gives it.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : RealPathOf(path)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return wxString::Format("%s/%016llx.lock", OpenModelsDir(),
                            static_cast<unsigned long long>(hash));
}

ModelFileLock::~ModelFileLock()
{
    Release();
}

ModelFileLock::Result ModelFileLock::Acquire(const wxString& path)
{
    Release();
    const wxString lockFile = LockFileOf(path);
    const std::string file(lockFile.fn_str());
    auto& held = HeldLocks();
    auto it = held.find(file);
    if (it != held.end()) {
        ++it->second.users;
        key = file;
        return Result::Held;
    }
    {
        wxLogNull quiet;
        const wxString dir = OpenModelsDir();
        if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL))
            return Result::Failed;
    }
    int fd = -1;
    const Result result = Lock(file, fd);
    if (result != Result::Held)
        return result;
    // For people looking at the folder: which model, and which program.
    const std::string note = RealPathOf(path) + "\n" + std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0)
        (void)!write(fd, note.data(), note.size());
    held[file] = HeldLock{fd, 1};
    key = file;
    return Result::Held;
}

void ModelFileLock::Release()
{
    if (key.empty())
        return;
    auto& held = HeldLocks();
    auto it = held.find(key);
    if (it != held.end() && --it->second.users == 0) {
        // Removed while still locked, so that nobody takes a lock on a file about to go.
        unlink(key.c_str());
        close(it->second.fd);
        held.erase(it);
    }
    key.clear();
}
