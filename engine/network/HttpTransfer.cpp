/*
 * Runs one HTTP exchange from start to finish: performTransfer creates the easy handle, configure
 * ties it to the job, and libcurl calls appendBody and checkCancel from inside curl_easy_perform.
 * The callbacks reach the sink and the cancel flag through raw pointers, so these, the job and the
 * error buffer must outlive that call. The outcome is settled afterwards from the sink's flag, the
 * curl code and the status, in that order.
 */
#include "engine/network/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

void initCurlOnce()
{
    // Two threads starting their first transfers together must not both run the global set-up.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the body goes and how much of it may be kept.
struct BodySink {
    TransferResult& result;
    size_t limit;
};

// Answering less than was handed aborts the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<BodySink*>(userData);
    std::vector<char>& body = sink->result.body;
    const size_t bytes = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap, while adding the sizes
    // could. With a limit of 1000 and 900 bytes kept, a block of 100 is taken and one of 101 is
    // refused.
    if (bytes > sink->limit - body.size()) {
        sink->result.bodyTooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// Asked by libcurl during a transfer; a nonzero answer aborts it.
int checkCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

// Owns the easy handle and the header list for one transfer.
struct CurlHandles {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandles()
    {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

void configure(CurlHandles& handles, const TransferJob& job, BodySink& sink, const std::atomic<bool>& cancel,
               char* errorBuffer)
{
    CURL* easy = handles.easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Signals act on the whole process, so libcurl must not use them for timeouts on a worker
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeoutSeconds));
    // This limit covers the whole transfer, connecting included, not the wait for a single read.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this checkCancel would not be asked.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &cancel);
    for (const std::string& line : job.headers) {
        handles.headers = curl_slist_append(handles.headers, line.c_str());
    }
    // libcurl keeps only the pointer, so the list is freed by ~CurlHandles after the transfer.
    if (handles.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers);
    if (job.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
        // The bytes are read from job.body without a copy. An empty vector may give a null
        // pointer, which would send libcurl to its read callback for the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    }
}

}  // namespace

TransferResult performTransfer(const TransferJob& job, const std::atomic<bool>& cancel)
{
    initCurlOnce();
    TransferResult result;
    CurlHandles handles;
    if (!handles.easy) {
        result.error = "cannot create a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink{result, job.maxBodyBytes};
    configure(handles, job, sink, cancel, errorBuffer);
    CURLcode code = curl_easy_perform(handles.easy);
    curl_easy_getinfo(handles.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
    // An abort by appendBody also arrives as a curl error, so it is told apart first.
    if (result.bodyTooLarge) {
        result.body.clear();
        result.body.shrink_to_fit();
        result.error = "reply body over " + std::to_string(job.maxBodyBytes) + " bytes; transfer aborted";
    } else if (code != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (result.statusCode != 200) {
        result.error = "HTTP status " + std::to_string(result.statusCode);
    } else {
        result.succeeded = true;
    }
    return result;
}

}  // namespace engine
