// Writing a file so that it is whole or absent, whatever ends the program.
#include "tool/safe_write.h"

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
const int SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];

// The temporary file's name for the handler, empty when there is none;
// changed only with the signals blocked.
char temporary[PATH_MAX];
struct sigaction previous[SIGNAL_COUNT];

void removeTemporary(int sig) {
    if (temporary[0] != '\0') unlink(temporary);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    // Pending until the handler returns: the shell then sees the signal.
    raise(sig);
}

sigset_t blockSignals() {
    sigset_t set, old;
    sigemptyset(&set);
    for (int sig : SIGNALS) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old);
    return old;
}

void unblockSignals(const sigset_t& old) { pthread_sigmask(SIG_SETMASK, &old, nullptr); }

void catchSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporary;
    sigemptyset(&action.sa_mask);
    for (int sig : SIGNALS) sigaddset(&action.sa_mask, sig);
    for (int i = 0; i < SIGNAL_COUNT; i++) {
        sigaction(SIGNALS[i], nullptr, &previous[i]);
        // Ignored by whoever started us, as nohup does: it stays ignored.
        if (previous[i].sa_handler != SIG_IGN) sigaction(SIGNALS[i], &action, nullptr);
    }
}

void restoreSignals() {
    for (int i = 0; i < SIGNAL_COUNT; i++) sigaction(SIGNALS[i], &previous[i], nullptr);
}

// Renames the temporary file over `target` when `keep`, or removes it; the
// result is the rename's errno, or 0. A signal that comes meanwhile finds
// either the old file and no temporary one, or the new file.
int settle(const char* target, bool keep) {
    const sigset_t old = blockSignals();
    int e = 0;
    if (keep && std::rename(temporary, target) != 0) e = errno, keep = false;
    if (!keep) unlink(temporary);
    temporary[0] = '\0';
    restoreSignals();
    unblockSignals(old);
    return e;
}

struct Target {
    std::string path;  // a symlink's file, where the rename must happen
    bool exists = false;
    struct stat status {};
};

// The file `path` names, and the reason it may not be replaced; empty when
// it may.
std::string examine(const std::string& path, bool force, Target& t) {
    t.path = path;
    if (lstat(path.c_str(), &t.status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISLNK(t.status.st_mode)) {
        // As cp does: the link stays, the file it names gets the content.
        char* real = realpath(path.c_str(), nullptr);
        if (real == nullptr) return errno == ENOENT ? "not writing through dangling symlink" : std::strerror(errno);
        t.path = real;
        std::free(real);
        if (stat(t.path.c_str(), &t.status) != 0) return std::strerror(errno);
    }
    // Renaming over a device or a directory would replace it.
    if (!S_ISREG(t.status.st_mode)) return S_ISDIR(t.status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    t.exists = true;
    if (force) return "";
    // Root passes every access check; a file someone marked read-only is
    // kept from root too.
    if ((t.status.st_mode & 0222) == 0) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "Permission denied: the file is read-only (mode %04o); --force replaces it",
                      static_cast<unsigned>(t.status.st_mode & 0777));
        return reason;
    }
    if (access(t.path.c_str(), W_OK) != 0)
        return errno == EACCES ? "Permission denied: the file is read-only for this user; --force replaces it"
                               : std::strerror(errno);
    return "";
}

}  // namespace

std::string writeFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write, bool force) {
    Target target;
    const std::string refusal = examine(path, force, target);
    if (!refusal.empty()) return refusal;
    // In the target's folder, so that the rename stays on one file system;
    // a short name, so that any name the folder takes can be written.
    const std::string temp = target.path.substr(0, target.path.rfind('/') + 1) + ".velmora-solid-XXXXXX";
    if (temp.size() >= sizeof temporary) return std::strerror(ENAMETOOLONG);
    mode_t mode = target.status.st_mode & 0777;
    if (!target.exists) {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    const sigset_t old = blockSignals();
    catchSignals();
    std::memcpy(temporary, temp.c_str(), temp.size() + 1);
    const int fd = mkstemp(temporary);
    const int failure = errno;
    if (fd < 0) {
        temporary[0] = '\0';
        restoreSignals();
    }
    unblockSignals(old);
    if (fd < 0) return std::strerror(failure);

    if (target.exists) {
        // Root replacing a user's file leaves it theirs; anyone else cannot
        // give a file away, which is no reason to stop.
        const int given = fchown(fd, target.status.st_uid, target.status.st_gid);
        (void)given;
    }
    // mkstemp makes the file private.
    fchmod(fd, mode);
    std::FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        int e = errno;
        close(fd);
        settle(nullptr, false);
        return std::strerror(e);
    }
    errno = 0;
    bool ok = write(out);
    int e = errno;
    if (ok && fsync(fd) != 0) ok = false, e = errno;
    if (std::fclose(out) != 0 && ok) ok = false, e = errno;
    if (ok) e = settle(target.path.c_str(), true);
    else settle(nullptr, false);
    if (ok && e == 0) return "";
    return std::strerror(e != 0 ? e : EIO);
}
