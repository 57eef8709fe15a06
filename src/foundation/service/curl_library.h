#pragma once

// libcurl, with the TLS, name-lookup, proxy and authentication libraries it brings (some thirty
// of them), is opened by the first request rather than linked into the program: the login
// window does not wait for what only the login's request needs. Only the transport uses it.

#include <QString>

#include <curl/curl.h>

namespace tn {

// The functions of libcurl the transport calls, under their names without "curl_".
struct CurlLibrary
{
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    curl_mime* (*mime_init)(CURL*) = nullptr;
    curl_mimepart* (*mime_addpart)(curl_mime*) = nullptr;
    CURLcode (*mime_name)(curl_mimepart*, const char*) = nullptr;
    CURLcode (*mime_filename)(curl_mimepart*, const char*) = nullptr;
    CURLcode (*mime_type)(curl_mimepart*, const char*) = nullptr;
    CURLcode (*mime_data)(curl_mimepart*, const char*, size_t) = nullptr;
    void (*mime_free)(curl_mime*) = nullptr;
    // A transfer is driven by a multi handle of its own, so that a cancel wakes it at once.
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
};

// The library, opened and set up (curl_global_init) by the first call, from any thread, and kept
// for the run. Null when it cannot be opened or lacks one of the functions; the reason is then
// in failure (when given) and said once in the log.
const CurlLibrary* curlLibrary(QString* failure = nullptr);

// Tests make the library read as one that could not be opened (the opened one stays loaded).
void setCurlLibraryMissingForTest(bool missing);

} // namespace tn
