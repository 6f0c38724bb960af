/*
 * Loads libcurl at run time and hands out a table of typed function pointers to it. The first Get
 * runs Open, which resolves each symbol and then starts libcurl. The outcome, good or bad, stays
 * in a function-local static, so a failed load is not tried again in this process.
 */
#include "engine/platform/detail/CurlLibrary.h"

#include <dlfcn.h>

namespace engine::detail {
namespace {

// The name the runtime package installs (libcurl's ABI has been 4 since 2006).
constexpr const char* kLibraryName = "libcurl.so.4";

struct Opened {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// The message is written only while `error` is empty, so after several misses it names the first
// one.
template <typename F> bool Find(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into && error.empty()) error = std::string(kLibraryName) + " has no " + name;
    return into != nullptr;
}

Opened Open() {
    Opened o;
    // Never closed: transfers, their resolver threads and libcurl's global state outlive any one world.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror also clears it, hence the single call, whose result may be null.
        const char* why = dlerror();
        o.error = std::string(kLibraryName) + " cannot be opened (" + (why ? why : "unknown reason") + ")";
        return o;
    }
    CurlLibrary& c = o.library;
    decltype(&::curl_global_init) globalInit = nullptr;
    bool all = Find(handle, "curl_global_init", globalInit, o.error);
    // The lookup stands left of `&& all`, so it still runs after an earlier miss.
    all = Find(handle, "curl_easy_init", c.easyInit, o.error) && all;
    all = Find(handle, "curl_easy_setopt", c.easySetopt, o.error) && all;
    all = Find(handle, "curl_easy_getinfo", c.easyGetinfo, o.error) && all;
    all = Find(handle, "curl_easy_strerror", c.easyStrerror, o.error) && all;
    all = Find(handle, "curl_easy_cleanup", c.easyCleanup, o.error) && all;
    all = Find(handle, "curl_multi_init", c.multiInit, o.error) && all;
    all = Find(handle, "curl_multi_add_handle", c.multiAddHandle, o.error) && all;
    all = Find(handle, "curl_multi_remove_handle", c.multiRemoveHandle, o.error) && all;
    all = Find(handle, "curl_multi_perform", c.multiPerform, o.error) && all;
    all = Find(handle, "curl_multi_info_read", c.multiInfoRead, o.error) && all;
    all = Find(handle, "curl_multi_cleanup", c.multiCleanup, o.error) && all;
    all = Find(handle, "curl_slist_append", c.slistAppend, o.error) && all;
    all = Find(handle, "curl_slist_free_all", c.slistFreeAll, o.error) && all;
    if (!all) return o;
    // Runs before `ok` is set, so Get gives out no table whose global initialisation failed.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        o.error = std::string(kLibraryName) + " does not start";
        return o;
    }
    o.ok = true;
    return o;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    // Concurrent first callers wait here for one Open, as C++ initialises a local static once. On
    // success `error` is left untouched.
    static const Opened opened = Open();
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.library;
}

}  // namespace engine::detail
