// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old
// contents or the new ones, never a torn or missing file.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

// The steps of a replacement, in the order they run.
enum class WriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

// Writes data to a new file in the folder of path, flushes it to the disk, renames it over path
// and syncs the folder. A symbolic link is followed to the file it names, which keeps being a
// link; an existing file's permissions (and, where allowed, owner and group) are kept, a new
// file gets the usual permissions under the umask. On failure the temporary file is removed,
// path is left as it was, reason tells why and the result is false.
bool WriteFileAtomically(const wxString& path, const std::string& data, wxString& reason);

// The same for contents made piece by piece, too large to hold at once (a picture): fill hands
// each piece to write, which answers false once writing failed; fill answers false to give up,
// with a reason of its own, or none when a write failed.
using PieceWriter = std::function<bool(const void* data, size_t size)>;
using FileFiller = std::function<bool(const PieceWriter& write, wxString& why)>;
bool WriteFileAtomicallyInPieces(const wxString& path, const FileFiller& fill, wxString& reason);

// Test seam: when set, the hook is asked before each step and a non-zero answer (an errno value)
// makes that step fail as if the system had returned it.
using WriteFaultHook = std::function<int(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook);
