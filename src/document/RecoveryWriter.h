// Writes recovery copies on a thread of its own, so that editing never waits for the XML text to
// be made or for the disk. Work is done in the order it was queued: a copy queued before a
// removal of the same file can never bring the file back after it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "document/ModelDocument.h"
#include "document/Recovery.h"

class ModelSnapshot;

class RecoveryWriter {
public:
    struct Result {
        std::uint64_t ticket = 0;
        bool ok = false;
        wxString reason;
        // Handed back rather than destroyed on the thread: the copies share colours and fonts
        // with the live model, whose reference counts only the GUI thread may change.
        std::unique_ptr<ModelSnapshot> snapshot;
    };

    // resultsReady is called on the writer's thread each time a result is waiting.
    explicit RecoveryWriter(std::function<void()> resultsReady);
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;
    // Finishes what is queued, then stops the thread. Results not taken are destroyed here.
    ~RecoveryWriter();

    // Queues a copy of the snapshot into path. The snapshot belongs to the writer until it comes
    // back with the result; nothing else may touch it meanwhile.
    void Write(std::uint64_t ticket, const wxString& path, std::unique_ptr<ModelSnapshot> snapshot,
               const ModelHeader& header, const RecoveryInfo& info);
    void Remove(const wxString& path);
    // Waits until everything queued so far is done.
    void Flush();
    // The results so far, oldest first; GUI thread.
    std::vector<Result> TakeResults();

private:
    struct Job {
        std::uint64_t ticket = 0;
        bool remove = false;
        wxString path;
        std::unique_ptr<ModelSnapshot> snapshot;
        ModelHeader header;
        RecoveryInfo info;
    };

    void Run();
    void Enqueue(Job job);

    std::function<void()> notify;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::vector<Result> results;
    bool busy = false;
    bool stopping = false;
    std::thread worker;
};
