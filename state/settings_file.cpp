#include "state/settings_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnovex {

namespace {

constexpr char kTempSuffix[] = ".tmp-";

std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Closes a descriptor once, on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a write error of its own (NFS, quotas).
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowErrno(int error)
{
    throw SettingsError(IoCodeFromErrno(error));
}

// Whole text of a regular file; nullopt when it cannot be opened as one.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // O_NONBLOCK so that a FIFO of that name cannot hang the start.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (written == 0) ThrowErrno(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool IsLeftoverName(const QString& name)
{
    const QString prefix = QLatin1String(kSettingsFileName) + QLatin1String(kTempSuffix);
    return name.size() == prefix.size() + 6 && name.startsWith(prefix);
}

} // namespace

int RemoveLeftoverSaves(const QString& folder)
{
    const QDir dir(folder);
    const QString pattern = QLatin1String(kSettingsFileName) + QLatin1String(kTempSuffix) + QLatin1String("??????");
    int removed = 0;
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsLeftoverName(name) && ::unlink(NativePath(dir.filePath(name)).c_str()) == 0) ++removed;
    }
    return removed;
}

void ReadSettings(AppState& state, SettingsTarget& target)
{
    RemoveLeftoverSaves(state.AppFolder);
    const std::optional<std::string> bytes =
        ReadWholeFile(NativePath(state.AppFolder + QLatin1String(kSettingsFileName)));
    if (!bytes) return;
    ParseSettings(*bytes, state, target);
}

void WriteSettings(const AppState& state, std::int32_t left, std::int32_t top)
{
    const std::string path = NativePath(state.AppFolder + QLatin1String(kSettingsFileName));
    const std::string folder = NativePath(state.AppFolder.isEmpty() ? QStringLiteral(".") : state.AppFolder);

    // A settings file that exists but cannot be written (read-only, immutable)
    // must stay as it is, even where the folder would allow replacing it.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        Fd probe(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (probe.get() < 0) return;
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    std::string temp = path + kTempSuffix + "XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return;

    try {
        WriteAll(fd.get(), FormatSettings(state, left, top));
        if (::fchmod(fd.get(), mode) != 0) ThrowErrno(errno);
        if (::fsync(fd.get()) != 0) ThrowErrno(errno);
        if (fd.Close() != 0) ThrowErrno(errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }

    // The rename itself reaches the disk with the folder.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

QString FindAppFolder(const QString& executableFolder)
{
    QString folder = executableFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const std::string native = NativePath(folder);
    if (QFile::exists(folder + QLatin1String(kSettingsFileName)) ||
        ::access(native.c_str(), W_OK | X_OK) == 0) {
        return folder;
    }
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QLatin1String("/Tarnovex/");
    QDir().mkpath(config);
    return config;
}

}  // namespace tarnovex
