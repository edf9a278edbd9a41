/*
 * Tells file versions apart by their stat data alone, without reading the contents.
 */
#include "document/FileIdentity.h"

#include <sys/stat.h>

bool FileIdentity::operator==(const FileIdentity& other) const
{
    // Two unknown identities are equal, while a file that has appeared or vanished since differs.
    if (!known || !other.known)
        return known == other.known;
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
}

FileIdentity IdentityOf(const wxString& path)
{
    FileIdentity id;
    struct stat st;
    // An empty path or a failed stat returns id with known still false.
    if (path.empty() || stat(path.fn_str(), &st) != 0)
        return id;
    id.known = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modifiedSeconds = st.st_mtim.tv_sec;
    id.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return id;
}
