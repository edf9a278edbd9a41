// Small helpers for tests that write and read model files: a fresh folder per test, whole-file
// reads and writes, and the list of a folder's entries.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "TestSupport.h"

namespace filetest {

// A new, empty folder under the test home, named after the running test.
inline wxString FreshFolder()
{
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    wxString name = info ? wxString(info->name()) : wxString("test");
    name.Replace("/", "_");
    const wxString dir =
        wxString::Format("%s/files/%s-%d", testsupport::TestHome(), name, ++counter);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
    return dir;
}

inline std::string ReadBytes(const wxString& path)
{
    wxFFile f(path, "rb");
    std::string out;
    if (!f.IsOpened())
        return out;
    char buf[65536];
    size_t n;
    while ((n = f.Read(buf, sizeof buf)) > 0)
        out.append(buf, n);
    return out;
}

inline bool WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile f(path, "wb");
    return f.IsOpened() && f.Write(bytes.data(), bytes.size()) == bytes.size() && f.Close();
}

// Entries of a folder, hidden ones included, sorted.
inline std::vector<wxString> Entries(const wxString& dir)
{
    std::vector<wxString> names;
    wxDir d(dir);
    wxString name;
    for (bool ok = d.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); ok;
         ok = d.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace filetest

#include <memory>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace filetest {

// What a message box said, for checks after the dialog has gone.
struct SeenMessage {
    wxString message;
    wxString caption;
    wxString detail;
    long style = 0;
};
using MessageLog = std::shared_ptr<std::vector<SeenMessage>>;

inline MessageLog NewMessageLog()
{
    return std::make_shared<std::vector<SeenMessage>>();
}

// Expects a message box, records it and answers with a button identifier (wxID_YES, ...).
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(int reply, MessageLog seen = nullptr) : answer(reply), log(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        if (log)
            log->push_back({dlg->GetMessage(), dlg->GetCaption(), dlg->GetExtendedMessage(),
                            dlg->GetMessageDialogStyle()});
        return answer;
    }

private:
    int answer;
    MessageLog log;
};

} // namespace filetest

#include <wx/filedlg.h>

namespace filetest {

struct SeenFileDialog {
    wxString title;
    wxString wildcard;
    wxString directory;
    wxString filename;
    bool save = false;
    bool overwritePrompt = false;
    bool mustExist = false;
};
using FileDialogLog = std::shared_ptr<std::vector<SeenFileDialog>>;

inline FileDialogLog NewFileDialogLog()
{
    return std::make_shared<std::vector<SeenFileDialog>>();
}

// Expects a file dialog, records how it was set up and answers with path (or cancels).
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
public:
    ExpectFile(const wxString& chosen, int reply = wxID_OK, FileDialogLog seen = nullptr)
        : path(chosen), answer(reply), log(seen)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        if (log)
            log->push_back({dlg->GetMessage(), dlg->GetWildcard(), dlg->GetDirectory(),
                            dlg->GetFilename(), dlg->HasFdFlag(wxFD_SAVE),
                            dlg->HasFdFlag(wxFD_OVERWRITE_PROMPT),
                            dlg->HasFdFlag(wxFD_FILE_MUST_EXIST)});
        if (answer == wxID_OK)
            dlg->SetPath(path);
        return answer;
    }

private:
    wxString path;
    int answer;
    FileDialogLog log;
};

} // namespace filetest
