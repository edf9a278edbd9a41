// Fetching a small document over HTTPS on a worker thread. The toolkit as Debian builds it has
// no web requests, so libcurl does the work; the outcome comes back to the GUI thread as an
// event carrying the request's identifier, and nothing waits for the network there.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/event.h>

struct FetchLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBytes = 64 * 1024;
    long maxRedirects = 5;
};

struct FetchRequest {
    std::string url;
    std::vector<std::string> headers;
    FetchLimits limits;
    // An extra authority to trust instead of the system's (tests run their own); empty for the
    // system's store. Verification is never switched off.
    std::string caFile;
};

enum class FetchState { Completed, Failed, Cancelled };

struct FetchResult {
    FetchState state = FetchState::Failed;
    long httpStatus = 0;
    std::string body;
    std::string error;
};

class FetchEvent;
wxDECLARE_EVENT(EVT_HTTPS_FETCH, FetchEvent);

// The event's id is the identifier the request was started with.
class FetchEvent : public wxEvent {
public:
    FetchEvent(int id, FetchResult r) : wxEvent(id, EVT_HTTPS_FETCH), result(std::move(r)) {}
    wxEvent* Clone() const override { return new FetchEvent(*this); }

    FetchResult result;
};

// Runs the requests and owns their threads. Destroying it (or CancelAll) stops every request
// at once and waits for its thread, so nothing is left to post to a handler that is gone.
class HttpsFetcher {
public:
    explicit HttpsFetcher(wxEvtHandler* sink);
    ~HttpsFetcher();
    HttpsFetcher(const HttpsFetcher&) = delete;
    HttpsFetcher& operator=(const HttpsFetcher&) = delete;

    // Starts the request; its FetchEvent comes later, unless it is cancelled. False (with why)
    // when it cannot be started.
    bool Start(int id, const FetchRequest& request, std::string* why = nullptr);
    void CancelAll();
    // Requests still running.
    size_t Running();

private:
    struct Job;
    void Reap();

    wxEvtHandler* sink;
    std::vector<std::unique_ptr<Job>> jobs;
};
