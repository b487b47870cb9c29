// The threads of a batch: each figures its share of a block of rows, on an
// engine of its own, while the block before is written out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace levycalc::cli {

// Threads that each run the same job with their own index, once per Start.
class Pool {
 public:
    // As many of n threads as the system gives (at least one, or an
    // IoError); Size says how many, Shortfall why not all.
    explicit Pool(unsigned n);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    unsigned Size() const { return static_cast<unsigned>(threads_.size()); }
    const std::string& Shortfall() const { return shortfall_; }
    // Every thread runs job(index); Wait returns when all have.
    void Start(std::function<void(unsigned)> job);
    void Wait();

 private:
    void Loop(unsigned index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void(unsigned)> job_;
    std::uint64_t generation_ = 0;
    unsigned pending_ = 0;
    bool stop_ = false;
    std::string shortfall_;
};

// The cores this process may run on.
unsigned EveryCore();

}  // namespace levycalc::cli
