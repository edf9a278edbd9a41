#include "document/SafeFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>

#include "document/Recovery.h"

namespace {

WriteFaultHook& FaultHook()
{
    static WriteFaultHook hook;
    return hook;
}

// Asks the test seam about a step; a non-zero answer is the errno that step fails with.
bool Injected(WriteStep step)
{
    if (!FaultHook())
        return false;
    const int err = FaultHook()(step);
    if (err == 0)
        return false;
    errno = err;
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links are followed one by one, also when the last one
// points at a file that does not exist yet, so that saving through a link updates its target.
bool FollowLinks(std::string& path, int& err)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), &link[0], link.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        path = (!link.empty() && link[0] == '/') ? link : FolderOf(path) + "/" + link;
    }
    err = ELOOP;
    return false;
}

std::string TempNameFor(const std::string& target, std::mt19937& random)
{
    // Hidden, beside the target (a rename never crosses file systems), and short enough for
    // any file name limit.
    std::string name = NameOf(target);
    if (name.size() > 180)
        name.resize(180);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string tag;
    for (int i = 0; i < 8; ++i)
        tag += digits[random() % (sizeof digits - 1)];
    return FolderOf(target) + "/." + name + "." + tag + ".tmp";
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    do {
        if (Injected(WriteStep::Write))
            return false;
        const ssize_t n = write(fd, p, left < (1u << 20) ? left : (1u << 20));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    } while (left > 0);
    return true;
}

// Set once the program asks for it; the signal handler reads the name, so it is kept in a plain
// buffer that is never reallocated.
bool g_trackTemporary = false;
char g_temporary[PATH_MAX + 1];
volatile sig_atomic_t g_haveTemporary = 0;

void NoteTemporary(const std::string& path)
{
    if (!g_trackTemporary || path.size() > PATH_MAX)
        return;
    g_haveTemporary = 0;
    std::memcpy(g_temporary, path.c_str(), path.size() + 1);
    g_haveTemporary = 1;
}

void ForgetTemporary()
{
    g_haveTemporary = 0;
}

// Whether the user may write the file. The system lets root write anything; a file without any
// write permission is still read-only to it, as to every careful editor.
bool MayWrite(const std::string& path, const struct stat& st, wxString& reason)
{
    const bool allowed = geteuid() == 0 ? (st.st_mode & 0222) != 0
                                        : faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    if (allowed)
        return true;
    if (errno == EROFS)
        reason = wxSysErrorMsgStr(EROFS);
    else if (st.st_uid == geteuid() || geteuid() == 0)
        reason = "the file is read-only";
    else
        reason = "you may not write this file";
    return false;
}

bool Replaceable(const std::string& target, const struct stat& st, wxString& reason)
{
    if (S_ISDIR(st.st_mode)) {
        reason = wxSysErrorMsgStr(EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file (a pipe, a device or the like is never replaced)";
        return false;
    }
    return MayWrite(target, st, reason);
}

// The signals that end a program wait while a file is written in place: stopping halfway would
// leave neither version in it.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &set, &previous);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous;
};

