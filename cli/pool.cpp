#include "pool.h"

#include <sched.h>

#include <system_error>

#include "io.h"

namespace levycalc::cli {

Pool::Pool(unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        try {
            threads_.emplace_back([this, i] { Loop(i); });
        } catch (const std::system_error& e) {
            if (threads_.empty()) throw IoError(std::string("cannot start a thread: ") + e.code().message());
            shortfall_ = e.code().message();
            break;
        }
    }
}

Pool::~Pool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        ++generation_;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Pool::Start(std::function<void(unsigned)> job) {
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        pending_ = static_cast<unsigned>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
}

void Pool::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
}

void Pool::Loop(unsigned index) {
    std::uint64_t seen = 0;
    for (;;) {
        std::function<void(unsigned)> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (stop_) return;
            job = job_;
        }
        job(index);
        {
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}

unsigned EveryCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

}  // namespace levycalc::cli
