/*
 * Runs each HTTPS request on a thread of its own and posts the outcome to a wxEvtHandler. Start
 * makes a Job with its own multi handle, Run drives the transfer there, and the finished Job stays
 * in the list until Reap or CancelAll destroys it, which joins the thread. The job list has no
 * lock, so Start, Running and CancelAll belong on one thread; a worker touches only its own Job.
 */
#include "app/HttpsFetch.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "app/CurlLibrary.h"

wxDEFINE_EVENT(EVT_HTTPS_FETCH, FetchEvent);

// The worker holds a plain pointer to its Job, so the Job must outlive the thread. The cancel flag
// carries word to the worker, and done carries word back.
struct HttpsFetcher::Job {
    int id = 0;
    FetchRequest request;
    CURLM* multi = nullptr;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread thread;

    ~Job()
    {
        // Not joinable when the thread could not be created; then only the multi handle is left to
        // free.
        if (thread.joinable())
            thread.join();
        // Only now: the GUI thread may have called curl_multi_wakeup on it until the join.
        if (multi)
            Curl()->multi_cleanup(multi);
    }
};

namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl abort. With a limit of 65536, 60000 bytes
// held and 16384 arriving make 76384, so the whole piece is refused; a body of exactly 65536
// passes.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer->body.size() + n > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body.append(data, n);
    return n;
}

std::string TooLarge(size_t maxBytes)
{
    return "the answer is larger than " + std::to_string(maxBytes / 1024) + " KiB";
}

// Everything below runs on the job's own thread; only cancel and the multi handle's wake-up
// are shared with the GUI thread.
FetchResult Run(CURLM* multi, const FetchRequest& request, const std::atomic<bool>& cancel)
{
    // Loaded before the job was started.
    const CurlLibrary* api = Curl();
    FetchResult result;
    CURL* easy = api->easy_init();
    if (!easy) {
        result.error = "libcurl could not create a request";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = request.limits.maxBytes;
    char errorText[CURL_ERROR_SIZE] = "";
    // libcurl keeps a pointer to this list and does not copy it, so it is freed only after the
    // easy handle is gone. The transfer and errorText locals must outlive that handle for the same
    // reason.
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers)
        headers = api->slist_append(headers, h.c_str());

    api->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    api->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    api->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // https only, redirects included: a redirect to http (or anything else) fails the request.
    api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    api->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(easy, CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    api->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs);
    api->easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs);
    // Refuses early when the server announces a larger size; Collect counts the bytes that really
    // arrive, for answers that announce none.
    api->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.limits.maxBytes));
    api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    api->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    api->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // Signals belong to the GUI thread; name resolution then cannot be interrupted by them.
    api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(easy, CURLOPT_USERAGENT, "Vorlent/" VORLENT_VERSION);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        api->easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());

    api->multi_add_handle(multi, easy);
    // Starts at 1 so that the loop performs at least once.
    int running = 1;
    bool cancelled = false;
    while (running) {
        if (cancel) {
            cancelled = true;
            break;
        }
        if (api->multi_perform(multi, &running) != CURLM_OK)
            break;
        // Sleeps until there is traffic, a wake-up or a second has passed. A wake-up sent just
        // before the poll still ends it at once, so a cancellation is not slept through.
        if (running)
            api->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // The flag is read again because it may have been set while the last step was finishing.
    if (cancelled || cancel) {
        result.state = FetchState::Cancelled;
    } else {
        // Stays in force when no completion message turns up, as after a failed multi_perform, so
        // that the result is an error and not an empty success.
        CURLcode code = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* msg = api->multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                code = msg->data.result;
        // Completed means only that an answer arrived: a 404 ends here too, with its httpStatus
        // for the receiver to judge.
        if (code == CURLE_OK) {
            result.state = FetchState::Completed;
            api->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.httpStatus);
            result.body = std::move(transfer.body);
        } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = TooLarge(request.limits.maxBytes);
        } else {
            result.error = errorText[0] ? errorText : api->easy_strerror(code);
        }
    }
    api->multi_remove_handle(multi, easy);
    api->easy_cleanup(easy);
    api->slist_free_all(headers);
    return result;
}

} // namespace

HttpsFetcher::HttpsFetcher(wxEvtHandler* handler) : sink(handler)
{
}

HttpsFetcher::~HttpsFetcher()
{
    CancelAll();
}

bool HttpsFetcher::Start(int id, const FetchRequest& request, std::string* why)
{
    Reap();
    std::string unavailable;
    // Loading happens here, before any thread exists, so Run and the Job destructor can use Curl()
    // without testing for null.
    const CurlLibrary* api = Curl(&unavailable);
    if (!api) {
        if (why)
            *why = unavailable;
        return false;
    }
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = request;
    job->multi = api->multi_init();
    if (!job->multi) {
        if (why)
            *why = "libcurl could not create a request";
        return false;
    }
    Job* raw = job.get();
    wxEvtHandler* target = sink;
    try {
        job->thread = std::thread([raw, target] {
            FetchResult result = Run(raw->multi, raw->request, raw->cancel);
            // A cancelled request is being torn down with its owner: nobody waits for it.
            if (result.state != FetchState::Cancelled)
                wxQueueEvent(target, new FetchEvent(raw->id, std::move(result)));
            // Set last, after the event is queued: a job marked done has nothing left to post, and
            // joining its thread is brief.
            raw->done = true;
        });
    } catch (const std::system_error& e) {
        if (why)
            *why = e.what();
        return false;
    }
    jobs.push_back(std::move(job));
    return true;
}

void HttpsFetcher::CancelAll()
{
    // All jobs are told to stop before the first is joined, so they wind down together and not one
    // after another. The flag goes before the wake-up, or the worker could wake, see nothing and
    // sleep again.
    for (auto& job : jobs) {
        job->cancel = true;
        Curl()->multi_wakeup(job->multi);
    }
    jobs.clear(); // each job joins its thread
}

size_t HttpsFetcher::Running()
{
    // A request whose event has just been delivered may still be counted for a moment, since done
    // is set after queueing.
    Reap();
    return jobs.size();
}

void HttpsFetcher::Reap()
{
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [](const std::unique_ptr<Job>& job) { return job->done.load(); }),
               jobs.end());
}
