// Writing a file so that it is whole or absent, whatever ends the program.
#include "tool/safe_write.h"

#include "tool/failure.h"

#ifdef _WIN32
// Windows: the same temporary file and rename, through MoveFileExW, which
// replaces a file where rename() would not. No signal handling: a Ctrl-C
// or a kill during the write can leave the temporary file beside the
// target, which stays whole either way.
#include <windows.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Names as the program was given them, in the ANSI code page, as fopen
// takes them.
std::wstring wide(const std::string& s) {
    const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    w.resize(w.size() - 1);
    return w;
}

std::string systemMessage(DWORD code) {
    char text[256];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == '.')) n--;
    return n > 0 ? std::string(text, n) : "Windows error " + std::to_string(code);
}

}  // namespace

// The reason the write failed; empty when all went well.
static std::string attemptWrite(const std::string& path, const std::function<bool(std::FILE*)>& write, bool force) {
    const std::wstring target = wide(path);
    bool readOnly = false;
    struct _stat64 status {};
    if (_stat64(path.c_str(), &status) == 0) {
        if ((status.st_mode & _S_IFMT) == _S_IFDIR) return std::strerror(EISDIR);
        if ((status.st_mode & _S_IFMT) != _S_IFREG) return "not a regular file";
        const DWORD attributes = GetFileAttributesW(target.c_str());
        // The rename would replace the link, not write through it as on POSIX.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return "not replacing a symbolic link or junction";
        readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        if (readOnly && !force) return "Permission denied: the file is read-only; --force replaces it";
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // In the target's folder, so that the rename stays on one volume.
    const size_t slash = path.find_last_of("/\\:");
    std::string temp = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".velmora-solid-XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return std::strerror(errno);
    std::FILE* out = _fdopen(fd, "wb");
    if (out == nullptr) {
        const int e = errno;
        _close(fd);
        _unlink(temp.c_str());
        return std::strerror(e);
    }
    errno = 0;
    bool ok = write(out);
    int e = errno;
    if (ok && (std::fflush(out) != 0 || _commit(fd) != 0)) ok = false, e = errno;
    if (std::fclose(out) != 0 && ok) ok = false, e = errno;
    if (!ok) {
        _unlink(temp.c_str());
        return std::strerror(e != 0 ? e : EIO);
    }
    // A read-only file is not replaced, even by MoveFileExW; the new one is
    // made read-only in its turn, as the mode is kept on POSIX.
    const DWORD attributes = readOnly ? GetFileAttributesW(target.c_str()) : 0;
    if (readOnly) SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const std::wstring from = wide(temp);
    if (!MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        if (readOnly) SetFileAttributesW(target.c_str(), attributes);
        _unlink(temp.c_str());
        return systemMessage(code);
    }
    if (readOnly) SetFileAttributesW(target.c_str(), attributes);
    return "";
}

#else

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
    // The rename would fail at the end, after the whole write; and --force
    // cannot lift a rule of the folder's.
    const size_t slash = t.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : t.path.substr(0, slash);
    struct stat folderStatus {};
    const uid_t me = geteuid();
    if (stat(folder.c_str(), &folderStatus) == 0 && (folderStatus.st_mode & S_ISVTX) && me != 0 &&
        me != t.status.st_uid && me != folderStatus.st_uid) {
        char reason[200];
        std::snprintf(reason, sizeof reason,
                      "Permission denied: the folder is sticky (mode %04o), and there only the file's owner, the "
                      "folder's owner or root may replace a file, so --force cannot help",
                      static_cast<unsigned>(folderStatus.st_mode & 07777));
        return reason;
    }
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

// The reason the write failed; empty when all went well.
static std::string attemptWrite(const std::string& path, const std::function<bool(std::FILE*)>& write, bool force) {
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

#endif

void writeFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write, bool force) {
    const std::string reason = attemptWrite(path, write, force);
    if (!reason.empty()) throw CannotWrite(path, reason);
}
