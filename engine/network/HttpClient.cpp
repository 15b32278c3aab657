/*
 * Moves each request through two queues: send copies what the transfer needs into a job and queues
 * it as waiting, the worker performs the transfer and queues it as finished, and the per-frame
 * dispatch delivers it to the target. The mutex guards both queues, while the in-flight count and
 * the scheduling flag belong to the GL thread. Teardown must stop the worker before it empties the
 * queues.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
HttpClient* shared = nullptr;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

const SEL_SCHEDULE kDispatch = schedule_selector(HttpClient::dispatchResponseCallbacks);

// Stores a time-out in seconds; a negative one is refused with a log line.
void setTimeout(int& timeout, int seconds, const char* which)
{
    if (seconds < 0) {
        log("HttpClient: negative %s time-out %d ignored", which, seconds);
        return;
    }
    timeout = seconds;
}
}  // namespace

HttpClient* HttpClient::getInstance()
{
    if (!shared) shared = new HttpClient();
    return shared;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = shared;
    // Cleared first, so a getInstance call made during the teardown creates a new client instead
    // of returning this one.
    shared = nullptr;
    if (!client) return;
    // Joining comes before dropping, because an aborted transfer still lands in the finished queue
    // and its request must be released from there.
    client->stopWorker();
    client->dropPending();
    if (client->dispatchScheduled_) client->unscheduleDispatch();
    client->release();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { stopWorker(); }

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("HttpClient::send: no request");
        return;
    }
    HttpRequest::Type type = request->getRequestType();
    // A new request starts as UNKNOWN, so one whose type was never set stops here, before it is
    // retained or counted.
    if (type != HttpRequest::Type::GET && type != HttpRequest::Type::POST) {
        log("HttpClient::send: request \"%s\" is neither GET nor POST; not sent", request->getTag());
        return;
    }
    // Copied on the GL thread, so the worker works from the job and merely carries the request
    // pointer along.
    TransferJob job = makeJob(*request);
    request->retain();
    ++inFlight_;
    startWorker();
    scheduleDispatch();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(Exchange{request, std::move(job), TransferResult{}});
    }
    wake_.notify_one();
}

TransferJob HttpClient::makeJob(const HttpRequest& request) const
{
    TransferJob job;
    job.post = request.getRequestType() == HttpRequest::Type::POST;
    job.url = request.getUrl();
    job.body.assign(request.getRequestData(), request.getRequestData() + request.getRequestDataSize());
    job.headers = request.getHeaders();
    job.connectTimeoutSeconds = connectTimeout_;
    job.readTimeoutSeconds = readTimeout_;
    return job;
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    setTimeout(connectTimeout_, seconds, "connect");
}

void HttpClient::setTimeoutForRead(int seconds)
{
    setTimeout(readTimeout_, seconds, "read");
}

void HttpClient::startWorker()
{
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
}

void HttpClient::stopWorker()
{
    // Makes a second call harmless: destroyInstance stops the worker, then the destructor asks
    // again.
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so the change cannot fall between the worker's check of the
        // condition and its sleep, which would lose the wake-up and hang the join.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// The worker thread: takes requests in order and queues every outcome, also
// the one aborted by stopWorker, so that nothing it held is lost.
void HttpClient::workerLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Leaves requests still waiting in the queue for dropPending to release.
        if (stopping_) return;
        Exchange exchange = std::move(waiting_.front());
        waiting_.pop_front();
        // The transfer runs unlocked, so send and the dispatch need not wait for the network.
        lock.unlock();
        exchange.result = performTransfer(exchange.job, stopping_);
        lock.lock();
        finished_.push_back(std::move(exchange));
    }
}

void HttpClient::scheduleDispatch()
{
    // A director reset empties the scheduler, so ask it rather than trust the flag.
    if (dispatchScheduled_ && scheduler()->isScheduled(kDispatch, this)) return;
    scheduler()->scheduleSelector(kDispatch, this, 0, false);
    dispatchScheduled_ = true;
}

void HttpClient::unscheduleDispatch()
{
    scheduler()->unscheduleSelector(kDispatch, this);
    dispatchScheduled_ = false;
}

void HttpClient::dispatchResponseCallbacks(float)
{
    std::deque<Exchange> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole batch keeps the lock short and leaves it free during callbacks, so a
        // target may call send, which locks the same mutex.
        batch.swap(finished_);
    }
    // A target may destroy the shared client from its callback: keep this
    // object alive until the batch is done, and drop what is left then.
    retain();
    for (Exchange& exchange : batch) {
        if (stopping_) {
            exchange.request->release();
        } else {
            deliver(exchange);
        }
    }
    // After a teardown inside a callback, dropPending has already zeroed the count, and
    // subtracting the batch would wrap it around.
    if (!stopping_) {
        // Requests sent from callbacks are already counted: with two in flight, both in the batch,
        // and one new send, 3 - 2 leaves 1 and the dispatch stays scheduled.
        inFlight_ -= batch.size();
        // Nothing left to wait for: stop asking every frame until the next send.
        if (inFlight_ == 0) unscheduleDispatch();
    }
    release();
}

void HttpClient::deliver(Exchange& exchange)
{
    HttpResponse* response = new HttpResponse(exchange.request);
    exchange.request->release();
    response->setSucceed(exchange.result.succeeded);
    response->setResponseCode(exchange.result.statusCode);
    response->setErrorBuffer(std::move(exchange.result.error));
    response->setResponseData(std::move(exchange.result.body));
    response->setBodyTooLarge(exchange.result.bodyTooLarge);
    if (exchange.result.bodyTooLarge) {
        log("HttpClient: the reply to \"%s\" is longer than %zu bytes; transfer aborted", exchange.request->getTag(),
            exchange.job.maxBodyBytes);
    }
    HttpRequest* request = response->getHttpRequest();
    Ref* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector) (target->*selector)(this, response);
    response->release();
}

void HttpClient::dropPending()
{
    std::lock_guard<std::mutex> lock(mutex_);
    size_t dropped = waiting_.size() + finished_.size();
    for (Exchange& exchange : waiting_) exchange.request->release();
    for (Exchange& exchange : finished_) exchange.request->release();
    waiting_.clear();
    finished_.clear();
    inFlight_ = 0;
    if (dropped > 0) log("HttpClient: dropped %zu unanswered request(s)", dropped);
}

}  // namespace engine
