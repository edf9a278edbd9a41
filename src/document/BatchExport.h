// The batch mode "vorlent --export OUT MODEL": reads a model without showing any window and
// writes it in the format OUT's extension names. Scripts and other programs rely on its
// contract: status 0 and a complete OUT, or a non-zero status, one line on standard error naming
// the file and the reason, and OUT untouched.
#pragma once

#include <wx/string.h>

// What becomes of the model read once it is written.
enum class ModelAfterExport {
    Freed,
    // Left to the end of the process, which is about to come: the system takes the memory back
    // at once, where freeing a large model element by element takes a noticeable part of a run.
    LeftForExit,
};

// The exit status of the program. A picture shows the model at the zoom (1 is full size).
int RunBatchExport(const wxString& outPath, const wxString& modelPath, double zoom = 1.0,
                   ModelAfterExport after = ModelAfterExport::Freed);

class Model;

// Writes the whole model as the picture outPath's extension names (.png, .bmp, .gif, .jpg,
// .tif, .xpm, .svg or .pdf) at the zoom, as the batch mode draws it; the file is whole or
// untouched. False with the reason, which names no file, when it could not.
bool WritePictureOfModel(Model& model, const wxString& outPath, double zoom, wxString& reason);

// Whether OUT's extension names a format this mode writes (compared without regard to case).
bool IsBatchExportFormat(const wxString& outPath);
