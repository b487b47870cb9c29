#include "io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace levycalc::cli {

Reader::Reader(int fd, std::string name, std::size_t block)
    : fd_(fd), name_(std::move(name)), buffer_(block < 4 ? 4 : block, '\0') {}

bool Reader::Fill() {
    if (eof_) return false;
    consumed_ += end_;
    pos_ = end_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw IoError(name_ + ": cannot read: " + std::strerror(errno));
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ = static_cast<std::size_t>(n);
        break;
    }
    if (!started_) {
        started_ = true;
        // A short first read may split the mark: read on until it is whole.
        while (end_ < 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", end_) == 0) {
            const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw IoError(name_ + ": cannot read: " + std::strerror(errno));
            if (n == 0) break;
            end_ += static_cast<std::size_t>(n);
        }
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
        if (pos_ == end_) return Fill();
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void Say(const std::string& line) {
    const std::string s = line + "\n";
    WriteAll(STDERR_FILENO, s.data(), s.size());
}

bool Descriptor::Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

void Writer::Flush() {
    if (!WriteAll(fd_, buffer_.data(), buffer_.size()))
        throw IoError(name_ + ": cannot write: " + std::strerror(errno));
    buffer_.clear();
}

}  // namespace levycalc::cli
