// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/copy_cache.h"

#include "deck/records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char RecordsName[] = "copies";
const char RecordsMagic[] = "zwikko-deck copies 2";

std::string KeyOf(const PhotoId& photo) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&photo);
  for (std::size_t i = 0; i < sizeof photo; ++i)
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return key;
}

bool ReadAt(int fd, unsigned char* bytes, std::size_t size, off_t at) {
  return pread(fd, bytes, size, at) == static_cast<ssize_t>(size);
}

} // namespace

bool IsWholeJpeg(int fd, std::int64_t size) {
  struct stat info {};
  unsigned char start[3], end[2];
  return size > 4 && fstat(fd, &info) == 0 && info.st_size == size &&
         ReadAt(fd, start, sizeof start, 0) && ReadAt(fd, end, sizeof end, size - 2) &&
         start[0] == 0xff && start[1] == 0xd8 && start[2] == 0xff && end[0] == 0xff &&
         end[1] == 0xd9;
}

CopyCache::CopyCache(const std::string& folder) : folder_(folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  lock_ = Descriptor(open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (lock_.Open())
    flock(lock_.Get(), LOCK_EX);
  std::string bytes;
  if (!ReadWholeFile(folder + "/" + RecordsName, bytes))
    return;
  RecordReader in(bytes);
  std::string magic;
  std::uint32_t size = 0;
  std::uint64_t count = 0;
  if (!in.GetText(magic) || magic != RecordsMagic || !in.Get(size) || size != sizeof(CacheRecord) ||
      !in.Get(now_) || !in.Get(count))
    return;
  for (std::uint64_t i = 0; i < count; ++i) {
    CacheRecord record;
    if (!in.Get(record))
      break;
    bool known = record.Now == CacheRecord::State::Copied ||
                 (record.Now == CacheRecord::State::Refused && record.Why > Refusal::None &&
                  record.Why <= Refusal::Damaged);
    if (known)
      records_.push_back(record);
  }
  ++now_;
}

const CacheRecord* CopyCache::Find(const PhotoId& photo) const {
  for (const CacheRecord& record : records_) {
    if (record.Photo == photo)
      return &record;
  }
  return nullptr;
}

std::string CopyCache::CopyPath(const PhotoId& photo) const {
  return folder_ + "/" + KeyOf(photo) + ".jpg";
}

bool CopyCache::CopyIsWhole(const CacheRecord& record) const {
  Descriptor fd(open(CopyPath(record.Photo).c_str(), O_RDONLY | O_CLOEXEC));
  return fd.Open() && IsWholeJpeg(fd.Get(), record.CopyBytes);
}

void CopyCache::Remember(CacheRecord record) {
  record.LastUsed = now_;
  for (CacheRecord& known : records_) {
    if (known.Photo == record.Photo) {
      known = record;
      return;
    }
  }
  records_.push_back(record);
}

void CopyCache::Forget(const PhotoId& photo) {
  std::erase_if(records_, [&](const CacheRecord& record) { return record.Photo == photo; });
  unlink(CopyPath(photo).c_str());
}

int CopyCache::Save() {
  // Newest first: what is cut from the end goes.
  std::stable_sort(
      records_.begin(), records_.end(),
      [](const CacheRecord& a, const CacheRecord& b) { return a.LastUsed > b.LastUsed; });
  std::vector<CacheRecord> kept;
  std::size_t copies = 0, verdicts = 0;
  std::int64_t bytes = 0;
  for (const CacheRecord& record : records_) {
    bool copied = record.Now == CacheRecord::State::Copied;
    bool room = copied ? copies < MaxCachedCopies && bytes + record.CopyBytes <= MaxCachedBytes
                       : verdicts < MaxVerdicts;
    if (!room)
      continue;
    kept.push_back(record);
    copied ? (++copies, bytes += record.CopyBytes) : ++verdicts;
  }
  records_ = std::move(kept);
  std::set<std::string> named{RecordsName, ".lock"};
  for (const CacheRecord& record : records_) {
    if (record.Now == CacheRecord::State::Copied)
      named.insert(KeyOf(record.Photo) + ".jpg");
  }
  for (const std::string& name : FolderNames(folder_).value_or(std::vector<std::string>{})) {
    if (!named.count(name))
      unlink((folder_ + "/" + name).c_str());
  }
  RecordWriter out;
  out.PutText(RecordsMagic);
  out.Put(static_cast<std::uint32_t>(sizeof(CacheRecord)));
  out.Put(now_);
  out.Put(static_cast<std::uint64_t>(records_.size()));
  for (const CacheRecord& record : records_)
    out.Put(record);
  return ReplaceFile(folder_ + "/" + RecordsName, out.Bytes());
}
