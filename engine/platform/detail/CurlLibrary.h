#pragma once
// libcurl, opened when the first transfer starts rather than with the program: linked in, it and
// the two dozen libraries under it (TLS, Kerberos, LDAP, SSH, IDN, ...) would be mapped and
// relocated at every start, and every library loaded after them (the GL driver, LLVM) would
// search them all for its own symbols, in a program that may never make a request.
//
// The entry points keep libcurl's own signatures (its header is still the contract).
#include <curl/curl.h>
#include <string>

namespace engine::detail {

struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

    // The library, opened and globally initialised on the first call (from any thread), then
    // kept for the rest of the process; null when it cannot be opened or lacks an entry point,
    // with the reason in `error` (the same on every later call).
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace engine::detail
