#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "input/safe_path.h"
#include "runtime/fixed_str.h"

namespace {

constexpr int kLinkHops = 40;   // symbolic links followed before ELOOP, as the kernel does
constexpr int kTempTries = 100; // names tried for the temporary file

char temp_path[PATH_MAX];             // the temporary file of the output; "" when none
std::string target_path;              // the file it is to replace
volatile std::sig_atomic_t temp_live; // 1 while temp_path names a file a signal must remove
bool copy_back = false;               // the temporary file is elsewhere: its text is copied into target_path

// The file name stands for: name itself, or the end of its chain of symbolic
// links, which need not exist yet. False, errno set, for a loop of links.
bool resolve_target(const char* name, std::string& target) {
    target = name;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) return false;
        link[n] = '\0';
        target = link[0] == '/' ? std::string(link) : folder_of(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// Six letters or digits that differ from one call to the next.
std::string temp_suffix() {
    static unsigned long counter = 0;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long x = static_cast<unsigned long>(now.tv_nsec) ^
                      (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 2654435761UL);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 6; ++i) {
        s += digits[x % 36];
        x /= 36;
    }
    return s;
}

// Creates a new temporary file for target in its folder, with the mode a
// plain create gives; its descriptor, or -1 with errno set.
int create_temp(const std::string& target) {
    const std::string folder = folder_of(target);
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        std::string path = target + ".velmo-" + temp_suffix();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENAMETOOLONG) {
            path = folder + "/velmo-" + temp_suffix() + ".tmp";
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        if (fd >= 0) {
            if (path.size() >= sizeof temp_path) {
                ::close(fd);
                ::unlink(path.c_str());
                errno = ENAMETOOLONG;
                return -1;
            }
            copy_fixed(temp_path, path);
            temp_live = 1;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// A temporary file in the system's folder for temporary files ($TMPDIR,
// else /tmp), for an output whose own folder takes no new names.
int create_temp_elsewhere() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && dir[0] == '/' ? dir : "/tmp";
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        const std::string path = folder + "/velmo-" + temp_suffix() + ".tmp";
        if (path.size() >= sizeof temp_path) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            copy_fixed(temp_path, path);
            temp_live = 1;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Copies the finished temporary file into target_path, truncated first,
// with the signals that end a run held, so that the file is never left half
// written by one of them. False, errno set, when a read or write fails.
bool copy_into_target() {
    sigset_t all, old;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &old);
    bool ok = false;
    int err = 0;
    const int from = ::open(temp_path, O_RDONLY | O_CLOEXEC);
    const int to = from < 0 ? -1 : ::open(target_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (from >= 0 && to >= 0) {
        char buf[1 << 16];
        ok = true;
        for (;;) {
            const ssize_t n = ::read(from, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(to, buf + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    ok = false;
                    break;
                }
                done += w;
            }
            if (!ok) break;
        }
    }
    if (!ok) err = errno;
    if (to >= 0 && ::close(to) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (from >= 0) ::close(from);
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    errno = err;
    return ok;
}

extern "C" void remove_temp_and_end(int sig) {
    if (temp_live) ::unlink(temp_path);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

std::FILE* open_output_file(const char* name) {
    drop_output_file();
    std::string target;
    if (!resolve_target(name, target)) return nullptr;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return std::fopen(name, "w");
    if (exists) {
        // Only a file that could be opened for writing may be replaced.
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return nullptr;
        ::close(probe);
    }
    int fd = create_temp(target);
    if (fd < 0) {
        // A writable file in a folder that takes no new names is written
        // elsewhere first and copied into it when the conversion is done.
        if (!exists || (errno != EACCES && errno != EPERM)) return nullptr;
        fd = create_temp_elsewhere();
        if (fd < 0) return nullptr;
        copy_back = true;
    } else if (exists) {
        // The owner first, as far as the system allows (only root gives a
        // file away): a change of owner may clear the set-id bits.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {}
        ::fchmod(fd, st.st_mode & 07777);
    }
    std::FILE* fp = ::fdopen(fd, "w");
    if (!fp) {
        const int err = errno;
        ::close(fd);
        drop_output_file();
        errno = err;
        return nullptr;
    }
    target_path = target;
    return fp;
}

bool keep_output_file() {
    if (!temp_live) return true;
    if (copy_back) {
        const bool ok = copy_into_target();
        const int err = errno;
        drop_output_file();
        errno = err;
        return ok;
    }
    // The new file and the old one trade names in one step, so the name
    // never stands for nothing; the old text, now under the temporary name,
    // is then removed. Replacing by rename would make the file system write
    // the new text out at once (ext4 forces that for a file renamed over
    // another), which costs a conversion about a third of its time. Where
    // names cannot be traded (another file system, or no file there now),
    // a rename does it.
    if (::renameat2(AT_FDCWD, temp_path, AT_FDCWD, target_path.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp_path);
    } else if (::rename(temp_path, target_path.c_str()) != 0) {
        const int err = errno;
        drop_output_file();
        errno = err;
        return false;
    }
    temp_live = 0;
    temp_path[0] = '\0';
    return true;
}

void drop_output_file() {
    copy_back = false;
    if (temp_live) {
        temp_live = 0;
        ::unlink(temp_path);
    }
    temp_path[0] = '\0';
    target_path.clear();
}

void install_output_cleanup() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        struct sigaction old;
        // A signal the caller ignores (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = remove_temp_and_end;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}
