#pragma once

#include "engine/services/Http.h"

#include <memory>

namespace engine {

// The real client: libcurl's multi interface, driven only by Poll (no thread, never blocking).
// Every transfer is a plain GET in the safe form of HttpOptions; proxies configured in the
// environment are used for outside hosts but never for the loopback.
class HttpCurlClient final : public HttpBackend {
public:
    HttpCurlClient();
    ~HttpCurlClient() override;
    HttpCurlClient(const HttpCurlClient&) = delete;
    HttpCurlClient& operator=(const HttpCurlClient&) = delete;

    void Start(uint64_t id, const std::string& url, const HttpOptions& options) override;
    void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
