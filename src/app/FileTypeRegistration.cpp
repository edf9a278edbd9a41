/*
 * Registers the model type for the current user by writing two generated files, a MIME package and
 * a desktop entry. WriteFileTypeRegistration quotes the program's path first, then hands each text
 * to WriteWhole, which replaces the target by way of a temporary neighbour. IsInstalledProgram is
 * a separate question about the path alone and writes nothing.
 */
#include "app/FileTypeRegistration.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include "system/XdgPaths.h"

const char* const kModelMimeType = "application/x-vorlentmodel";
const char* const kDesktopEntryName = "vorlent.desktop";

namespace {

// Writes beside the target and renames over it, so that a failed write leaves the old file as it
// was and a reader does not meet half a file.
bool WriteWhole(const wxString& path, const wxString& content)
{
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL))
        return false;
    const wxString temp = path + ".new";
    {
        wxFFile file(temp, "wb");
        if (!file.IsOpened())
            return false;
        const wxScopedCharBuffer utf8 = content.utf8_str();
        // Close is checked too, because buffered bytes may reach the disk, and fail, only then.
        if (!file.Write(utf8.data(), utf8.length()) || !file.Close()) {
            wxRemoveFile(temp);
            return false;
        }
    }
    if (!wxRenameFile(temp, path, true)) {
        wxRemoveFile(temp);
        return false;
    }
    return true;
}

} // namespace

wxString MimePackageFile()
{
    return XdgDataHome() + "/mime/packages/vorlent-model.xml";
}

wxString DesktopEntryFile()
{
    return XdgDataHome() + "/applications/" + kDesktopEntryName;
}

// For example /opt/a$b%c comes out in double quotes with two backslashes before the dollar sign
// and the percent sign doubled, and a single backslash in the path becomes four. A successful
// result holds at least the two quotes, so an empty one can only mean refusal.
wxString DesktopExecQuote(const wxString& path)
{
    wxString quoted = "\"";
    for (wxUniChar ch : path) {
        if (ch < 0x20 || ch == 0x7f)
            return wxString();
        // Inside a quoted argument these four need a backslash; the backslash itself is then
        // doubled again by the string escaping of the desktop file.
        if (ch == '"' || ch == '`' || ch == '$')
            quoted += "\\\\";
        else if (ch == '\\')
            quoted += "\\\\\\";
        // A lone percent sign would start a field code such as %f; doubled, it stands for itself.
        if (ch == '%')
            quoted += '%';
        quoted += ch;
    }
    quoted += "\"";
    return quoted;
}

bool IsInstalledProgram(const wxString& executable)
{
    const wxFileName exe(executable);
    // /usr/bin/vorlent has the folders usr and bin and passes, and the entry is then looked for
    // under /usr/share/applications. /bin/vorlent has only one folder and is refused.
    if (!exe.IsAbsolute() || exe.GetDirCount() < 2 || exe.GetDirs().Last() != "bin")
        return false;
    wxFileName prefix(exe.GetPath(), wxEmptyString);
    prefix.RemoveLastDir();
    return wxFileName::FileExists(prefix.GetPath() + "/share/applications/" + kDesktopEntryName);
}

bool WriteFileTypeRegistration(const wxString& executable)
{
    // Checked before anything is written: a path that cannot be quoted leaves both files
    // untouched.
    const wxString exec = DesktopExecQuote(executable);
    if (exec.empty())
        return false;
    // The same package as the one installed with the program, so that a desktop knows the type
    // alike whichever of the two it reads.
    const wxString mime = wxString() +
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/"
                          "shared-mime-info\">\n"
                          "  <mime-type type=\"" +
                          kModelMimeType +
                          "\">\n"
                          "    <comment>Vorlent Model</comment>\n"
                          "    <sub-class-of type=\"application/xml\"/>\n"
                          "    <generic-icon name=\"x-office-drawing\"/>\n"
                          "    <glob pattern=\"*.vmf\"/>\n"
                          "    <root-XML namespaceURI=\"\" localName=\"VorlentModel\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n";
    const wxString desktop = wxString() +
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Vorlent\n"
                             "Comment=Vorlent Model\n"
                             "Exec=" +
                             exec + " %f\n" + "MimeType=" + kModelMimeType + ";\n" +
                             "Terminal=false\n"
                             "Categories=Office;Chart;\n";
    // Both writes are tried before the results are combined, so a failure of the first does not
    // skip the second.
    const bool mimeOk = WriteWhole(MimePackageFile(), mime);
    const bool desktopOk = WriteWhole(DesktopEntryFile(), desktop);
    return mimeOk && desktopOk;
}
