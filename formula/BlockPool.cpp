/*
 * Shares the numbered pieces of a job between the calling thread and sleeping workers. Run
 * publishes the job under the lock, wakes helpers and takes pieces itself, with an atomic counter
 * handing out the numbers. It then closes the job to latecomers and waits for the workers inside
 * to leave. The core counts below help to choose how many threads are worth using.
 */
#include "formula/BlockPool.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>

namespace mrv {

BlockPool::BlockPool(int workers) {
    // The clamp keeps a negative count from turning into a huge size_t; the loop then starts no
    // thread.
    threads.reserve(static_cast<size_t>(std::max(workers, 0)));
    for (int k = 0; k < workers; ++k) {
        threads.emplace_back([this] { Work(); });
    }
}

BlockPool::~BlockPool() {
    {
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

BlockPool& BlockPool::Shared() {
    static BlockPool pool(UsableCores() - 1);
    return pool;
}

void BlockPool::TakePieces(int slot) {
    for (;;) {
        // Relaxed order is enough: the counter only has to give out distinct numbers, and the job
        // itself is published through the mutex.
        const uint32_t k = nextPiece.fetch_add(1, std::memory_order_relaxed);
        if (k >= pieceCount) {
            return;
        }
        (*job)(k, slot);
    }
}

void BlockPool::Work() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        // The generation test keeps a worker that has finished early from joining the same job
        // again under a second slot.
        wake.wait(guard, [&] { return stopping || (wanted > 0 && generation != seen); });
        if (stopping) {
            return;
        }
        seen = generation;
        --wanted;
        ++inside;
        const int slot = ++joined;
        guard.unlock();
        TakePieces(slot);
        guard.lock();
        if (--inside == 0) {
            left.notify_one();
        }
    }
}

void BlockPool::Run(uint32_t pieces, int helpers, const Piece& piece) {
    if (pieces == 0) {
        return;
    }
    // Held for the whole job, so a piece must not call Run on the same pool.
    std::lock_guard<std::mutex> one(jobs);
    helpers = std::clamp(helpers, 0, std::min(Workers(), static_cast<int>(pieces) - 1));
    {
        std::lock_guard<std::mutex> guard(lock);
        // Only the address is kept; it stays valid because Run does not return while a worker is
        // inside.
        job = &piece;
        pieceCount = pieces;
        nextPiece.store(0, std::memory_order_relaxed);
        wanted = helpers;
        joined = 0;
        ++generation;
    }
    for (int k = 0; k < helpers; ++k) {
        wake.notify_one();
    }
    TakePieces(0);
    std::unique_lock<std::mutex> guard(lock);
    // A worker woken after the last piece was taken must not join late.
    wanted = 0;
    left.wait(guard, [&] { return inside == 0; });
    job = nullptr;
}

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores == 0 ? 1 : static_cast<int>(cores);
    }
    return std::max(CPU_COUNT(&set), 1);
}

int IdleCores() {
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (file == nullptr) {
        return 1;
    }
    double averages[3] = {};
    int running = 0;
    int total = 0;
    const int read = std::fscanf(file, "%lf %lf %lf %d/%d", &averages[0], &averages[1],
                                 &averages[2], &running, &total);
    std::fclose(file);
    if (read != 5) {
        return 1;
    }
    // The count includes the thread asking.
    return std::clamp(UsableCores() - (running - 1), 1, UsableCores());
}

} // namespace mrv
