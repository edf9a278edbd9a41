// Autosave and recovery after a crash: the timer that copies modified models, the start-up offer
// of copies left by a program that died, and opening them in tabs.
#include <algorithm>
#include <cstdio>

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "canvas/VorlentCanvas.h"
#include "dialogs/RecoveryDlg.h"
#include "document/RecoveryWriter.h"
#include "frame/Autosaver.h"
#include "frame/VorlentFrame.h"
#include "model/UndoSnapshot.h"

namespace {

// A day: beyond that a copy would be no protection, and the timer takes milliseconds in an int.
constexpr int kMaxIntervalSeconds = 24 * 60 * 60;

bool SameHeader(const ModelHeader& a, const ModelHeader& b)
{
    return a.zoom == b.zoom && a.scrollV == b.scrollV && a.scrollH == b.scrollH &&
           a.solidColour == b.solidColour && a.defaultClusterShape == b.defaultClusterShape &&
           a.lastNumber == b.lastNumber;
}

} // namespace

RecoveryLock& ProgramRecoveryLock()
{
    // Released (and its file removed) when the program ends normally; a program that dies
    // leaves the file, which the system has unlocked.
    static RecoveryLock lock;
    return lock;
}

wxString NewRecoveryFile(wxString& reason)
{
    static unsigned counter = 0;
    RecoveryLock& lock = ProgramRecoveryLock();
    if (!lock.Held() && !lock.Acquire(RecoveryDir(), reason))
        return wxString();
    return RecoveryFilePath(lock.Dir(), lock.Session(), ++counter);
}

namespace {
enum { kCopyTimer = 1, kMessageTimer };
}

Autosaver::Autosaver(VorlentFrame* owner)
    : frame(owner), timer(this, kCopyTimer), messageTimer(this, kMessageTimer)
{
    // The writer's thread only queues a call here; the results are taken on the GUI thread.
    writer = std::make_unique<RecoveryWriter>([this] { CallAfter(&Autosaver::TakeResults); });
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { CopyModifiedModels(); }, kCopyTimer);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ShowFailureMessage(); }, kMessageTimer);
}

Autosaver::~Autosaver()
{
    timer.Stop();
    messageTimer.Stop();
    // Finishes the copies and removals under way; the snapshots come back and go with entries.
    writer.reset();
}

void Autosaver::SetInterval(int seconds)
{
    interval = std::min(seconds, kMaxIntervalSeconds);
    if (interval > 0)
        timer.Start(interval * 1000);
    else
        timer.Stop();
}

Autosaver::Entry* Autosaver::Find(VorlentCanvas* canvas) const
{
    for (const auto& e : entries)
        if (e->canvas.get() == canvas)
            return e.get();
    return nullptr;
}

Autosaver::Entry& Autosaver::EntryFor(VorlentCanvas* canvas)
{
    if (Entry* e = Find(canvas))
        return *e;
    entries.push_back(std::make_unique<Entry>());
    entries.back()->canvas = canvas;
    return *entries.back();
}

void Autosaver::CopyModifiedModels()
{
    // Entries of canvases that are gone keep their file (a tab closed on purpose removed it
    // already); they only wait for a copy still under way.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return !e->canvas && !e->inFlight; }),
                  entries.end());
    if (!frame->notebook)
        return;
    for (size_t i = 0; i < frame->notebook->GetPageCount(); ++i) {
        auto* canvas = dynamic_cast<VorlentCanvas*>(frame->notebook->GetPage(i));
        if (!canvas || !canvas->model->modified)
            continue;
        Entry& e = EntryFor(canvas);
        if (e.closed || e.inFlight)
            continue;
        const ModelHeader header = CurrentModelHeader(canvas);
        if (e.hasFile && e.lastCopy && SameHeader(header, e.lastHeader) &&
            e.lastCopy->Compare(*canvas->model) == ModelMatch::Identical)
            continue;
        if (e.file.empty()) {
            wxString reason;
            e.file = NewRecoveryFile(reason);
            if (e.file.empty()) {
                ReportFailure(reason);
                continue;
            }
        }
        RecoveryInfo info;
        info.modelPath = canvas->modelPath.empty() ? e.originalPath : canvas->modelPath;
        info.modelName = VorlentFrame::ModelName(canvas);
        info.written = clock ? clock() : wxDateTime::Now();
        e.inFlight = true;
        e.ticket = ++nextTicket;
        e.ticketEpoch = e.epoch;
        e.lastHeader = header;
        writer->Write(e.ticket, e.file, ModelSnapshot::Take(*canvas->model), header, info);
    }
}

bool Autosaver::RunTimerRound()
{
    if (!timer.IsRunning())
        return false;
    wxTimerEvent tick(timer);
    ProcessEvent(tick);
    return true;
}

void Autosaver::Flush()
{
    writer->Flush();
    TakeResults();
}

void Autosaver::TakeResults()
{
    for (RecoveryWriter::Result& r : writer->TakeResults()) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return e->inFlight && e->ticket == r.ticket; });
        if (it == entries.end())
            continue;
        Entry& e = **it;
        e.inFlight = false;
        if (e.ticketEpoch != e.epoch)
            continue;
        if (!r.ok) {
            e.lastCopy.reset();
            ReportFailure(r.reason);
            continue;
        }
        e.hasFile = true;
        e.lastCopy = std::move(r.snapshot);
        failureShown = false;
    }
}

void Autosaver::DropCopy(VorlentCanvas* canvas, bool closing)
{
    Entry* e = Find(canvas);
    if (!e)
        return;
    ++e->epoch;
    e->closed = e->closed || closing;
    e->lastCopy.reset();
    // Queued behind any copy under way, so that copy cannot bring the file back.
    if (!e->file.empty() && (e->hasFile || e->inFlight))
        writer->Remove(e->file);
    e->hasFile = false;
}

