/*
 * Runs HTTP GETs through an exchangeable backend and hands their results over at one fixed point
 * of the frame. Get either starts a transfer or, while HTTP is off, queues the request to fail;
 * Deliver later gathers both sorts and passes each one to Complete, which stores the response and
 * runs the callback. Ids tie a backend's results to the waiting requests. ScriptedHttp is a
 * backend that takes its answers from rules or from explicit calls instead of a network.
 */
#include "engine/services/Http.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/HttpCurlClient.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <map>

namespace engine {

// The outcome is set to Success whatever status is passed; the number is not checked against it.
HttpResponse HttpResponse::Ok(std::string body, long status) {
    return {HttpOutcome::Success, status, std::move(body), {}};
}

// The fields are filled in the order outcome, status, body, error, so the last two parameters swap
// places.
HttpResponse HttpResponse::Failure(long status, std::string statusText, std::string body) {
    return {HttpOutcome::HttpError, status, std::move(body), std::move(statusText)};
}

HttpResponse HttpResponse::NetworkFailure(std::string error) {
    return {HttpOutcome::NetworkError, 0, {}, std::move(error)};
}

// Owns the backend and the requests in flight; delivers completions at FrameHook::Deliveries.
class HttpModule final : public EngineModule {
public:
    explicit HttpModule(Engine& engine) {
        engine.AddHook(FrameHook::Deliveries, [this] { Deliver(); });
    }

    // Creates the curl client on first use, so a run that stays offline or installs its own
    // backend first never builds one.
    HttpBackend& Backend() {
        if (!backend) backend = std::make_unique<HttpCurlClient>();
        return *backend;
    }

    std::shared_ptr<HttpRequest> Get(std::string url, std::function<void(const HttpResponse&)> completed) {
        auto request = std::make_shared<HttpRequest>();
        // A weak reference, because a shared one would make the request keep itself alive.
        // MakeWait locks it to share ownership with the waiter.
        request->self_ = request;
        request->id_ = ++lastId;
        request->url_ = std::move(url);
        request->completed_ = std::move(completed);
        // The switch is looked at only here: a transfer already started is still polled and
        // delivered after HTTP is switched off.
        if (enabled) {
            Backend().Start(request->id_, request->url_, options);
            inFlight.emplace(request->id_, request);
        } else {
            offline.push_back(request);
        }
        return request;
    }

    void Deliver() {
        // Only what was started before this point: requests made by the callbacks below wait
        // for the next delivery point.
        std::vector<std::shared_ptr<HttpRequest>> failed = std::move(offline);
        offline.clear();
        std::vector<std::pair<uint64_t, HttpResponse>> finished;
        if (!inFlight.empty()) Backend().Poll(finished);
        // Sorted by id, which rises with each Get, so callbacks run in start order however the
        // backend reports them.
        std::sort(finished.begin(), finished.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });

        // Offline failures go first, even ahead of older transfers: offline request 5 completes
        // before finished request 3.
        for (auto& request : failed) Complete(*request, HttpResponse::NetworkFailure("offline"));
        for (auto& [id, response] : finished) {
            auto found = inFlight.find(id);
            // An id that is not in flight, such as one reported twice, is skipped, so no request
            // completes a second time.
            if (found == inFlight.end()) continue;
            // Keeps the request alive through its callback even if the caller has dropped it. The
            // map entry goes first, so ActiveCount no longer includes the request when the
            // callback runs.
            std::shared_ptr<HttpRequest> request = std::move(found->second);
            inFlight.erase(found);
            Complete(*request, std::move(response));
        }
    }

    void Complete(HttpRequest& request, HttpResponse response) {
        // A stored Pending would leave IsDone false and a waiting sequence stuck, so it becomes a
        // network error.
        if (response.outcome == HttpOutcome::Pending) response = HttpResponse::NetworkFailure("no response");
        request.response_ = std::move(response);
        // Taken out of the request before the call, so whatever the callback captured is released
        // when this function returns, even if that is the request itself.
        auto completed = std::move(request.completed_);
        request.completed_ = nullptr;
        if (!completed) return;
        // One throwing callback must not keep the remaining requests of this delivery from
        // completing.
        try {
            completed(request.response_);
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Exception("unknown exception in an HTTP completion callback");
        }
    }

