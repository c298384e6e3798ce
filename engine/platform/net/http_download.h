#pragma once
// HTTP(S) GET of one file on libcurl, for work threads (it blocks). TLS certificates and host
// names are verified, redirects are not followed, the connection and the whole transfer have
// time limits and the body has a size cap, so a slow, hostile or broken server costs at most
// those limits. The body goes to the file given; on any failure that file is removed, so what
// remains on disk is always a complete body.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ks {

struct HttpDownloadLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;
    int64_t maxBodyBytes = 32LL * 1024 * 1024;
};

struct HttpDownloadResult {
    bool ok = false;
    long status = 0;       // the HTTP status, 0 when no answer came
    int64_t bytes = 0;     // body bytes written
    std::string error;     // why it failed (empty on success)
};

// True when the address may be fetched: https, or plain http to the loopback host only (local
// test servers); otherwise `reason` says why.
bool httpAddressAcceptable(std::string_view address, std::string& reason);
// Fetches the address into `file`. `cancel`, when given and set from another thread, aborts the
// transfer at its next progress check.
HttpDownloadResult httpDownloadToFile(const std::string& address, const std::filesystem::path& file,
                                      const HttpDownloadLimits& limits = {},
                                      const std::atomic<bool>* cancel = nullptr);

}  // namespace ks
