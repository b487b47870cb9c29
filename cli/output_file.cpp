#include "output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace levycalc::cli {

namespace {

std::string Reason() { return std::strerror(errno); }

// The temporary name a signal must not leave behind: the hidden file of the
// scheme without O_TMPFILE, or the name an unnamed file has for the moment
// of its rename over the file it replaces.
char g_temporary[PATH_MAX + 64];
volatile std::sig_atomic_t g_hasTemporary = 0;

extern "C" void RemoveTemporaryAndDie(int sig) {
    if (g_hasTemporary) ::unlink(g_temporary);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void InstallRemover() {
    static const bool installed = [] {
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, RemoveTemporaryAndDie);
        return true;
    }();
    (void)installed;
}

// False when the name is too long to be held.
bool HoldTemporary(const std::string& name) {
    if (name.size() >= sizeof g_temporary) return false;
    InstallRemover();
    g_hasTemporary = 0;
    std::memcpy(g_temporary, name.c_str(), name.size() + 1);
    g_hasTemporary = 1;
    return true;
}

// Holds back SIGINT, SIGTERM and SIGHUP while a file is made under a name
// that is known only once it exists, until the name is held for removal: a
// signal in between is delivered then, and takes the file with it.
class SignalsHeld {
 public:
    SignalsHeld() {
        InstallRemover();
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
    sigset_t before_;
};

void ReleaseTemporary() { g_hasTemporary = 0; }

// "dir/" of "dir/name", "" of "name".
std::string DirectoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FollowLinks(const std::string& path) {
    std::string p = path;
    // As many links as the system follows in a path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n <= 0) return p;
        link.resize(static_cast<std::size_t>(n));
        p = link.front() == '/' ? link : DirectoryPart(p) + link;
    }
    return p;  // a loop of links: opening it says so
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        direct_ = true;
        writer_.emplace(fd_, "standard output");
        return;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A device, a FIFO, a terminal: written as it is. Put a new file in
        // its place and the device would be gone.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) throw IoError(path + ": cannot open it for writing: " + Reason());
        direct_ = true;
    } else {
        target_ = FollowLinks(path);
        try {
            OpenReplacement(target_);
        } catch (const IoError&) {
            Abandon();  // no destructor runs for a constructor that throws
            throw;
        }
    }
    writer_.emplace(fd_, path_);
}

void OutputFile::OpenReplacement(const std::string& target) {
    const std::string dir = DirectoryPart(target);
    const std::string where = dir.empty() ? "." : dir;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        replacing_ = true;
        mode_ = st.st_mode & 07777;
        owner_ = st.st_uid;
        group_ = st.st_gid;
    }
#ifdef O_TMPFILE
    // Unnamed until Commit links it in: a run killed at any moment leaves
    // nothing behind.
    fd_ = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, replacing_ ? 0600 : 0666);
    if (fd_ >= 0) {
        unnamed_ = true;
    } else if (errno != EOPNOTSUPP && errno != EISDIR) {
        throw IoError(path_ + ": cannot create a file in " + where + ": " + Reason());
    }
#endif
    if (fd_ < 0) {
        // The file system has no unnamed files: a hidden name beside the
        // target, removed if the batch fails or is stopped by a signal.
        std::string name = dir + "." + NamePart(target) + ".levycalc-XXXXXX";
        if (name.size() >= sizeof g_temporary) throw IoError(path_ + ": the name is too long");
        const SignalsHeld held;
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) throw IoError(path_ + ": cannot create a file in " + where + ": " + Reason());
        temporary_ = name;
        HoldTemporary(temporary_);
    }
    if (replacing_) {
        // The owner first: a change of owner clears the set-user-ID and
        // set-group-ID bits, and those stay only with the owner they had.
        const bool owned = ::fchown(fd_, owner_, group_) == 0;
        if (!owned && ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
            // Neither owner nor group may be given: the file is the process's own.
        }
        const mode_t mode = owned ? mode_ : (mode_ & 0777);
        if (::fchmod(fd_, mode) != 0) throw IoError(path_ + ": cannot write: " + Reason());
    }
}

void OutputFile::Commit() {
    writer_->Flush();
    if (direct_) {
        if (fd_ != STDOUT_FILENO) {
            const int fd = fd_;
            fd_ = -1;
            if (::close(fd) != 0) throw IoError(path_ + ": cannot write: " + Reason());
        }
        return;
    }
    if (!replacing_ && !unnamed_) {
        // mkostemp made it 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd_, 0666 & ~mask) != 0) throw IoError(path_ + ": cannot write: " + Reason());
    }
    if (::fsync(fd_) != 0) throw IoError(path_ + ": cannot write: " + Reason());
    if (!unnamed_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw IoError(path_ + ": cannot write: " + Reason());
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            throw IoError(path_ + ": cannot replace it: " + Reason());
        ReleaseTemporary();
        temporary_.clear();
        return;
    }
#ifdef O_TMPFILE
    // The unnamed file gets a name: through /proc, which any process may do,
    // or else by its descriptor, which takes a privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const auto link = [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != ENOENT) return false;
        return ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    };
    bool placed = false;
    if (!replacing_) {
        // A new file: its own name at once, unless one has appeared since.
        placed = link(target_);
        if (!placed && errno != EEXIST) throw IoError(path_ + ": cannot give the file its name: " + Reason());
    }
    if (!placed) {
        // link cannot replace a file: a name beside it for the moment of the
        // rename over it.
        std::string name;
        for (unsigned attempt = 0;; ++attempt) {
            name = DirectoryPart(target_) + "." + NamePart(target_) + ".levycalc-" + std::to_string(::getpid()) + "-" +
                   std::to_string(attempt);
            if (!HoldTemporary(name)) throw IoError(path_ + ": the name is too long");
            if (link(name)) break;
            const int e = errno;
            ReleaseTemporary();
            errno = e;
            if (e != EEXIST || attempt == 100) throw IoError(path_ + ": cannot give the file its name: " + Reason());
        }
        if (::rename(name.c_str(), target_.c_str()) != 0) {
            const int e = errno;
            ::unlink(name.c_str());
            ReleaseTemporary();
            errno = e;
            throw IoError(path_ + ": cannot replace it: " + Reason());
        }
        ReleaseTemporary();
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw IoError(path_ + ": cannot write: " + Reason());
#endif
}

void OutputFile::Abandon() {
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        ReleaseTemporary();
        temporary_.clear();
    }
}

}  // namespace levycalc::cli
