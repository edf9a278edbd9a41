/*
 * Loads libcurl with dlopen and fills a table of function pointers that HttpsFetcher calls
 * through. Load opens the library, binds the entries and runs the global initialisation; Curl does
 * this once and gives out the table only if all three steps succeeded.
 */
#include "app/CurlLibrary.h"

#include <mutex>

#include <dlfcn.h>

namespace {

struct Loaded {
    CurlLibrary api{};
    bool ok = false;
    std::string why;
};

// F is deduced from the slot, so each symbol is cast to the signature its member declares; those
// signatures must match libcurl's own.
template <typename F> bool Bind(void* handle, const char* name, F& slot)
{
    slot = reinterpret_cast<F>(dlsym(handle, name));
    return slot != nullptr;
}

Loaded Load()
{
    Loaded loaded;
    // The soname Debian's libcurl4 packages install, whichever TLS library they are built on.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        loaded.why = std::string("libcurl cannot be loaded: ") + (error ? error : "not found");
        return loaded;
    }
    CurlLibrary& c = loaded.api;
    // The chain stops at the first missing symbol and leaves the later slots null, which is why a
    // partly filled table is not handed out.
    const bool all = Bind(handle, "curl_global_init", c.global_init) &&
                     Bind(handle, "curl_easy_init", c.easy_init) &&
                     Bind(handle, "curl_easy_setopt", c.easy_setopt) &&
                     Bind(handle, "curl_easy_getinfo", c.easy_getinfo) &&
                     Bind(handle, "curl_easy_cleanup", c.easy_cleanup) &&
                     Bind(handle, "curl_easy_strerror", c.easy_strerror) &&
                     Bind(handle, "curl_multi_init", c.multi_init) &&
                     Bind(handle, "curl_multi_add_handle", c.multi_add_handle) &&
                     Bind(handle, "curl_multi_remove_handle", c.multi_remove_handle) &&
                     Bind(handle, "curl_multi_perform", c.multi_perform) &&
                     Bind(handle, "curl_multi_poll", c.multi_poll) &&
                     Bind(handle, "curl_multi_info_read", c.multi_info_read) &&
                     Bind(handle, "curl_multi_wakeup", c.multi_wakeup) &&
                     Bind(handle, "curl_multi_cleanup", c.multi_cleanup) &&
                     Bind(handle, "curl_slist_append", c.slist_append) &&
                     Bind(handle, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
        // A libcurl older than the functions we call (curl_multi_wakeup came with 7.68).
        loaded.why = "the installed libcurl is too old";
        return loaded;
    }
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.why = "libcurl could not be initialised";
        return loaded;
    }
    // Stays loaded for the life of the process, as a linked library would.
    loaded.ok = true;
    return loaded;
}

} // namespace

const CurlLibrary* Curl(std::string* why)
{
    static std::once_flag once;
    static Loaded* loaded = nullptr;
    // A failure is kept as well: later calls return null with the same reason and do not try
    // again. The object is never deleted, so the returned pointer stays valid even while static
    // objects are being destroyed.
    std::call_once(once, [] { loaded = new Loaded(Load()); });
    if (!loaded->ok) {
        if (why)
            *why = loaded->why;
        return nullptr;
    }
    return &loaded->api;
}
