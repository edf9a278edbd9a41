// NoteFrame: the pop-up that shows an element's note while the pointer rests on its note icon.
// It closes itself two seconds after it opens; a click on it opens the note for editing.
//
// It keeps a pointer to its element for those two seconds, during which the element may be
// deleted, replaced by undo or a load, or its whole tab closed. The canvas reports each of those
// (ForgetElement, ForgetCanvas), and from then on the pop-up leaves the element alone.
#pragma once

#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

class Shape;
class VorlentCanvas;
class wxStaticText;

class NoteFrame : public wxFrame {
public:
    static constexpr int kLifetimeMs = 2000;

    NoteFrame(VorlentCanvas* canvas, Shape* element, const wxPoint& position);
    ~NoteFrame() override;

    // The element shown, or null once it has gone.
    Shape* GetElement() const { return element; }
    wxStaticText* NoteLabel() const { return label; }

    // Every pop-up showing element (or any element of canvas) lets go of it.
    static void ForgetElement(Shape* element);
    static void ForgetCanvas(VorlentCanvas* canvas);
    // The pop-ups alive now, oldest first.
    static const std::vector<NoteFrame*>& OpenPopups() { return popups; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnClick(wxMouseEvent& event);

    VorlentCanvas* canvas = nullptr;
    Shape* element = nullptr;
    wxStaticText* label = nullptr;
    wxTimer timer;

    inline static std::vector<NoteFrame*> popups;
    // The element a click asked to edit, until the canvas gets to it; cleared like the pop-ups'
    // own pointers when the element goes.
    struct PendingEdit {
        VorlentCanvas* canvas;
        Shape* element;
    };
    inline static PendingEdit pendingEdit{nullptr, nullptr};
};
