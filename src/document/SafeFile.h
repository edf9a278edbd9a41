// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old
// contents or the new ones, never a torn or missing file.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

// The steps of a replacement, in the order they run.
enum class WriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

// How a replacement treats what path names.
enum class WriteTarget {
    // A file of the user's: a symbolic link is followed to the file it names; a file the user
    // may not write (read-only, or another's) and anything but a regular file are refused; a
    // file with other hard links, or whose owner or group a new file could not keep, is written
    // in place (see below).
    UserFile,
    // A file of the program's own in a private folder (a recovery copy): the name itself is
    // replaced, whatever it is, and never followed.
    PrivateFile,
};

// Writes data to a new file in the folder of path, flushes it to the disk, renames it over path
// and syncs the folder. An existing file's permissions, owner and group are kept, a new file gets
// the usual permissions under the umask. On failure the temporary file is removed, path is left
// as it was, reason tells why and the result is false.
//
// A file that a rename would take from its other names, or from its owner or group, is written
// in place instead: its old content is first copied beside the recovery copies and flushed, and
// that copy is removed once the new content has reached the disk. A write that fails puts the
// old content back; the copy stays (and reason names it) only when even that fails.
bool WriteFileAtomically(const wxString& path, const std::string& data, wxString& reason,
                         WriteTarget target = WriteTarget::UserFile);

// The same for contents made piece by piece, too large to hold at once (a picture): fill hands
// each piece to write, which answers false once writing failed; fill answers false to give up,
// with a reason of its own, or none when a write failed.
using PieceWriter = std::function<bool(const void* data, size_t size)>;
using FileFiller = std::function<bool(const PieceWriter& write, wxString& why)>;
bool WriteFileAtomicallyInPieces(const wxString& path, const FileFiller& fill, wxString& reason,
                                 WriteTarget target = WriteTarget::UserFile);

// Whether a user file at path (links followed) may be replaced: false, with the reason, for a
// folder, anything but a regular file, and a file the user may not write. A path where nothing
// is yet may be.
bool MayReplace(const wxString& path, wxString& reason);

// Where old contents wait while their file is written in place: the recovery folder.
wxString InPlaceCopyFolder();

// For a program that ends on a signal (the batch mode): from then on, the temporary file being
// written, if any, is known to RemoveTemporaryFile, which may be called inside a signal handler.
void TrackTemporaryFiles();
void RemoveTemporaryFile();

// Test seam: when set, the hook is asked before each step and a non-zero answer (an errno value)
// makes that step fail as if the system had returned it.
using WriteFaultHook = std::function<int(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook);
