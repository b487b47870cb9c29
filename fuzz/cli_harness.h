// What the harnesses of the command's readers share: the fuzz input as a
// file the readers can read (a memory file, as a file descriptor and a
// path), and a failed check that aborts with its reason, which libFuzzer
// reports as a finding and the corpus replay as a failed test.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace levyfuzz::cli {

[[noreturn]] __attribute__((format(printf, 1, 2))) inline void Fail(const char* format, ...) {
    std::fprintf(stderr, "levycalc fuzz check failed: ");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

// The bytes as a file without a name, read from its start.
class MemoryFile {
 public:
    explicit MemoryFile(std::string_view bytes) {
        fd_ = ::memfd_create("levycalc-fuzz", MFD_CLOEXEC);
        if (fd_ < 0) Fail("memfd_create");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) Fail("write to the memory file");
            done += static_cast<std::size_t>(n);
        }
        if (::lseek(fd_, 0, SEEK_SET) != 0) Fail("lseek");
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { ::close(fd_); }
    int Fd() const { return fd_; }
    // A path that opens the same file.
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
    int fd_ = -1;
};

}  // namespace levyfuzz::cli
