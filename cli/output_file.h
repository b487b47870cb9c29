// The file a batch writes its output to: whole or not at all, through a
// temporary file that takes the name's place only when the batch succeeds.
#pragma once

#include <optional>
#include <string>

#include "io.h"

namespace levycalc::cli {

// Where a batch writes its rows. Standard output ("-") and a path that names
// something other than a regular file (a device, a FIFO, a terminal) are
// written directly, as the rows come: what is written stays written. A path
// that names a regular file, or nothing yet, is written as a file without a
// name in the same directory (O_TMPFILE; where the system or the file system
// lacks it, a hidden temporary name beside it, removed on SIGINT, SIGTERM or
// SIGHUP) that takes the path's place only at Commit, atomically: until then
// the file at the path is untouched, and a batch that fails or is killed
// leaves nothing. A symbolic link is followed and its target replaced (the
// link stays); a file replaced keeps its mode, and its owner and group where
// the process may give them; a new file has the mode the umask leaves of
// 0666.
class OutputFile {
 public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Abandon(); }

    Writer& Out() { return *writer_; }
    // Written as the rows come (nothing to replace at Commit).
    bool Direct() const { return direct_; }
    int Fd() const { return fd_; }
    // Flushes the rows and gives the file its place.
    void Commit();
    // Leaves no trace of a file not yet committed.
    void Abandon();

 private:
    void OpenReplacement(const std::string& target);

    std::string path_;       // as given, for messages
    std::string target_;     // the file replaced: the path, its links followed
    std::string temporary_;  // the hidden name of the scheme without O_TMPFILE
    int fd_ = -1;
    bool direct_ = false, unnamed_ = false;
    bool replacing_ = false;  // target_ exists: its mode, owner and group carry over
    unsigned mode_ = 0, owner_ = 0, group_ = 0;
    std::optional<Writer> writer_;
};

// The path with every symbolic link of its last component followed, as far
// as the links go (a link to nothing yields the name it points to).
std::string FollowLinks(const std::string& path);

}  // namespace levycalc::cli
