// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/photo_index.h"

#include "deck/descriptor.h"
#include "deck/photo_kind.h"
#include "deck/records.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <thread>

namespace {

const char IndexMagic[] = "zwikko-deck index 2\n";

PhotoId IdOf(const FoundFile& file) {
  return {file.Device, file.Inode, file.Size, file.ModifiedNs};
}

// What the first bytes of a file say, and errno where it could not be read.
struct Sniffed {
  FileKind Kind = FileKind::Empty;
  int Error = 0;
  bool Done = false;
};

Sniffed Sniff(const FoundFile& file) {
  Sniffed sniffed;
  sniffed.Done = true;
  if (file.Size == 0)
    return sniffed;
  Descriptor fd(open(file.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.Open())
    sniffed.Error = errno;
  else
    sniffed.Kind = FileKindOfDescriptor(fd.Get(), file.Size, sniffed.Error);
  return sniffed;
}

// Sniffs every file, on a few threads: opening and reading a file costs a
// few system calls, which cores do side by side. Files after the stop flag was
// raised stay not Done.
std::vector<Sniffed> SniffAll(const std::vector<FoundFile>& files, const std::atomic<bool>* stop) {
  std::vector<Sniffed> sniffed(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (!stop || !*stop) && (i = next++) < files.size();)
      sniffed[i] = Sniff(files[i]);
  };
  const std::size_t threads = std::min<std::size_t>(
      std::clamp(std::thread::hardware_concurrency(), 1u, 4u), files.size() / 256 + 1);
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t)
    helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers)
    helper.join();
  return sniffed;
}

} // namespace

IndexRun IndexFolder(const std::string& folder, bool flat, const std::atomic<bool>* stop) {
  IndexRun run;
  SearchResult found = SearchFolder(folder, flat);
  run.Index.Folder = folder;
  run.Skips = std::move(found.Skips);
  const std::vector<Sniffed> sniffed = SniffAll(found.Files, stop);
  for (std::size_t i = 0; i < found.Files.size(); ++i) {
    const FoundFile& file = found.Files[i];
    if (!sniffed[i].Done) {
      run.Stopped = true;
      break;
    }
    const int error = sniffed[i].Error;
    const FileKind kind = sniffed[i].Kind;
    if (error == EACCES)
      run.Skips.push_back({file.Relative, Skipped::Why::UnreadableFile});
    else if (error)
      run.Out.push_back({file.Relative, IndexedOut::Why::Unreadable, error});
    else if (kind == FileKind::Photo)
      run.Index.Photos.push_back({file.Relative, IdOf(file)});
    else
      run.Out.push_back({file.Relative, kind == FileKind::Empty ? IndexedOut::Why::Empty
                                                                : IndexedOut::Why::NotAPhoto});
  }
  return run;
}

int SaveIndex(const std::string& path, const PhotoIndex& index) {
  RecordWriter out;
  for (const char* c = IndexMagic; *c; ++c)
    out.Put(*c);
  out.PutText(index.Folder);
  out.Put(static_cast<std::uint64_t>(index.Photos.size()));
  for (const IndexedPhoto& photo : index.Photos) {
    out.PutText(photo.Relative);
    out.Put(photo.Id);
  }
  return ReplaceFile(path, out.Bytes());
}

std::optional<PhotoIndex> LoadIndex(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.compare(0, sizeof IndexMagic - 1, IndexMagic) != 0)
    return std::nullopt;
  std::string body = bytes.substr(sizeof IndexMagic - 1);
  RecordReader in(body);
  PhotoIndex index;
  std::uint64_t count = 0;
  if (!in.GetText(index.Folder) || !in.Get(count))
    return std::nullopt;
  for (std::uint64_t i = 0; i < count && in.Good(); ++i) {
    IndexedPhoto photo;
    if (in.GetText(photo.Relative) && in.Get(photo.Id))
      index.Photos.push_back(std::move(photo));
  }
  if (!in.Good() || !in.AtEnd())
    return std::nullopt;
  return index;
}
