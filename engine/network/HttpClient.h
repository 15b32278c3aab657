// HttpClient sends HttpRequests on a worker thread of its own and hands each
// reply back on the GL thread: the worker queues finished exchanges, and a
// dispatch that the client schedules on the director's scheduler calls every
// reply's target during a frame, in the order the exchanges finished.
//
// Use the shared instance: HttpClient::getInstance()->send(request). The
// worker starts with the first request. destroyInstance() stops the worker
// (a transfer in progress is aborted), drops the requests not yet answered
// without calling their targets, and lets a later getInstance() make a
// fresh client. Time-outs default to 30 s to connect and 60 s for the whole
// exchange; they apply to requests sent after they are changed. A reply
// body longer than 1 MiB aborts its transfer: the reply comes back failed,
// without a body, and says so (HttpResponse::isBodyTooLarge).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/network/HttpTransfer.h"

namespace engine {

class HttpRequest;

class HttpClient : public Ref {
public:
    static HttpClient* getInstance();
    static void destroyInstance();

    // Queues the request (retained until its reply has been handed back).
    // A null request, or one that is neither GET nor POST, is refused with
    // a log line.
    void send(HttpRequest* request);

    // Time-outs in whole seconds; a negative value is refused with a log
    // line, 0 means no limit.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return readTimeout_; }

    // The per-frame dispatch, run by the scheduler on the GL thread.
    void dispatchResponseCallbacks(float dt);

private:
    // One exchange: the request it answers and the worker's copies.
    struct Exchange {
        HttpRequest* request;
        TransferJob job;
        TransferResult result;
    };

    HttpClient();
    ~HttpClient() override;

    TransferJob makeJob(const HttpRequest& request) const;
    void startWorker();
    void stopWorker();
    void workerLoop();
    void scheduleDispatch();
    void unscheduleDispatch();
    void deliver(Exchange& exchange);
    void dropPending();

    // Settings.
    int connectTimeout_ = 30;
    int readTimeout_ = 60;

    // The worker and the two queues it shares with the GL thread.
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Exchange> waiting_;
    std::deque<Exchange> finished_;
    std::atomic<bool> stopping_{false};
    // GL-thread bookkeeping: requests sent and not yet handed back, and
    // whether the per-frame dispatch is on the scheduler.
    size_t inFlight_ = 0;
    bool dispatchScheduled_ = false;
};

}  // namespace engine
