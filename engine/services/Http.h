#pragma once

#include "engine/core/Sequence.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpOutcome {
    Pending,
    Success,      // a status below 400 and the body
    HttpError,    // a status of 400 or more; `error` is the status line ("HTTP/1.1 404 Not Found")
    NetworkError, // no usable reply: refused, closed, timed out, too large, offline...
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    long status = 0; // 0 without a reply
    std::string body;
    std::string error; // empty on success

    bool Succeeded() const { return outcome == HttpOutcome::Success; }

    static HttpResponse Ok(std::string body, long status = 200);
    static HttpResponse Failure(long status, std::string statusText, std::string body = {});
    static HttpResponse NetworkFailure(std::string error);
};

// How one transfer may go: the safe form is fixed (http and https only, also for redirects;
// certificates verified; no cookies), the limits are these.
struct HttpOptions {
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    size_t maxBodyBytes = size_t{1} << 20;
    int maxRedirects = 3;
};

// One GET in flight, then its response. Completes at a delivery point (the start of step 5),
// never inside the call that started it, and exactly once. A timed sequence can wait for it:
//
//     auto request = Http::Get(url);
//     co_await *request;
//     if (request->Response().Succeeded()) ...
class HttpRequest {
public:
    const std::string& Url() const { return url_; }
    bool IsDone() const { return response_.outcome != HttpOutcome::Pending; }
    const HttpResponse& Response() const { return response_; }

    class DoneWait final : public Wait {
    public:
        explicit DoneWait(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
        bool KeepWaiting() override { return !request_->IsDone(); }
        const HttpResponse& Result() const { return request_->Response(); }

    private:
        std::shared_ptr<HttpRequest> request_;
    };
    DoneWait MakeWait() { return DoneWait(self_.lock()); }

private:
    friend class HttpModule;
    uint64_t id_ = 0;
    std::string url_;
    HttpResponse response_;
    std::function<void(const HttpResponse&)> completed_;
    std::weak_ptr<HttpRequest> self_;
};

// Carries transfers for the HTTP module: the libcurl client (HttpCurlClient) or a test's
// ScriptedHttp. Nothing may block: Poll reports what finished since the last poll.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual void Start(uint64_t id, const std::string& url, const HttpOptions& options) = 0;
    virtual void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;
};

// HTTP GETs of the live engine: a URL without parameters or headers. Off by default, so runs
// reach no network unless the host switches it on; while off, a request fails at the next
// delivery point with the network error "offline".
class Http {
public:
    // `completed`, when given, runs once with the response at the delivery point. An exception
    // escaping it is logged.
    static std::shared_ptr<HttpRequest> Get(std::string url, std::function<void(const HttpResponse&)> completed = {});

    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Wall-clock seconds; positive and at most a day (ArgumentError). Apply to later requests.
    static double ConnectTimeout();
    static double TotalTimeout();
    static void SetTimeouts(double connectSeconds, double totalSeconds);

    // Requests started and not yet delivered.
    static size_t ActiveCount();

    // The libcurl client unless a test installs its own (before any request is in flight:
    // StateError otherwise).
    static void SetBackend(std::unique_ptr<HttpBackend> backend);
};

// A backend for tests: records each request and answers as the test says, never touching the
// network. A request nobody answers never completes.
class ScriptedHttp final : public HttpBackend {
public:
    struct Sent {
        uint64_t id = 0;
        std::string url;
        int64_t frame = 0;
        HttpOptions options;
    };

    // Every later GET of `url` gets `response`, delivered `delayFrames` delivery points after the next one.
    void AnswerAlways(std::string url, HttpResponse response, int delayFrames = 0);
    // Answers the index-th request sent; it completes at the next delivery point. ArgumentError
    // for an index never sent or a request already answered.
    void Answer(size_t index, HttpResponse response);
    const std::vector<Sent>& Requests() const { return sent_; }

    void Start(uint64_t id, const std::string& url, const HttpOptions& options) override;
    void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

private:
    struct Rule {
        std::string url;
        HttpResponse response;
        int delayFrames = 0;
    };
    struct Waiting {
        uint64_t id = 0;
        bool answered = false;
        int delayFrames = 0;
        HttpResponse response;
    };
    std::vector<Rule> rules_;
    std::vector<Sent> sent_;
    std::vector<Waiting> waiting_;
};

} // namespace engine
