#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mrv {

// A fixed set of worker threads that sleep on a condition variable while
// there is nothing to do: no thread spins, so an idle pool costs no CPU and a
// busy machine is not slowed by it. The caller always works on its own job,
// and pieces are handed out one at a time, so a worker the scheduler does not
// run soon simply takes nothing and the job never waits for it.
class BlockPool {
public:
    explicit BlockPool(int workers);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The pool the formula evaluation shares, started at its first use with
    // one worker fewer than the cores this process may run on.
    static BlockPool& Shared();

    int Workers() const { return static_cast<int>(threads.size()); }

    // What a job does with piece k on the thread in the given slot: 0 for the
    // caller, 1 .. helpers for the workers that joined, so that each thread
    // can have working space of its own.
    using Piece = std::function<void(uint32_t k, int slot)>;

    // Calls piece once for every k in [0, pieces), on the calling thread and
    // on at most `helpers` workers, and returns when all are done. One job
    // runs at a time; a second caller waits for the first to finish.
    void Run(uint32_t pieces, int helpers, const Piece& piece);

private:
    void Work();
    // Takes pieces of the current job until none is left.
    void TakePieces(int slot);

    std::vector<std::thread> threads;
    std::mutex jobs; // one Run at a time
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable left;
    bool stopping = false;
    uint64_t generation = 0;
    int wanted = 0; // workers that may still join the current job
    int inside = 0; // workers in the current job
    int joined = 0; // workers that joined it, for their slots
    const Piece* job = nullptr;
    uint32_t pieceCount = 0;
    std::atomic<uint32_t> nextPiece{0};
};

// How many of this process's cores no other runnable thread holds right now,
// at least 1: the running-thread count of /proc/loadavg against the CPUs the
// process may use. 1 when that cannot be read.
int IdleCores();

// The CPUs this process may run on.
int UsableCores();

} // namespace mrv
