// What a canvas asks of the window it sits in, and all it knows of it: the main window
// implements this, a canvas without one (a test, a benchmark) simply has no host.
#pragma once

#include <wx/string.h>

class VorlentCanvas;

class CanvasHost {
public:
    // A hint about what lies under the pointer or what the tool does.
    virtual void ShowHint(const wxString& text) = 0;
    // The zoom of the canvas in front, as a factor (1 is 100 %).
    virtual void ShowZoom(double zoom) = 0;
    // The canvas's tool changed; its button shows pressed.
    virtual void ToolChanged(int tool) = 0;
    // The canvas came to the front (it has the keyboard): what the window shows follows it.
    virtual void CanvasActivated(VorlentCanvas* canvas) = 0;
    // The canvas's model is safe in its file: its recovery copy can go.
    virtual void ModelSaved(VorlentCanvas* canvas) = 0;
    // A model file read into the canvas brings its cluster outline and its fill style.
    virtual void ModelSettingsRead(bool solidColour, int clusterShape) = 0;
    // The cluster outline new clusters take (the window's choice, which a model file keeps).
    virtual int ClusterShape() const = 0;
    // Opens the model a link names in a new tab; false, after saying why, when it cannot.
    virtual bool OpenLinkedModel(const wxString& fileName) = 0;
    // A link or note tool (its command identifier) on the last selected element of the canvas:
    // the dialog or question the tool asks, then its edit.
    virtual void RunElementTool(VorlentCanvas* canvas, int tool) = 0;

protected:
    ~CanvasHost() = default;
};
