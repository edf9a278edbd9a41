// Autosaver: keeps a recovery copy of every modified model of one main window, so that a crash
// loses at most one interval of work. The copy is taken on the GUI thread (a snapshot of the
// model, cheap) and written by a RecoveryWriter on its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "document/ModelDocument.h"
#include "document/Recovery.h"

class ModelSnapshot;
class RecoveryWriter;
class VorlentCanvas;
class VorlentFrame;

class Autosaver : public wxEvtHandler {
public:
    explicit Autosaver(VorlentFrame* frame);
    ~Autosaver() override;

    // Seconds between rounds of copies; 0 or less turns autosaving off.
    void SetInterval(int seconds);
    int Interval() const { return interval; }

    // One round now: a copy of every modified model that changed since its last copy.
    void CopyModifiedModels();
    // Waits for the copies under way and takes in their outcome.
    void Flush();

    // The model's copy is no longer needed: it was saved (a later edit starts a new copy) or
    // closed on purpose (no copy is ever taken again).
    void DropCopy(VorlentCanvas* canvas, bool closing);
    // A recovered model opened in canvas: its copy, already in this program's name, is the one
    // kept from now on, and later copies still say which model file it came from.
    void Adopt(VorlentCanvas* canvas, const wxString& file, const RecoveryInfo& info);

    // The file holding the canvas's copy; empty when it has none.
    wxString CopyOf(VorlentCanvas* canvas) const;

    // For tests, which drive autosave instead of waiting for it. The round the timer would run
    // if its interval ended now, through the timer's own event; nothing while autosaving is off.
    // Returns whether it ran.
    bool RunTimerRound();
    // Milliseconds between the timer's rounds; 0 while it is stopped.
    int TimerPeriod() const { return timer.IsRunning() ? timer.GetInterval() : 0; }
    // The time a copy records as its writing time; the wall clock when none is set.
    void SetClock(std::function<wxDateTime()> now) { clock = std::move(now); }

private:
    struct Entry {
        wxWeakRef<VorlentCanvas> canvas;
        wxString file;
        bool hasFile = false;
        wxString originalPath;
        bool closed = false;
        bool inFlight = false;
        std::uint64_t ticket = 0;
        // Counts DropCopy calls: a copy that was under way when its file was dropped is stale.
        unsigned epoch = 0;
        unsigned ticketEpoch = 0;
        // What the file holds, to skip rounds in which the model did not change.
        std::unique_ptr<ModelSnapshot> lastCopy;
        ModelHeader lastHeader;
    };

    Entry* Find(VorlentCanvas* canvas) const;
    Entry& EntryFor(VorlentCanvas* canvas);
    void TakeResults();
    void ReportFailure(const wxString& reason);
    void ShowFailureMessage();

    VorlentFrame* frame;
    int interval = 0;
    wxTimer timer;
    wxTimer messageTimer;
    std::unique_ptr<RecoveryWriter> writer;
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextTicket = 0;
    // One message per run of failures: shown at the first, armed again by the next success.
    bool failureShown = false;
    wxString pendingMessage;
    std::function<wxDateTime()> clock;
};

// The lock and session name of this program, shared by all its windows; taken on first need.
RecoveryLock& ProgramRecoveryLock();
// The next free copy name of this program; empty when the lock cannot be taken (reason says why).
wxString NewRecoveryFile(wxString& reason);
