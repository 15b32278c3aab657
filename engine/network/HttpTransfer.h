// HttpTransfer performs one blocking HTTP exchange with libcurl on the
// calling thread. It works on plain copies of a request's fields, so the
// HTTP client's worker thread never touches reference-counted objects,
// which belong to the GL thread.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace engine {

// What to send, copied from an HttpRequest when it is queued.
struct TransferJob {
    bool post = false;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    int connectTimeoutSeconds = 30;
    int readTimeoutSeconds = 60;
    // The most body bytes kept; a longer reply aborts the transfer.
    size_t maxBodyBytes = 1 << 20;
};

// What came back. `succeeded` is false for a transfer that did not finish
// and for any status other than 200; `error` then says why.
struct TransferResult {
    bool succeeded = false;
    long statusCode = 0;
    std::string error;
    std::vector<char> body;
    // The reply ran past maxBodyBytes: the transfer was aborted and the
    // body dropped.
    bool bodyTooLarge = false;
};

// Runs the exchange; a transfer in progress stops soon after `cancel`
// becomes true and reports an error. Only http and https URLs are fetched.
TransferResult performTransfer(const TransferJob& job, const std::atomic<bool>& cancel);

}  // namespace engine
