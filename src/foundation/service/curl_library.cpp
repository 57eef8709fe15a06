#include "foundation/service/curl_library.h"

#include "foundation/log.h"
#include "foundation/service/wiping_memory.h"

#include <QLibrary>

#include <atomic>

namespace tn {

namespace {

struct Opened
{
    CurlLibrary functions;
    bool complete = false;
    QString failure;
};

template <typename Function>
bool resolveInto(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

Opened open()
{
    Opened opened;
    // The library of the distribution's libcurl4 package, found as the linker would find it.
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) {
        opened.failure = QStringLiteral("libcurl cannot be opened: ") + library.errorString();
        return opened;
    }
    CurlLibrary& f = opened.functions;
    CURLcode (*globalInit)(long, curl_malloc_callback, curl_free_callback, curl_realloc_callback, curl_strdup_callback,
                           curl_calloc_callback) = nullptr;
    const bool all = resolveInto(library, globalInit, "curl_global_init_mem")
        && resolveInto(library, f.easy_init, "curl_easy_init") && resolveInto(library, f.easy_setopt, "curl_easy_setopt")
        && resolveInto(library, f.easy_getinfo, "curl_easy_getinfo")
        && resolveInto(library, f.easy_cleanup, "curl_easy_cleanup")
        && resolveInto(library, f.easy_strerror, "curl_easy_strerror")
        && resolveInto(library, f.slist_append, "curl_slist_append")
        && resolveInto(library, f.slist_free_all, "curl_slist_free_all")
        && resolveInto(library, f.mime_init, "curl_mime_init") && resolveInto(library, f.mime_addpart, "curl_mime_addpart")
        && resolveInto(library, f.mime_name, "curl_mime_name") && resolveInto(library, f.mime_filename, "curl_mime_filename")
        && resolveInto(library, f.mime_type, "curl_mime_type") && resolveInto(library, f.mime_data, "curl_mime_data")
        && resolveInto(library, f.mime_free, "curl_mime_free") && resolveInto(library, f.multi_init, "curl_multi_init")
        && resolveInto(library, f.multi_add_handle, "curl_multi_add_handle")
        && resolveInto(library, f.multi_remove_handle, "curl_multi_remove_handle")
        && resolveInto(library, f.multi_perform, "curl_multi_perform")
        && resolveInto(library, f.multi_poll, "curl_multi_poll") && resolveInto(library, f.multi_wakeup, "curl_multi_wakeup")
        && resolveInto(library, f.multi_info_read, "curl_multi_info_read")
        && resolveInto(library, f.multi_cleanup, "curl_multi_cleanup");
    if (!all) {
        opened.failure = QStringLiteral("libcurl lacks a function: ") + library.errorString();
        return opened;
    }
    // The requests libcurl builds hold the password, and so do the TLS records OpenSSL (which
    // came in with libcurl) makes of them: both libraries free their memory zeroed. OpenSSL takes
    // its functions only before its first allocation, which curl_global_init makes. Where it
    // had allocated already (a test's own TLS server), its buffers stay as they were.
    wipeOpenSslFrees();
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT, wipingMalloc, wipingFree, wipingRealloc, wipingStrdup,
                                         wipingCalloc);
        code != CURLE_OK) {
        opened.failure = QStringLiteral("curl_global_init failed: ") + QString::fromUtf8(f.easy_strerror(code));
        return opened;
    }
    // Loaded libraries stay for the run: the QLibrary going out of scope does not unload it.
    opened.complete = true;
    return opened;
}

std::atomic<bool>& missingForTest()
{
    static std::atomic<bool> missing {false};
    return missing;
}

} // namespace

void setCurlLibraryMissingForTest(bool missing)
{
    missingForTest() = missing;
}

const CurlLibrary* curlLibrary(QString* failure)
{
    if (missingForTest()) {
        if (failure)
            *failure = QStringLiteral("libcurl cannot be opened: (missing for the test)");
        return nullptr;
    }
    // Made once, by whichever thread asks first; the others wait for it.
    static const Opened opened = [] {
        Opened result = open();
        if (!result.complete)
            MsgLog(QStringLiteral("HTTP 라이브러리를 열 수 없습니다: ") + result.failure);
        return result;
    }();
    if (!opened.complete) {
        if (failure)
            *failure = opened.failure;
        return nullptr;
    }
    return &opened.functions;
}

} // namespace tn
