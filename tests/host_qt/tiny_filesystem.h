#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tollory::testing {

// A small tmpfs mounted on a temporary folder for as long as the object lives, so that a test
// can fill the disk or make it read-only. Mounting takes root; where it is refused, mounted()
// is false and whyNot() says why.
class TinyFilesystem {
 public:
  static inline const QString kFillerName = "filler";

  explicit TinyFilesystem(qint64 bytes);
  ~TinyFilesystem();
  TinyFilesystem(const TinyFilesystem&) = delete;
  TinyFilesystem& operator=(const TinyFilesystem&) = delete;

  bool mounted() const { return mounted_; }
  // True when mounting failed only for want of the right to mount.
  bool refused() const { return refused_; }
  QString whyNot() const { return whyNot_; }
  QString path() const { return folder_.path(); }

  // Writes the filler file until the disk is full, then gives back `spare` bytes; false when
  // the disk does not end up with exactly `spare` bytes free.
  bool FillLeaving(qint64 spare);
  bool Unfill();
  bool MakeReadOnly();

 private:
  QTemporaryDir folder_;
  qint64 bytes_;
  bool mounted_ = false;
  bool refused_ = false;
  QString whyNot_;
};

// Lowers this process's file size limit for as long as the object lives: a write past it fails
// as on a full disk, without privileges.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64 bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool active() const { return active_; }

 private:
  bool active_ = false;
  unsigned long long previous_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace tollory::testing
