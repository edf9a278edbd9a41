// libcurl, loaded the first time a request is made rather than with the program: the library and
// the two dozen it brings (TLS, Kerberos, LDAP, SSH...) would otherwise be mapped and relocated
// at every start, batch runs included, for an update check that most runs never make.
#pragma once

#include <string>

#include <curl/curl.h>

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* easy);
    const char* (*easy_strerror)(CURLcode code);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned int count,
                            int timeoutMs, int* ready);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

// The library with curl_global_init done, loaded once for the process; null with the reason
// when it cannot be loaded.
const CurlLibrary* Curl(std::string* why = nullptr);
