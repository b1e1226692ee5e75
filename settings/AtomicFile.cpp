#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <system_error>

namespace tavorin {

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, reporting whether the last written bytes were accepted.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

struct TempFile {
  std::filesystem::path path;
  int fd;
};

// A new file next to the target, with a name no other writer is using. O_EXCL and O_NOFOLLOW keep
// it from landing on anything already there.
std::optional<TempFile> CreateTempFile(const std::filesystem::path& target) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = target;
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    temp.replace_filename(name);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return TempFile{temp, fd};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void SyncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; the new content is complete whether or not this succeeds.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace

FileContent ReadWholeFile(const std::filesystem::path& path) {
  // O_NONBLOCK: a pipe at the path must not stall the program.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0)
    return {errno == ENOENT || errno == ENOTDIR ? FileContent::State::Missing
                                                : FileContent::State::Unusable,
            {}};
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return {FileContent::State::Unusable, {}};
  FileContent content{FileContent::State::Read, {}};
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {FileContent::State::Unusable, {}};
    }
    content.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  std::optional<mode_t> keptMode;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return false;
    keptMode = existing.st_mode & 07777;
  }

  const std::optional<TempFile> created = CreateTempFile(path);
  if (!created) return false;
  Descriptor temp(created->fd);
  const bool written = (!keptMode || ::fchmod(temp.Get(), *keptMode) == 0) &&
                       WriteAll(temp.Get(), bytes) && ::fsync(temp.Get()) == 0;
  if (!temp.Close() || !written || ::rename(created->path.c_str(), path.c_str()) != 0) {
    ::unlink(created->path.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace tavorin
