/*
 * Sets up the conditions for disk-full and read-only tests: a tmpfs sized to order, and a lowered
 * file size limit that needs no root. A constructor cannot return failure, so each outcome is left
 * in flags that callers check before relying on the object. FillLeaving and Unfill work on one
 * filler file inside the mount, and the destructors undo what the constructors changed. Off Linux
 * the same members exist but report refusal or failure.
 */
#include "tests/host_qt/tiny_filesystem.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace tollory::testing {

#ifdef Q_OS_LINUX

namespace {

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

TinyFilesystem::TinyFilesystem(qint64 bytes) : bytes_(bytes) {
  if (geteuid() != 0) {
    refused_ = true;
    whyNot_ = "mounting a small filesystem for the full-disk test needs root";
    return;
  }
  // This failure leaves refused_ false, so it stays distinguishable from a missing privilege.
  if (!folder_.isValid()) {
    whyNot_ = "no temporary folder to mount on";
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(bytes_) + ",mode=0700";
  if (mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
            options.constData()) != 0) {
    // errno is read straight after mount, before another call can overwrite it.
    refused_ = errno == EPERM || errno == EACCES;
    whyNot_ = "cannot mount a tmpfs for the full-disk test: " + ErrnoText();
    return;
  }
  mounted_ = true;
}

TinyFilesystem::~TinyFilesystem() {
  // MNT_DETACH unmounts even while a file is still open. This body runs before folder_ is
  // destroyed, so the temporary folder is unmounted before its own removal.
  if (mounted_) umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool TinyFilesystem::FillLeaving(qint64 spare) {
  QFile filler(QDir(path()).filePath(kFillerName));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray page(4096, 'f');
  while (filler.write(page) == page.size()) {
  }
  // Space comes back in whole pages: with 4096-byte pages a spare of 8192 frees two, while 5000
  // frees only one and the check below returns false.
  if (!filler.resize(filler.size() - spare)) return false;
  filler.close();
  struct statvfs info {};
  if (statvfs(QFile::encodeName(path()).constData(), &info) != 0) return false;
  return static_cast<qint64>(info.f_bavail * info.f_frsize) == spare;
}

bool TinyFilesystem::Unfill() { return QFile::remove(QDir(path()).filePath(kFillerName)); }

bool TinyFilesystem::MakeReadOnly() {
  const QByteArray options = "size=" + QByteArray::number(bytes_);
  // A remount replaces the mount flags, so nosuid and nodev are repeated. It fails while a file
  // there is open for writing.
  return mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs",
               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, options.constData()) == 0;
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_ = limit.rlim_cur;
  // Past the limit a write fails with EFBIG instead of the signal ending the process.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  if (previousHandler_ == SIG_ERR) return;
  // Only the soft limit moves; the untouched hard limit lets the destructor raise it again without
  // privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (!active_) std::signal(SIGXFSZ, previousHandler_);
}

FileSizeLimit::~FileSizeLimit() {
  if (!active_) return;
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    // The limit goes back before the signal handler, so no write meets the low limit with SIGXFSZ
    // active.
    limit.rlim_cur = static_cast<rlim_t>(previous_);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::signal(SIGXFSZ, previousHandler_);
}

#else

TinyFilesystem::TinyFilesystem(qint64 bytes) : bytes_(bytes) {
  refused_ = true;
  whyNot_ = "mounting a small filesystem for the full-disk test needs Linux";
}
TinyFilesystem::~TinyFilesystem() = default;
bool TinyFilesystem::FillLeaving(qint64) { return false; }
bool TinyFilesystem::Unfill() { return false; }
bool TinyFilesystem::MakeReadOnly() { return false; }
FileSizeLimit::FileSizeLimit(qint64) {}
FileSizeLimit::~FileSizeLimit() = default;

#endif

}  // namespace tollory::testing