    std::unique_ptr<HttpBackend> backend;
    HttpOptions options;
    bool enabled = false;
    uint64_t lastId = 0;
    std::map<uint64_t, std::shared_ptr<HttpRequest>> inFlight;
    std::vector<std::shared_ptr<HttpRequest>> offline;
};

namespace {

HttpModule& Module() { return Engine::Current().Module<HttpModule>(); }

constexpr double kMaxTimeoutSeconds = 24 * 3600;

void CheckTimeout(double seconds, const char* what) {
    // The finite test is needed for NaN, which would pass both comparisons. 86400 is accepted,
    // 86401 is not.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxTimeoutSeconds)
        throw ArgumentError(fmt::format("the HTTP {} time-out must be positive and at most a day, not {} s", what, seconds));
}

} // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, std::function<void(const HttpResponse&)> completed) {
    return Module().Get(std::move(url), std::move(completed));
}

bool Http::IsEnabled() { return Module().enabled; }
void Http::SetEnabled(bool enabled) { Module().enabled = enabled; }

double Http::ConnectTimeout() { return Module().options.connectTimeoutSeconds; }
double Http::TotalTimeout() { return Module().options.totalTimeoutSeconds; }

void Http::SetTimeouts(double connectSeconds, double totalSeconds) {
    // Both values are checked before either is stored, so a refused call changes nothing.
    CheckTimeout(connectSeconds, "connect");
    CheckTimeout(totalSeconds, "total");
    HttpOptions& options = Module().options;
    options.connectTimeoutSeconds = connectSeconds;
    options.totalTimeoutSeconds = totalSeconds;
}

size_t Http::ActiveCount() {
    HttpModule& module = Module();
    return module.inFlight.size() + module.offline.size();
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
    if (!backend) throw ArgumentError("an HTTP backend is required");
    HttpModule& module = Module();
    // Running transfers are known only to the old backend and would never finish under a new one.
    // Queued offline requests do not count, since they never reach a backend.
    if (!module.inFlight.empty()) throw StateError("the HTTP backend cannot change while requests are in flight");
    module.backend = std::move(backend);
}

// --- scripted backend ---

void ScriptedHttp::AnswerAlways(std::string url, HttpResponse response, int delayFrames) {
    if (delayFrames < 0) throw ArgumentError("an answer's delay cannot be negative");
    rules_.push_back({std::move(url), std::move(response), delayFrames});
}

void ScriptedHttp::Answer(size_t index, HttpResponse response) {
    if (index >= sent_.size()) throw ArgumentError(fmt::format("no request {} was sent ({} so far)", index, sent_.size()));
    const uint64_t id = sent_[index].id;
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == id; });
    // A request is also taken as answered while a rule's delay is still running, or once Poll has
    // handed it over.
    if (waiting == waiting_.end() || waiting->answered)
        throw ArgumentError(fmt::format("request {} ({}) is already answered", index, sent_[index].url));
    waiting->answered = true;
    waiting->delayFrames = 0;
    waiting->response = std::move(response);
}

void ScriptedHttp::Start(uint64_t id, const std::string& url, const HttpOptions& options) {
    sent_.push_back({id, url, Time::FrameCount(), options});
    Waiting waiting{id, false, 0, {}};
    // Searched from the newest rule back, so a later AnswerAlways for the same URL overrides an
    // earlier one. Rules apply only at this moment; a request already waiting is not matched
    // again.
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
        if (rule->url != url) continue;
        waiting.answered = true;
        waiting.delayFrames = rule->delayFrames;
        // Copied, not moved, because the rule must serve later requests too.
        waiting.response = rule->response;
        break;
    }
    waiting_.push_back(std::move(waiting));
}

// Each call uses up one step of delay: with a delay of 2, the first poll leaves 1, the second 0,
// and the third reports the answer. Unanswered entries stay untouched.
void ScriptedHttp::Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
    for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
        if (waiting->answered && waiting->delayFrames == 0) {
            finished.emplace_back(waiting->id, std::move(waiting->response));
            waiting = waiting_.erase(waiting);
            continue;
        }
        if (waiting->answered) --waiting->delayFrames;
        ++waiting;
    }
}

} // namespace engine
