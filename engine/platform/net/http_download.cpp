/*
 * Downloads one address into a file with a blocking libcurl transfer. httpDownloadToFile checks
 * the address, opens the file and runs the transfer, during which curl calls writeBody for
 * arriving data and progress for cancellation. Both callbacks share one Transfer on the stack,
 * whose flags later tell why curl stopped. After a failed transfer the partial file is removed.
 */
#include "engine/platform/net/http_download.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace ks {

namespace {

struct Transfer {
    FILE* out = nullptr;
    int64_t written = 0;
    int64_t cap = 0;
    bool overCap = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning fewer bytes than offered makes curl stop with a write error. A chunk that would pass
// the cap is dropped whole: with a cap of 100 and 90 written, a chunk of 16 stores nothing.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A server may send no length or lie about it: the cap is on what actually arrives.
    if (transfer.written + static_cast<int64_t>(bytes) > transfer.cap) {
        transfer.overCap = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, transfer.out) != bytes) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.written += static_cast<int64_t>(bytes);
    return bytes;
}

// Any non-zero result makes curl end with CURLE_ABORTED_BY_CALLBACK, reported below as
// "cancelled".
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

// Work threads may arrive together; call_once makes the others wait until curl's global set-up has
// finished.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool httpAddressAcceptable(std::string_view address, std::string& reason) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            reason = "the address holds spaces or control characters";
            return false;
        }
    if (startsWith(address, "https://") && address.size() > 8) return true;
    for (const std::string_view loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:",
                                            "http://localhost/", "http://[::1]:", "http://[::1]/"})
        if (startsWith(address, loopback)) return true;
    reason = "only https addresses (or http on the loopback host) are fetched";
    return false;
}

HttpDownloadResult httpDownloadToFile(const std::string& address, const std::filesystem::path& file,
                                      const HttpDownloadLimits& limits, const std::atomic<bool>* cancel) {
    HttpDownloadResult result;
    if (!httpAddressAcceptable(address, result.error)) return result;
    initialiseCurlOnce();

    Transfer transfer;
    transfer.cap = limits.maxBodyBytes;
    transfer.cancel = cancel;
    // Opening empties an existing file, whereas an address refused above leaves it untouched.
    transfer.out = std::fopen(file.c_str(), "wb");
    if (!transfer.out) {
        result.error = "cannot write " + file.string();
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(transfer.out);
        std::filesystem::remove(file);
        result.error = "cannot start a transfer";
        return result;
    }
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address that httpAddressAcceptable never saw.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot be used for time-outs on a work thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops early when the server announces a body that is too large; writeBody covers missing or
    // wrong lengths.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Turns statuses of 400 and above into failures, so an error page is not kept as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only while this option is off; without it `cancel` would
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    // fclose writes out what is still buffered, so its failure means an incomplete file even when
    // curl reports success.
    const bool closed = std::fclose(transfer.out) == 0;
    result.bytes = transfer.written;

    if (code == CURLE_OK && closed) {
        result.ok = true;
        return result;
    }
    // The flags are looked at before the general codes, because curl reports both a passed cap and
    // a failed fwrite as the same write error.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED)
        result.error = "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    else if (transfer.writeFailed || !closed)
        result.error = "cannot write " + file.string();
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        result.error = "cancelled";
    else if (code == CURLE_OPERATION_TIMEDOUT)
        result.error = "timed out";
    else
        result.error = curlError[0] ? curlError : curl_easy_strerror(code);
    // The error_code form does not throw, so a failed removal cannot hide the reason already
    // stored.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return result;
}

}  // namespace ks
