#include "document/Recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "document/ModelDocument.h"
#include "model/UndoSnapshot.h"

namespace {

// Root attributes of a copy, after the model's own.
const char* const kModelFileAttr = "recoveredFile";
const char* const kModelNameAttr = "recoveredName";
const char* const kTimeAttr = "recoveryTime";

const char* const kCopyExt = ".vmf";
const char* const kLockExt = ".lock";

std::string Native(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString SystemReason(int err)
{
    return wxSysErrorMsgStr(static_cast<unsigned long>(err));
}

wxString NewSessionName()
{
    std::random_device seed;
    return wxString::Format("%ld-%08x", static_cast<long>(getpid()), static_cast<unsigned>(seed()));
}

bool AllDigits(const wxString& s)
{
    if (s.empty())
        return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool AllHex(const wxString& s)
{
    for (wxUniChar c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return !s.empty();
}

// "<pid>-<hex>": the form NewSessionName gives.
bool IsSessionName(const wxString& s)
{
    const wxString pid = s.BeforeFirst('-');
    const wxString tag = s.AfterFirst('-');
    return AllDigits(pid) && tag.length() == 8 && AllHex(tag);
}

// Written and read as UTC in ISO 8601 with the C library alone: the worker thread formats it,
// and the toolkit's date code goes through the locale.
wxString FormatUtc(const wxDateTime& when)
{
    const time_t t = when.IsValid() ? static_cast<time_t>(when.GetTicks()) : time(nullptr);
    struct tm parts {};
    gmtime_r(&t, &parts);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return wxString::FromAscii(text);
}

wxDateTime ParseUtc(const wxString& text)
{
    struct tm parts {};
    char zone = 0;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (std::sscanf(utf8.data(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &zone) != 7 ||
        zone != 'Z')
        return wxDateTime();
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    const time_t t = timegm(&parts);
    if (t == static_cast<time_t>(-1))
        return wxDateTime();
    return wxDateTime(t);
}

} // namespace

wxString RecoveryDir()
{
    wxString state;
    if (!wxGetEnv("XDG_STATE_HOME", &state) || !wxIsAbsolutePath(state))
        state = wxGetHomeDir() + "/.local/state";
    return state + "/vorlent/recovery";
}

wxString RecoveryFilePath(const wxString& dir, const wxString& session, unsigned n)
{
    return wxString::Format("%s/%s-%u%s", dir, session, n, kCopyExt);
}

bool RecoverySessionOf(const wxString& fileName, wxString& session)
{
    if (!fileName.EndsWith(kCopyExt))
        return false;
    const wxString stem = fileName.Left(fileName.length() - wxStrlen(kCopyExt));
    const wxString number = stem.AfterLast('-');
    const wxString owner = stem.BeforeLast('-');
    if (!AllDigits(number) || !IsSessionName(owner))
        return false;
    session = owner;
    return true;
}

RecoveryLock::~RecoveryLock()
{
    Release();
}

bool RecoveryLock::Acquire(const wxString& dir, wxString& reason)
{
    if (Held())
        return true;
    // The caller tells the user, once, in its own words; the toolkit would say it every time.
    wxLogNull quiet;
    if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL)) {
        reason = "The folder cannot be created";
        return false;
    }
    const wxString name = NewSessionName();
    const std::string final = Native(dir + "/" + name + kLockExt);
    const std::string temp = Native(dir + "/." + name + kLockExt + ".new");
    const int f = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (f < 0) {
        reason = SystemReason(errno);
        return false;
    }
    // Locked before it takes its name: a program looking at the folder meanwhile must never
    // find this lock free and take the copies for those of a dead program.
    if (flock(f, LOCK_EX | LOCK_NB) != 0 || rename(temp.c_str(), final.c_str()) != 0) {
        reason = SystemReason(errno);
        close(f);
        unlink(temp.c_str());
        return false;
    }
    // The process id is for people looking at the folder; the lock itself is what counts.
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    (void)!write(f, pid.data(), pid.size());
    fd = f;
    folder = dir;
    session = name;
    lockPath = final;
    return true;
}

void RecoveryLock::Release()
{
    if (!Held())
        return;
    unlink(lockPath.c_str());
    close(fd);
    fd = -1;
}

void RecoveryLock::Abandon()
{
    if (Held())
        close(fd);
    fd = -1;
}

bool SessionIsRunning(const wxString& dir, const wxString& session)
{
    const int f = open(Native(dir + "/" + session + kLockExt).c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0)
        return false;
    // A shared lock is refused only while the program holds its exclusive one.
    const bool running = flock(f, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(f);
    return running;
}

std::vector<wxString> OrphanedRecoveryFiles(const wxString& dir, const wxString& ownSession)
{
    std::vector<wxString> found;
    wxDir folder;
    if (!wxFileName::DirExists(dir))
        return found;
    {
        wxLogNull quiet;
        if (!folder.Open(dir))
            return found;
    }
    std::map<wxString, bool> running;
    auto isRunning = [&](const wxString& session) {
        auto it = running.find(session);
        if (it == running.end())
            it = running.emplace(session, SessionIsRunning(dir, session)).first;
        return it->second;
    };
    std::vector<wxString> leftovers;
    wxString name;
    for (bool ok = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); ok;
         ok = folder.GetNext(&name)) {
        wxString session;
        if (RecoverySessionOf(name, session)) {
            if (session != ownSession && !isRunning(session))
                found.push_back(dir + "/" + name);
        } else if (name.EndsWith(kLockExt) && IsSessionName(name.BeforeLast('.'))) {
            if (name.BeforeLast('.') != ownSession && !isRunning(name.BeforeLast('.')))
                leftovers.push_back(name);
        } else if (name.StartsWith(".") && name.EndsWith(".tmp")) {
            // A copy being written when its program died: ".<copy name>.<tag>.tmp".
            const wxString copy = name.Mid(1).BeforeLast('.').BeforeLast('.');
            if (RecoverySessionOf(copy, session) && session != ownSession && !isRunning(session))
                leftovers.push_back(name);
        }
    }
    for (const wxString& leftover : leftovers)
        unlink(Native(dir + "/" + leftover).c_str());
    std::sort(found.begin(), found.end());
    return found;
}

bool ReadRecoveryInfo(const wxString& path, RecoveryInfo& info, wxString& reason)
{
    // A copy is the program's own file: a link or another's file in the folder is never followed
    // or believed. The whole copy is parsed, so that a damaged one is known as such, but none of
    // its elements is built.
    std::string bytes;
    if (ReadModelBytes(path, bytes, reason, ReadSource::OwnFile) != ModelReadStatus::Ok)
        return false;
    ModelHeader header;
    ModelRoot root;
    if (!ReadModelText(bytes, nullptr, header, reason, &root))
        return false;
    if (root.name != "VorlentModel") {
        reason = "not a Vorlent model";
        return false;
    }
    info.file = path;
    info.modelPath = root.Attribute(kModelFileAttr);
    info.modelName = root.Attribute(kModelNameAttr);
    info.written = ParseUtc(root.Attribute(kTimeAttr));
    if (!info.written.IsValid()) {
        // A copy without its time still has the time it reached the disk.
        wxFileName(path).GetTimes(nullptr, &info.written, nullptr);
    }
    return true;
}

bool IsOwnRegularFile(const wxString& path)
{
    struct stat st;
    return lstat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

wxString SetRecoveryFileAside(const wxString& path)
{
    const wxFileName name(path);
    const wxString aside = name.GetPath() + "/damaged";
    wxLogNull quiet;
    if (!wxFileName::DirExists(aside) && !wxFileName::Mkdir(aside, 0700))
        return wxString();
    const wxString target = aside + "/" + name.GetFullName();
    if (rename(Native(path).c_str(), Native(target).c_str()) != 0)
        return wxString();
    return target;
}

bool SerializeRecoveryCopy(const ModelSnapshot& snapshot, const ModelHeader& header,
                           const RecoveryInfo& info, std::string& out)
{
    const ModelAttributes extra = {
        {kModelFileAttr, info.modelPath},
        {kModelNameAttr, info.modelName},
        {kTimeAttr, FormatUtc(info.written)},
    };
    return SerializeElements(snapshot.clusters, snapshot.shapes, snapshot.arrows, header, extra,
                             out);
}
