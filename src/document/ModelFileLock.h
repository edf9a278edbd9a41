// Tells a program that the model file it opens is open in another running program. Each window
// that shows a model file holds a lock named after the file in the user's runtime folder; the
// system releases it when its program ends, however it ends, as it does the recovery locks.
#pragma once

#include <string>

#include <wx/string.h>

// $XDG_RUNTIME_DIR/vorlent/open, or beside the recovery folder when the variable is unset,
// empty or not absolute.
wxString OpenModelsDir();

class ModelFileLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    ModelFileLock() = default;
    ModelFileLock(const ModelFileLock&) = delete;
    ModelFileLock& operator=(const ModelFileLock&) = delete;
    ~ModelFileLock();

    // Takes the lock of the model file at path (after any lock held before is released). Tabs
    // of one program share a lock: only another program holding it gives HeldElsewhere.
    Result Acquire(const wxString& path);
    void Release();
    bool Held() const { return !key.empty(); }

    // The lock file of a model file: its real path (links resolved) named by a hash.
    static wxString LockFileOf(const wxString& path);

private:
    std::string key;
};