void Autosaver::Adopt(VorlentCanvas* canvas, const wxString& file, const RecoveryInfo& info)
{
    Entry& e = EntryFor(canvas);
    e.file = file;
    e.hasFile = true;
    e.originalPath = info.modelPath;
}

wxString Autosaver::CopyOf(VorlentCanvas* canvas) const
{
    const Entry* e = Find(canvas);
    return e && e->hasFile ? e->file : wxString();
}

void Autosaver::ReportFailure(const wxString& reason)
{
    if (failureShown)
        return;
    failureShown = true;
    pendingMessage = reason;
    ShowFailureMessage();
}

void Autosaver::ShowFailureMessage()
{
    // Not in the middle of a drag: the message box would take the mouse from the canvas.
    const wxMouseState mouse = wxGetMouseState();
    VorlentCanvas* active = frame->ActiveCanvas();
    if (mouse.LeftIsDown() || mouse.RightIsDown() || mouse.MiddleIsDown() ||
        (active && (active->dragging || active->HasCapture()))) {
        messageTimer.StartOnce(500);
        return;
    }
    wxMessageDialog dlg(
        frame, wxString::Format("Autosave cannot write recovery copies in %s", RecoveryDir()),
        "Error", wxOK | wxICON_WARNING);
    dlg.SetExtendedMessage(
        wxString::Format("%s.\n\nYour models are not affected: go on working and save them as "
                         "usual. Autosave keeps trying and says nothing more until it works "
                         "again.",
                         pendingMessage));
    dlg.ShowModal();
}

void VorlentFrame::StartAutosave()
{
    autosaver = std::make_unique<Autosaver>(this);
    autosaver->SetInterval(autosaveInterval);
}

void VorlentFrame::StopAutosave()
{
    autosaver.reset();
}

void VorlentFrame::DropRecoveryCopy(VorlentCanvas* canvas, bool closing)
{
    if (autosaver && canvas)
        autosaver->DropCopy(canvas, closing);
}

namespace {

// The copies that cannot be read, named, with where they were put.
void ReportDamaged(wxWindow* parent, const std::vector<wxString>& lines)
{
    wxString detail;
    for (const wxString& line : lines)
        detail += line + "\n";
    detail += wxString::Format("\nThey were moved to %s/damaged and will not be offered again.",
                               RecoveryDir());
    wxMessageDialog dlg(parent, "Some recovery copies cannot be read", "Error",
                        wxOK | wxICON_ERROR);
    dlg.SetExtendedMessage(detail);
    dlg.ShowModal();
}

} // namespace

VorlentCanvas* VorlentFrame::OpenRecoveredModel(const RecoveryInfo& info)
{
    if (!notebook)
        return nullptr;
    // The copy takes this program's name first: another program starting at the same moment
    // then cannot open it too, and it stays safe until this one has a copy of its own.
    wxString reason;
    wxString path = NewRecoveryFile(reason);
    if (path.empty() || wxRename(info.file, path) != 0) {
        if (!wxFileName::FileExists(info.file))
            return nullptr;
        // A folder that cannot be written: open the copy where it is, and offer it again.
        path = info.file;
    }
    // Read as the offer read it: a link or another's file put under the copy's name since then
    // is set aside, never followed.
    if (!IsOwnRegularFile(path)) {
        SetRecoveryFileAside(path);
        return nullptr;
    }
    VorlentCanvas* canvas = NewCanvas();
    if (!canvas)
        return nullptr;
    if (!canvas->LoadModel(path, true)) {
        canvas->Destroy();
        SetRecoveryFileAside(path);
        return nullptr;
    }
    canvas->modelPath.clear();
    canvas->fileIdentity = FileIdentity();
    canvas->model->modified = true;
    const wxBitmap bitmap =
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
    AddModelPage(canvas, RecoveryDlg::ModelLabel(info), bitmap);
    notebook->SetSelection(notebook->GetPageIndex(canvas));
    if (autosaver && path != info.file)
        autosaver->Adopt(canvas, path, info);
    return canvas;
}

void VorlentFrame::OfferRecovery()
{
    const RecoveryLock& lock = ProgramRecoveryLock();
    const std::vector<wxString> files = OrphanedRecoveryFiles(RecoveryDir(), lock.Session());
    if (files.empty())
        return;
    std::vector<RecoveryInfo> offers;
    std::vector<wxString> damaged;
    for (const wxString& file : files) {
        RecoveryInfo info;
        wxString reason;
        if (ReadRecoveryInfo(file, info, reason)) {
            offers.push_back(info);
            continue;
        }
        SetRecoveryFileAside(file);
        damaged.push_back(wxString::Format("%s: %s", wxFileName(file).GetFullName(), reason));
    }
    if (!damaged.empty())
        ReportDamaged(this, damaged);
    if (offers.empty())
        return;
    // Oldest first: the tab opened last, the selected one, is the latest work.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a.written.IsValid() && b.written.IsValid() && a.written < b.written;
    });

    RecoveryDlg dlg(this, offers);
    const int answer = dlg.ShowModal();
    const std::vector<size_t> chosen = dlg.Chosen();
    if (answer == wxID_OPEN) {
        for (size_t i : chosen)
            OpenRecoveredModel(offers[i]);
    } else if (answer == wxID_DELETE && !chosen.empty()) {
        if (wxMessageBox(wxString::Format("Discard %zu recovery %s? The changes they hold will "
                                          "be lost.",
                                          chosen.size(), chosen.size() == 1 ? "copy" : "copies"),
                         "Recover unsaved models", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING,
                         this) == wxYES) {
            for (size_t i : chosen)
                wxRemoveFile(offers[i].file);
        }
    }
}
