/*
 * Tests the HTTP service in two ways: with the real client talking over sockets to a small server
 * thread in this process, and with a scripted backend that decides answers and frames by itself.
 * In both, Get only starts a request, and its callback or awaiting sequence runs during a later
 * engine step. The real-client tests must therefore keep stepping while real time passes, whereas
 * the scripted test can name the exact frame of each reply. The service is off until SetEnabled is
 * called, and the offline tests rely on that.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/services/Http.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace test_io {

class RequestWaiter : public Component {
public:
    HttpResponse got;
    // Stays -1 until the sequence resumes, so a wait that never ends cannot be mistaken for one
    // that ended at frame 0.
    int64_t resumedFrame = -1;
    // The shared pointer is taken by value so that the coroutine keeps its own hold on the request
    // while it is suspended.
    Sequence Await(std::shared_ptr<HttpRequest> request) {
        got = co_await *request;
        resumedFrame = Time::FrameCount();
    }
};

} // namespace test_io

ENGINE_TYPE(test_io::RequestWaiter, "Test.Io.RequestWaiter", engine::Component);

namespace {

constexpr double kFrame = 1.0 / 64.0;

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, one thread, one connection at
// a time. Paths: /json (200 JSON), /missing (404), /close (closes without a reply), /hang
// (reads, never replies), /big (2 MiB), /hop/N (redirects N times, then 200), /ftp (redirects
// to an ftp URL).
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, and getsockname below reads back which one it
        // was. Test processes running side by side therefore do not compete for a fixed port.
        address.sin_port = 0;
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0)
            throw std::runtime_error("loopback server could not listen");
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket already listens and port_ is set. Serve reads both, and a
        // client that connects before the thread runs simply waits in the backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The thread must be joined before the sockets are closed: until then it may still be
        // polling listener_ or adding to held_, which has no lock.
        stop_ = true;
        thread_.join();
        for (int held : held_) close(held);
        close(listener_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Serve() {
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            // The 20 ms limit makes an idle server look at stop_ again, so the destructor is not
            // stuck waiting for a connection.
            if (poll(&wait, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[2048];
        // A request may arrive in several pieces, so reading goes on to the blank line that ends
        // the headers. A second of silence, a closed connection or an error ends it early.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd wait{client, POLLIN, 0};
            if (poll(&wait, 1, 1000) <= 0) break;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /json HTTP/1.1" start is 4 and the next space is at 9, giving the five
        // characters "/json". With an empty request, npos + 1 wraps to 0 and the path is empty, so
        // the connection is just closed.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/json") {
            Send(client, "200 OK", "application/json", R"({"country":"FR"})");
        } else if (path == "/missing") {
            Send(client, "404 Not Found", "text/plain", "no such thing");
        } else if (path == "/big") {
            Send(client, "200 OK", "text/plain", std::string(2u << 20, 'x'));
        } else if (path.starts_with("/hop/")) {
            // "/hop/3" leads to /hop/2, /hop/1 and /hop/0, which is three redirects before
            // "arrived".
            const int left = std::stoi(path.substr(5));
            if (left == 0) {
                Send(client, "200 OK", "text/plain", "arrived");
            } else {
                Redirect(client, Url("/hop/" + std::to_string(left - 1)));
            }
        } else if (path == "/ftp") {
            Redirect(client, "ftp://127.0.0.1:" + std::to_string(port_) + "/file");
        } else if (path == "/hang") {
            held_.push_back(client); // never answered, closed when the server stops
            // Returning here skips the close below. A closed connection would be reported at once,
            // and the time-out would never be exercised.
            return;
        }
        close(client); // "/close" and every other path: no reply at all
    }

    void Redirect(int client, const std::string& location) {
        const std::string reply = "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SendAll(client, reply);
    }
    void Send(int client, const std::string& status, const std::string& type, const std::string& body) {
        SendAll(client, "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    static void SendAll(int client, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hangs up, as it may during /big, into an error return instead of a SIGPIPE that
            // would end the test process.
            const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::vector<int> held_;
    std::thread thread_;
};

// Steps until the request is done; the bound only guards against a broken client.
void StepUntilDone(Engine& engine, const HttpRequest& request) {
    for (int i = 0; i < 20000 && !request.IsDone(); ++i) {
        engine.Step(kFrame);
        // Engine time is simulated, but the sockets need real time. The sleep supplies it, so the
        // bound allows at least 20 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(request.IsDone()) << request.Url();
}

TEST(HttpTest, RealClientAgainstTheLoopbackServer) {
    LoopbackServer server;
    Engine engine;
    Http::SetEnabled(true);
    // The first value limits connecting, the second the whole request. A total of 0.3 s keeps the
    // /hang case short.
    Http::SetTimeouts(2, 0.3);
    struct Case {
        std::string path;
        HttpOutcome outcome;
        long status;
        std::string bodyOrError;
    };
    // An empty last field on a failing case means that any non-empty error text will do. /big
    // sends 2097152 bytes against a limit of 1048576, and the two /hop cases pin the redirect
    // limit: three are followed, a fourth is an error.
    const std::vector<Case> cases = {
        {"/json", HttpOutcome::Success, 200, R"({"country":"FR"})"},
        {"/missing", HttpOutcome::HttpError, 404, "HTTP/1.1 404 Not Found"},
        {"/close", HttpOutcome::NetworkError, 0, ""},
        {"/hang", HttpOutcome::NetworkError, 0, ""},
        {"/big", HttpOutcome::NetworkError, 0, "the reply body is larger than 1048576 bytes"},
        {"/hop/3", HttpOutcome::Success, 200, "arrived"},
        {"/hop/4", HttpOutcome::NetworkError, 0, ""},
        {"/ftp", HttpOutcome::NetworkError, 0, ""},
    };
    for (const Case& c : cases) {
        int calls = 0;
        HttpResponse seen;
        auto request = Http::Get(server.Url(c.path), [&](const HttpResponse& response) {
            ++calls;
            seen = response;
        });
        EXPECT_EQ(calls, 0);
        StepUntilDone(engine, *request);
        // One more step after completion, so that a callback delivered twice would show up as
        // calls == 2.
        engine.Step(kFrame);
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(seen.outcome, c.outcome) << c.path << ": " << seen.error;
        EXPECT_EQ(seen.status, c.status) << c.path;
        if (c.outcome == HttpOutcome::Success) {
            EXPECT_EQ(seen.body, c.bodyOrError);
        } else {
            EXPECT_FALSE(seen.error.empty()) << c.path;
            if (!c.bodyOrError.empty()) {
                EXPECT_EQ(seen.error, c.bodyOrError) << c.path;
            }
        }
    }
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST(HttpTest, TheTotalTimeOutIsANetworkError) {
    LoopbackServer server;
    Engine engine;
    Http::SetEnabled(true);
    Http::SetTimeouts(1, 0.2);
    auto request = Http::Get(server.Url("/hang"));
    StepUntilDone(engine, *request);
    EXPECT_EQ(request->Response().outcome, HttpOutcome::NetworkError);
    EXPECT_TRUE(request->Response().error.starts_with("Timeout was reached")) << request->Response().error;
}

TEST(HttpTest, OffByDefaultFailingWithOfflineAtTheNextDeliveryPoint) {
    Engine engine;
    EXPECT_FALSE(Http::IsEnabled());
    int calls = 0;
    auto request = Http::Get("http://127.0.0.1:9/never", [&](const HttpResponse& response) {
        ++calls;
        EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
        EXPECT_EQ(response.error, "offline");
    });
    // Even a request that fails without any network use must not call back from inside Get.
    EXPECT_EQ(calls, 0);
    engine.Step(kFrame);
    EXPECT_EQ(calls, 1);
    engine.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST(HttpTest, ScriptedBackendDecidesAnswersAndTiming) {
    Engine engine;
    auto scripted = std::make_unique<ScriptedHttp>();
    // The reference is taken before ownership moves to Http, since scripted is empty afterwards.
    ScriptedHttp& backend = *scripted;
    Http::SetBackend(std::move(scripted));
    Http::SetEnabled(true);
    // The 2 counts delivery points after the first one. The request is made in frame 1, the first
    // delivery point is in frame 2, and so the answer comes in frame 4.
    backend.AnswerAlways("https://geo.test/json", HttpResponse::Ok("{}"), 2);

    auto& waiter = Object::Create("Waiter").AddComponent<test_io::RequestWaiter>();
    engine.Step(kFrame);
    auto delayed = Http::Get("https://geo.test/json");
    auto manual = Http::Get("https://other.test/");
    auto never = Http::Get("https://never.test/");
    waiter.StartSequence(waiter.Await(delayed));
    ASSERT_EQ(backend.Requests().size(), 3u);
    EXPECT_EQ(backend.Requests()[1].url, "https://other.test/");
    EXPECT_EQ(backend.Requests()[1].frame, 1);
    EXPECT_EQ(backend.Requests()[1].options.totalTimeoutSeconds, 10);
    EXPECT_EQ(backend.Requests()[1].options.connectTimeoutSeconds, 5);

    engine.Step(kFrame); // frame 2
    EXPECT_FALSE(delayed->IsDone());
    // Index 1 is the second Get, the manual one. Answering only queues the reply: a second answer
    // is refused at once, yet the request is not done until the next step.
    backend.Answer(1, HttpResponse::Failure(500, "HTTP/1.1 500 Internal Server Error"));
    EXPECT_THROW(backend.Answer(1, HttpResponse::Ok("")), ArgumentError);
    EXPECT_FALSE(manual->IsDone());
    engine.Step(kFrame); // frame 3
    EXPECT_EQ(manual->Response().outcome, HttpOutcome::HttpError);
    EXPECT_EQ(manual->Response().status, 500);
    EXPECT_FALSE(delayed->IsDone());
    engine.Step(kFrame); // frame 4: two delivery points after the first
    EXPECT_TRUE(delayed->IsDone());
    EXPECT_EQ(waiter.resumedFrame, 4);
    EXPECT_EQ(waiter.got.body, "{}");
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    EXPECT_FALSE(never->IsDone());
    EXPECT_EQ(Http::ActiveCount(), 1u);
    // The never request is still active, and a backend cannot be swapped in that state.
    EXPECT_THROW(Http::SetBackend(std::make_unique<ScriptedHttp>()), StateError);
}

TEST(HttpTest, CallbackExceptionsAreLoggedAndTimeOutsChecked) {
    LogCapture log;
    Engine engine;
    // Http is still disabled here, so the request fails as offline in the first step and no
    // connection is needed to reach the throwing callback.
    auto request = Http::Get("http://127.0.0.1:9/", [](const HttpResponse&) { throw std::runtime_error("boom"); });
    engine.Step(kFrame);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    // Zero, negative, NaN and very large limits are refused. Each pair is refused as a whole, so
    // the defaults of 5 and 10 remain.
    for (auto [connect, total] : std::initializer_list<std::pair<double, double>>{{0.0, 1.0}, {1.0, -1.0}, {std::nan(""), 1.0}, {1.0, 1e9}})
        EXPECT_THROW(Http::SetTimeouts(connect, total), ArgumentError);
    EXPECT_EQ(Http::ConnectTimeout(), 5);
    EXPECT_EQ(Http::TotalTimeout(), 10);
}

} // namespace
