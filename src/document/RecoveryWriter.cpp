/*
 * Serializes, checks and writes recovery copies on one worker thread, so that the thread asking
 * for them need not wait for the disk. Write and Remove append to a single queue that Run empties
 * in order, so a removal queued after a write of the same path also happens after it. Finished
 * writes, with their snapshots, wait in a list until TakeResults collects them. One mutex guards
 * the queue, the results and the busy and stopping flags.
 */
#include "document/RecoveryWriter.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "document/SafeFile.h"
#include "model/UndoSnapshot.h"

namespace {

// The toolkit builds some of its tables on first use (the colour names, the XML writer's
// converters); that must happen here, on the GUI thread, before two threads can use them.
void PrepareToolkit()
{
    (void)wxColour(1, 2, 3).GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
    (void)wxBLACK->GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
    ModelSnapshot empty;
    std::string out;
    SerializeRecoveryCopy(empty, ModelHeader(), RecoveryInfo(), out);
}

// A copy replaces only a regular file of the user's: anything else found under its name (a link
// to a model, another's file) is moved aside with the damaged copies, never written through.
bool WriteCopy(const wxString& path, const std::string& bytes, wxString& reason)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) == 0 && !IsOwnRegularFile(path))
        SetRecoveryFileAside(path);
    return WriteFileAtomically(path, bytes, reason, WriteTarget::PrivateFile);
}

} // namespace

RecoveryWriter::RecoveryWriter(std::function<void()> resultsReady) : notify(std::move(resultsReady))
{
    PrepareToolkit();
    // Started last, once the members Run uses are constructed and the toolkit's tables are built.
    worker = std::thread([this] { Run(); });
}

// Jobs still queued are carried out before the join returns, and notify may be called meanwhile,
// so whatever it uses must still exist.
RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void RecoveryWriter::Enqueue(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void RecoveryWriter::Write(std::uint64_t ticket, const wxString& path,
                           std::unique_ptr<ModelSnapshot> snapshot, const ModelHeader& header,
                           const RecoveryInfo& info)
{
    Job job;
    job.ticket = ticket;
    job.path = path;
    job.snapshot = std::move(snapshot);
    job.header = header;
    job.info = info;
    Enqueue(std::move(job));
}

void RecoveryWriter::Remove(const wxString& path)
{
    Job job;
    job.remove = true;
    job.path = path;
    Enqueue(std::move(job));
}

void RecoveryWriter::Flush()
{
    std::unique_lock<std::mutex> lock(mutex);
    // An empty queue is not enough: the job in progress has already left it, and only busy shows
    // it.
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

std::vector<RecoveryWriter::Result> RecoveryWriter::TakeResults()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Result> out;
    out.swap(results);
    return out;
}

void RecoveryWriter::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // An empty queue here means stopping is set; with jobs left, the loop goes on despite
            // it.
            if (jobs.empty())
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
            // Set under the same lock as the pop, so Flush cannot slip in between and see no work.
            busy = true;
        }
        Result result;
        if (job.remove) {
            const std::string path(job.path.fn_str());
            (void)unlink(path.c_str());
        } else {
            result.ticket = job.ticket;
            std::string bytes;
            if (!SerializeRecoveryCopy(*job.snapshot, job.header, job.info, bytes))
                result.reason = "the model could not be converted to XML";
            else if (!CheckWrittenModel(bytes, result.reason))
                result.ok = false;
            else
                result.ok = WriteCopy(job.path, bytes, result.reason);
            // Handed back after a failure too.
            result.snapshot = std::move(job.snapshot);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!job.remove)
                results.push_back(std::move(result));
            busy = false;
        }
        idle.notify_all();
        // Called on the worker thread with the mutex released, so the callback can call
        // TakeResults without deadlock.
        if (!job.remove && notify)
            notify();
    }
}
