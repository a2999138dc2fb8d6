/*
 * Runs HTTP GET requests through libcurl without blocking the caller. Start prepares a request and
 * adds it to a shared transfer set; the bytes then move when Poll is called. libcurl's callbacks
 * gather the body and status line in one heap record per request, and Poll turns that record into
 * an HttpResponse once libcurl reports the end. A failure to set up throws StateError, while a
 * failure during the transfer comes back as a response.
 */
#include "engine/services/HttpCurlClient.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <curl/curl.h>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// If the initialisation throws, call_once leaves the flag unset, so the next client tries again.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw StateError("libcurl could not be initialised");
    });
}

long Milliseconds(double seconds) {
    // Rounded up because libcurl reads a timeout of 0 as its default or as no limit: 0.0004 s
    // becomes 1 ms, where truncation would give 0.
    return static_cast<long>(std::ceil(seconds * 1000.0));
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

} // namespace

struct HttpCurlClient::Impl {
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        size_t maxBody = 0;
        bool tooLarge = false;
        std::string body;
        std::string statusLine;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    // Keyed by handle, which is what libcurl's messages name. The records sit on the heap, so the
    // addresses given to libcurl hold while the map changes.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The body never exceeds maxBody, so the subtraction cannot wrap. With a limit of 1000 and
        // 900 bytes held, a chunk of 100 fits and one of 150 is refused.
        if (bytes > transfer.maxBody - transfer.body.size()) {
            transfer.tooLarge = true;
            return 0; // aborts the transfer
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // Keeps the last status line: after a redirect, the final reply's.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        // libcurl passes one header line per call, with its line ending and no terminating zero,
        // hence the view by length and the trimming.
        if (line.starts_with("HTTP/")) transfer.statusLine = Trimmed(line);
        return bytes;
    }

    HttpResponse Finish(Transfer& transfer, CURLcode code) {
        // Tested first, because a body refused by Write ends as a write error, whose text would
        // hide the real reason.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return HttpResponse::NetworkFailure(fmt::format("the reply body is larger than {} bytes", transfer.maxBody));
        if (code != CURLE_OK) {
            // The kind of failure, then libcurl's detail: "Timeout was reached: Operation timed out after..."
            std::string text = curl_easy_strerror(code);
            if (transfer.errorText[0] != '\0') text += fmt::format(": {}", Trimmed(transfer.errorText));
            return HttpResponse::NetworkFailure(std::move(text));
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) {
            std::string text = transfer.statusLine.empty() ? fmt::format("HTTP {}", status) : transfer.statusLine;
            return HttpResponse::Failure(status, std::move(text), std::move(transfer.body));
        }
        return HttpResponse::Ok(std::move(transfer.body), status);
    }

    void Remove(CURL* easy) {
        // The order matters: the handle leaves the set before it is freed, and the record goes
        // last because the handle points at its error buffer and callback data.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        transfers.erase(easy);
    }
};

HttpCurlClient::HttpCurlClient() : impl_(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    impl_->multi = curl_multi_init();
    if (impl_->multi == nullptr) throw StateError("libcurl could not create a transfer set");
}

HttpCurlClient::~HttpCurlClient() {
    while (!impl_->transfers.empty()) impl_->Remove(impl_->transfers.begin()->first);
    curl_multi_cleanup(impl_->multi);
}

void HttpCurlClient::Start(uint64_t id, const std::string& url, const HttpOptions& options) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->id = id;
    transfer->maxBody = options.maxBodyBytes;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) throw StateError("libcurl could not create a transfer");
    transfer->easy = easy;
    Impl::Transfer* t = transfer.get();

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    // The safe form: web schemes only, also where a redirect leads; few redirects; verified TLS.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops a reply whose announced length is too large; Write catches those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // No cookie engine is ever switched on (no CURLOPT_COOKIEFILE / COOKIEJAR).

    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        // The handle is not in the map yet, so the destructor would not free it.
        curl_easy_cleanup(easy);
        throw StateError("libcurl could not start a transfer");
    }
    impl_->transfers.emplace(easy, std::move(transfer));
}

void HttpCurlClient::Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out now, because Remove invalidates the message.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto found = impl_->transfers.find(easy);
        if (found == impl_->transfers.end()) continue;
        Impl::Transfer& transfer = *found->second;
        // Finish reads the status from the handle and moves the body out of the record, so it must
        // run before Remove frees both.
        finished.emplace_back(transfer.id, impl_->Finish(transfer, code));
        impl_->Remove(easy);
    }
}

} // namespace engine
