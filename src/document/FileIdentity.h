// Which version of a file a window holds: a file replaced or changed by another program since
// the window read or wrote it has another identity, and is never overwritten without asking.
#pragma once

#include <sys/types.h>

#include <wx/string.h>

struct FileIdentity {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file path leads to (links followed); not known when there is none.
FileIdentity IdentityOf(const wxString& path);
