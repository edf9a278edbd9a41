#include "document/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>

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

} // namespace

void SetWriteFaultHook(WriteFaultHook hook)
{
    FaultHook() = std::move(hook);
}

bool WriteFileAtomically(const wxString& path, const std::string& data, wxString& reason)
{
    return WriteFileAtomicallyInPieces(
        path,
        [&data](const PieceWriter& write, wxString&) { return write(data.data(), data.size()); },
        reason);
}

bool WriteFileAtomicallyInPieces(const wxString& path, const FileFiller& fill, wxString& reason)
{
    auto fail = [&reason](int err) {
        reason = wxSysErrorMsgStr(static_cast<unsigned long>(err));
        return false;
    };
    const std::string given(path.fn_str());
    if (given.empty())
        return fail(ENOENT);

    std::string target = given;
    int err = 0;
    if (!FollowLinks(target, err))
        return fail(err);

    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);

    std::random_device seed;
    std::mt19937 random(seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        if (Injected(WriteStep::Open))
            return fail(errno);
        temp = TempNameFor(target, random);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);

    auto abandon = [&](int e) {
        if (fd >= 0)
            close(fd);
        unlink(temp.c_str());
        return fail(e);
    };
    if (exists) {
        // Owner first: changing it may clear the set-id bits that the mode then restores.
        if (fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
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
    if (!fill(write, why) || writeErr != 0) {
        if (writeErr != 0 || why.empty())
            return abandon(writeErr != 0 ? writeErr : EIO);
        close(fd);
        fd = -1;
        unlink(temp.c_str());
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