bool PWriteAll(int fd, const void* data, size_t size, off_t& at, bool injectable)
{
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        if (injectable && Injected(WriteStep::Write))
            return false;
        const ssize_t n = pwrite(fd, p, left < (1u << 20) ? left : (1u << 20), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Copies the first size bytes of one file into another from its start; false with errno set.
bool CopyContent(int from, int to, off_t size)
{
    std::vector<char> buf(1 << 16);
    off_t at = 0;
    while (at < size) {
        const ssize_t n = pread(from, buf.data(), buf.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        off_t out = at;
        if (!PWriteAll(to, buf.data(), static_cast<size_t>(n), out, false))
            return false;
        at += n;
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const int synced = fsync(dir);
    const int err = errno;
    close(dir);
    errno = err;
    // Some file systems cannot sync a folder at all.
    return synced == 0 || err == EINVAL || err == ENOTSUP;
}

// The old content of a file about to be written in place, kept until the new one is on disk.
class OldContent {
public:
    ~OldContent()
    {
        if (fd >= 0)
            close(fd);
    }
    // Copies size bytes of file into a new file of the copy folder and flushes both.
    bool Keep(int file, off_t size, const std::string& name, std::mt19937& random)
    {
        const std::string folder(InPlaceCopyFolder().fn_str());
        {
            wxLogNull quiet;
            if (!wxFileName::DirExists(folder) &&
                !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) {
                errno = EACCES;
                return false;
            }
        }
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            path = TempNameFor(folder + "/" + name, random);
            path.replace(path.size() - 4, 4, ".previous");
            fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0 && errno != EEXIST)
                return false;
        }
        if (fd < 0)
            return false;
        if (CopyContent(file, fd, size) && fsync(fd) == 0 && SyncFolder(folder))
            return true;
        Drop();
        return false;
    }
    // Puts the old content back into the file; false with errno set.
    bool Restore(int file, off_t size)
    {
        return CopyContent(fd, file, size) && ftruncate(file, size) == 0 && fsync(file) == 0;
    }
    void Drop()
    {
        const int err = errno;
        if (fd >= 0)
            close(fd);
        fd = -1;
        unlink(path.c_str());
        errno = err;
    }
    const std::string& Path() const { return path; }

private:
    int fd = -1;
    std::string path;
};

// Writes a file's new content over its old one, for a file that a rename would cut from its
// other links or take from its owner or group.
bool WriteInPlace(const std::string& target, const struct stat& old, const FileFiller& fill,
                  wxString& reason)
{
    const HeldSignals held;
    auto fail = [&reason](int err) {
        reason = wxSysErrorMsgStr(static_cast<unsigned long>(err));
        return false;
    };
    if (Injected(WriteStep::Open))
        return fail(errno);
    const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    struct stat now;
    if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != old.st_dev ||
        now.st_ino != old.st_ino) {
        close(fd);
        reason = "the file was replaced while it was being saved";
        return false;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    OldContent previous;
    if (!previous.Keep(fd, now.st_size, NameOf(target), random)) {
        const int err = errno;
        close(fd);
        reason = wxString::Format("its content could not be kept in %s while it is written: %s",
                                  InPlaceCopyFolder(),
                                  wxSysErrorMsgStr(static_cast<unsigned long>(err)));
        return false;
    }

    off_t at = 0;
    int writeErr = 0;
    const PieceWriter write = [&](const void* piece, size_t size) {
        if (writeErr == 0 && !PWriteAll(fd, piece, size, at, true))
            writeErr = errno;
        return writeErr == 0;
    };
    wxString why;
    bool ok = fill(write, why) && writeErr == 0;
    int err = writeErr != 0 ? writeErr : EIO;
    if (ok && (ftruncate(fd, at) != 0 || Injected(WriteStep::Sync) || fsync(fd) != 0)) {
        ok = false;
        err = errno;
        why.clear();
    }
    if (ok) {
        close(fd);
        previous.Drop();
        return true;
    }
    reason =
        !why.empty() && writeErr == 0 ? why : wxSysErrorMsgStr(static_cast<unsigned long>(err));
    if (previous.Restore(fd, now.st_size))
        previous.Drop();
    else
        reason += wxString::Format("; its previous content is kept in %s",
                                   wxString::FromUTF8(previous.Path().c_str()));
    close(fd);
    return false;
}

} // namespace

void SetWriteFaultHook(WriteFaultHook hook)
{
    FaultHook() = std::move(hook);
}

bool WriteFileAtomically(const wxString& path, const std::string& data, wxString& reason,
                         WriteTarget kind)
{
    return WriteFileAtomicallyInPieces(
        path,
        [&data](const PieceWriter& write, wxString&) { return write(data.data(), data.size()); },
        reason, kind);
}

bool MayReplace(const wxString& path, wxString& reason)
{
    std::string target(path.fn_str());
    int err = 0;
    if (!FollowLinks(target, err)) {
        reason = wxSysErrorMsgStr(static_cast<unsigned long>(err));
        return false;
    }
    struct stat st;
    return stat(target.c_str(), &st) != 0 || Replaceable(target, st, reason);
}

wxString InPlaceCopyFolder()
{
    return RecoveryDir();
}

void TrackTemporaryFiles()
{
    g_trackTemporary = true;
}

void RemoveTemporaryFile()
{
    if (g_haveTemporary)
        unlink(g_temporary);
}

bool WriteFileAtomicallyInPieces(const wxString& path, const FileFiller& fill, wxString& reason,
                                 WriteTarget kind)
{
    auto fail = [&reason](int err) {
        reason = wxSysErrorMsgStr(static_cast<unsigned long>(err));
        return false;
    };
    const std::string given(path.fn_str());
    if (given.empty())
        return fail(ENOENT);

    const bool userFile = kind == WriteTarget::UserFile;
    std::string target = given;
    int err = 0;
    if (userFile && !FollowLinks(target, err))
        return fail(err);

    struct stat old;
    const bool exists = (userFile ? stat(target.c_str(), &old) : lstat(target.c_str(), &old)) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (exists && userFile) {
        if (!Replaceable(target, old, reason))
            return false;
        if (old.st_nlink > 1)
            return WriteInPlace(target, old, fill, reason);
    }

    std::random_device seed;
    std::mt19937 random(seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        if (Injected(WriteStep::Open))
            return fail(errno);
        temp = TempNameFor(target, random);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, userFile ? 0666 : 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    NoteTemporary(temp);

    auto abandon = [&](int e) {
        if (fd >= 0)
            close(fd);
        unlink(temp.c_str());
        ForgetTemporary();
        return fail(e);
    };
    if (exists && userFile) {
        // Owner first: changing it may clear the set-id bits that the mode then restores. A
        // file whose owner or group we cannot give the new one keeps its own by being written
        // in place.
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
            fchown(fd, old.st_uid, old.st_gid) != 0) {
            close(fd);
            unlink(temp.c_str());
            ForgetTemporary();
            return WriteInPlace(target, old, fill, reason);
        }
        if (fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    }
    int writeErr = 0;
    const PieceWriter write = [&](const void* piece, size_t size) {
        if (writeErr == 0 && !WriteAll(fd, piece, size))
            writeErr = errno;
        return writeErr == 0;
    };
    wxString why;
    bool filled = false;
    try {
        filled = fill(write, why);
    } catch (...) {
        // Out of memory in the middle of a picture: the half-written file goes with it.
        close(fd);
        unlink(temp.c_str());
        ForgetTemporary();
        throw;
    }
    if (!filled || writeErr != 0) {
        if (writeErr != 0 || why.empty())
            return abandon(writeErr != 0 ? writeErr : EIO);
        close(fd);
        fd = -1;
        unlink(temp.c_str());
        ForgetTemporary();
        reason = why;
        return false;
    }
    if (Injected(WriteStep::Sync) || fsync(fd) != 0)
        return abandon(errno);
    const bool injectedClose = Injected(WriteStep::Close);
    const int closeErr = injectedClose ? errno : 0;
    const int closed = close(fd);
    fd = -1;
    if (injectedClose)
        return abandon(closeErr);
    if (closed != 0)
        return abandon(errno);
    if (Injected(WriteStep::Rename) || rename(temp.c_str(), target.c_str()) != 0)
        return abandon(errno);
    ForgetTemporary();

    // The new name must reach the disk too, or a crash could bring the old file back (or none).
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Injected(WriteStep::SyncFolder)) {
        const int e = errno;
        if (dir >= 0)
            close(dir);
        return fail(e);
    }
    if (dir < 0)
        return fail(errno);
    const int synced = fsync(dir);
    const int syncErr = errno;
    close(dir);
    // Some file systems cannot sync a folder at all; that is no reason to call the save failed.
    if (synced != 0 && syncErr != EINVAL && syncErr != ENOTSUP)
        return fail(syncErr);
    return true;
}
