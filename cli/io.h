// Files of the command: a buffered reader of a file descriptor that drops a
// UTF-8 byte order mark, a buffered writer, a descriptor closed with its
// scope, and the messages on standard error. A failure of the system is an
// IoError naming the file. The file a batch writes its output to is
// output_file.h's.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace levycalc::cli {

struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
 public:
    // Reads fd (not closed here); name is how messages call the file. The
    // reads are of `block` bytes (at least 4, so that a byte order mark
    // fits); small ones put the ends of the blocks anywhere in a row, for the
    // fuzz harnesses.
    Reader(int fd, std::string name, std::size_t block = std::size_t{1} << 20);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next byte, or -1 at the end.
    int Get() {
        if (pos_ == end_ && !Fill()) return -1;
        return static_cast<unsigned char>(buffer_[pos_++]);
    }
    int Peek() {
        if (pos_ == end_ && !Fill()) return -1;
        return static_cast<unsigned char>(buffer_[pos_]);
    }
    // The bytes read and not yet taken (refilled when none are left); empty
    // at the end. Skip takes n of them.
    std::string_view Window() {
        if (pos_ == end_ && !Fill()) return {};
        return std::string_view(buffer_).substr(pos_, end_ - pos_);
    }
    void Skip(std::size_t n) { pos_ += n; }

    // The first byte that is not a blank or a line end, without taking
    // anything; -1 when there is none in the first block of the file.
    int PeekPastBlanks() {
        if (pos_ == end_ && !Fill()) return -1;
        for (std::size_t i = pos_; i < end_; ++i) {
            const char c = buffer_[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return static_cast<unsigned char>(c);
        }
        return -1;
    }

    // Bytes taken so far, the byte order mark included.
    std::uint64_t Consumed() const { return consumed_ + pos_; }
    const std::string& Name() const { return name_; }

 private:
    bool Fill();

    int fd_;
    std::string name_;
    std::string buffer_;
    std::size_t pos_ = 0, end_ = 0;
    std::uint64_t consumed_ = 0;  // bytes of the blocks before the one in the buffer
    bool started_ = false, eof_ = false;
};

class Writer {
 public:
    Writer(int fd, std::string name) : fd_(fd), name_(std::move(name)) { buffer_.reserve(kBlock); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Write(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kBlock) Flush();
    }
    void Flush();

 private:
    static constexpr std::size_t kBlock = 1 << 20;
    int fd_;
    std::string name_;
    std::string buffer_;
};

// Writes every byte to fd, through interruptions; false on failure (errno set).
bool WriteAll(int fd, const char* data, std::size_t size);

// A message on standard error, a line of its own.
void Say(const std::string& line);

// A file descriptor, closed at the end of its scope.
class Descriptor {
 public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // Closes it now; false (errno set) when the system reports a failure.
    bool Close();

 private:
    int fd_;
};

}  // namespace levycalc::cli
