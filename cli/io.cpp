#include "io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace levycalc::cli {

namespace {
constexpr std::size_t kReadBlock = 1 << 20;
}

Reader::Reader(int fd, std::string name) : fd_(fd), name_(std::move(name)), buffer_(kReadBlock, '\0') {}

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

int Reader::PeekPastBlanks() {
    if (pos_ == end_ && !Fill()) return -1;
    for (std::size_t i = pos_; i < end_; ++i) {
        const char c = buffer_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return static_cast<unsigned char>(c);
    }
    return -1;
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

void Writer::Flush() {
    if (!WriteAll(fd_, buffer_.data(), buffer_.size()))
        throw IoError(name_ + ": cannot write: " + std::strerror(errno));
    buffer_.clear();
}

}  // namespace levycalc::cli
