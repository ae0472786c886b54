/*
 * Runs a backend inside this process as if it were remote. Send queues a request and submits a
 * DrainJob to a worker, where the backend connection handles it; the replies enter through
 * Deliver, which posts them on to the receiver. If the backend still holds replies after a drain,
 * a polling coroutine keeps asking for them until none are left. The queue, the flags and the
 * connection sit in one Shared object, kept alive by the jobs that still use it.
 */
#include "platform/cloud/local_transport.h"

#include "platform/cloud/transport_inbox.h"
#include "platform/engine/async/task.h"
#include "platform/engine/async/workers.h"
#include "platform/library/log.h"

namespace varelon {

namespace {

/// How often held replies are asked whether they are due.
constexpr double kPollSeconds = 0.25;

} // namespace

struct LocalTransport::Shared : TransportInbox<Shared> {
    /// On a worker: handles every request that is waiting, one after another and in order.
    void Drain() {
        // Drain and PollHeld can run on different workers, and this lock lets just one of them
        // into the connection at a time. It is taken before `mutex`; keep that order.
        const std::scoped_lock handling(handlingMutex);
        while (true) {
            Json request;
            {
                const std::scoped_lock lock(mutex);
                if (requests.empty() || closed) {
                    // Cleared under the same lock that Send takes, so a request is either seen by
                    // this loop or starts a new job.
                    draining = false;
                    return;
                }
                request = std::move(requests.front());
                requests.pop_front();
            }
            // Runs with `mutex` released, because a reply sent from inside Handle goes through
            // Deliver, which locks it.
            Log::CatchAll("the backend", [&] { connection->Handle(request); });
        }
    }

    bool PollHeld() {
        const std::scoped_lock handling(handlingMutex);
        bool holding = false;
        Log::CatchAll("the backend", [&] { holding = connection->Poll(); });
        return holding;
    }

    std::mutex handlingMutex;
    std::deque<Json> requests;
    bool draining = false;
    bool polling = false;
    std::unique_ptr<ICloudEndpointConnection> connection;
};

namespace {

struct DrainJob final : Workers::Job {
    explicit DrainJob(std::shared_ptr<LocalTransport::Shared> shared) : shared(std::move(shared)) {}

    void Run(std::stop_token) noexcept override {
        shared->Drain();
        holding = shared->PollHeld();
    }

    void Finish() override;

    std::shared_ptr<LocalTransport::Shared> shared;
    bool holding = false;
};

/// While some replies are held, asks a few times a second whether they are due.
Task<> PollWhileHolding(std::weak_ptr<LocalTransport::Shared> weak) {
    while (true) {
        co_await Delay(kPollSeconds);
        const auto shared = weak.lock();
        if (!shared || shared->closed) co_return;
        const bool holding = co_await RunOnWorker([shared] { return shared->PollHeld(); });
        if (!holding) {
            shared->polling = false;
            co_return;
        }
    }
}

void DrainJob::Finish() {
    // The `polling` flag keeps a second loop from starting while one is running.
    if (!holding || shared->polling || shared->closed) return;
    shared->polling = true;
    PollWhileHolding(shared);
}

} // namespace

LocalTransport::LocalTransport(ICloudEndpoint& endpoint) : shared(std::make_shared<Shared>()) {
    // The connection belongs to Shared, so a strong pointer here would form a cycle and neither
    // would be freed.
    shared->connection = endpoint.Open([weak = std::weak_ptr(shared)](Json message) {
        if (const auto alive = weak.lock()) alive->Deliver(std::move(message));
    });
}

LocalTransport::~LocalTransport() {
    const std::scoped_lock lock(shared->mutex);
    shared->closed = true;
    shared->receiver = nullptr;
}

void LocalTransport::SetReceiver(Receiver receiver) {
    shared->receiver = std::move(receiver);
}

void LocalTransport::Send(Json request) {
    const std::scoped_lock lock(shared->mutex);
    shared->requests.push_back(std::move(request));
    if (shared->draining) return;
    shared->draining = true;
    Workers::Current().Submit(std::make_unique<DrainJob>(shared));
}

} // namespace varelon
