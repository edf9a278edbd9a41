// Recovery copies of modified models, kept so that a crash, a kill or a power cut loses at most
// the last minute of work. Each running program holds a lock in the recovery folder; its copies
// carry its session name, so that a program starting later tells the copies of a program that
// died (offered back to the user) from those of one still running (left alone).
#pragma once

#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

class ModelSnapshot;
struct ModelHeader;

// What a recovery copy says about itself, beside the model.
struct RecoveryInfo {
    // The copy itself.
    wxString file;
    // The model file it was taken from; empty for a model that had never been saved.
    wxString modelPath;
    // The name the model's tab showed.
    wxString modelName;
    // When the copy was taken.
    wxDateTime written;
};

// $XDG_STATE_HOME/vorlent/recovery, with the XDG fallback ~/.local/state when the variable is
// unset, empty or not absolute.
wxString RecoveryDir();

// The copy of model number n of a session: <session>-<n>.vmf in dir.
wxString RecoveryFilePath(const wxString& dir, const wxString& session, unsigned n);

// The session a recovery file belongs to, from its file name (without folder); false for names
// that are no recovery copy (the lock, a half-written temporary file, anything else).
bool RecoverySessionOf(const wxString& fileName, wxString& session);

// The lock of one running program: <session>.lock in the recovery folder, locked (flock) for as
// long as it is held. A lock is released by the system when its program dies, however it dies,
// so a process id used again after a restart can never make a dead program's copies look alive.
class RecoveryLock {
public:
    RecoveryLock() = default;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;
    // Releases the lock and removes its file.
    ~RecoveryLock();

    // Creates the folder (private to the user) and a lock under a new session name. The lock
    // file appears under its name already locked, so no other program ever sees it free.
    bool Acquire(const wxString& dir, wxString& reason);
    void Release();
    // For tests: lets go of the lock as a killed program does, leaving its file behind.
    void Abandon();

    bool Held() const { return fd >= 0; }
    const wxString& Session() const { return session; }
    const wxString& Dir() const { return folder; }

private:
    int fd = -1;
    // Kept in the system's form: the lock may be released after the toolkit has shut down.
    std::string lockPath;
    wxString folder;
    wxString session;
};

// Whether the program of a session still holds its lock.
bool SessionIsRunning(const wxString& dir, const wxString& session);

// Copies in dir whose program is no longer running (other than ownSession), sorted by name.
// Leftover lock files and half-written temporary files of those programs are removed.
std::vector<wxString> OrphanedRecoveryFiles(const wxString& dir, const wxString& ownSession);

// Reads a copy whole, with every check a model file gets. False, with the reason, when it cannot
// be read or is not a model: such a copy is never opened.
bool ReadRecoveryInfo(const wxString& path, RecoveryInfo& info, wxString& reason);

// Whether path itself (not a link's target) is a regular file of the user's: the only kind of
// file a recovery copy is read from or written over.
bool IsOwnRegularFile(const wxString& path);

// Moves an unreadable copy into the "damaged" folder beside it, where it is kept but never
// offered again. Returns the new path, or empty when it could not be moved (it is then reported
// again at the next start).
wxString SetRecoveryFileAside(const wxString& path);

// A copy as written: the model file form, with the recovery facts as extra root attributes.
// Reads only the snapshot's own elements (see SerializeElements).
bool SerializeRecoveryCopy(const ModelSnapshot& snapshot, const ModelHeader& header,
                           const RecoveryInfo& info, std::string& out);
