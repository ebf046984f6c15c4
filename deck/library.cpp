// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/library.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <glib.h>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vips/vips.h>

namespace {

// What the cache knows of one photo; kept in KEY.info beside the copy KEY.jpg.
struct Entry {
  const FoundFile* File = nullptr;
  std::string Key;
  std::string Content; // SHA-256 of the photo's bytes
  enum class State { Unknown, Hashed, Copied, Refused } Now = State::Unknown;
  Refusal Why = Refusal::None;
  int Width = 0, Height = 0;
  Likeness Seen;
  bool HashedNow = false; // the content hash was taken in this run
};

std::string KeyOf(const FoundFile& file) {
  std::uint64_t hash = 1469598103934665603ull;
  std::string text =
      file.Path + '\n' + std::to_string(file.Size) + '\n' + std::to_string(file.ModifiedNs);
  for (unsigned char c : text)
    hash = (hash ^ c) * 1099511628211ull;
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return key;
}

std::string ContentOf(const std::string& path) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    g_checksum_update(sum, reinterpret_cast<const guchar*>(block.data()), in.gcount());
  }
  std::string content = in.bad() ? std::string() : g_checksum_get_string(sum);
  g_checksum_free(sum);
  return content;
}

// Writes bytes to path through a temporary name in the same folder.
bool WriteWhole(const std::string& path, const void* data, std::size_t size) {
  std::string temporary = path + ".tmp-" + std::to_string(getpid()) + "-" +
                          std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, bytes + written, size - written);
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
  }
  bool good = written == size && close(fd) == 0;
  if (good && rename(temporary.c_str(), path.c_str()) == 0)
    return true;
  unlink(temporary.c_str());
  return false;
}

// The info file: a first line naming the format, then the photo's path, size
// and time, its content hash, and its state.
void Save(const std::string& cache, const Entry& entry) {
  std::ostringstream text;
  text << "zwikko-deck copy 1\n"
       << entry.File->Path << '\n'
       << entry.File->Size << ' ' << entry.File->ModifiedNs << '\n'
       << entry.Content << '\n';
  if (entry.Now == Entry::State::Copied) {
    text << "copy " << entry.Width << ' ' << entry.Height << ' ';
    for (unsigned char value : entry.Seen.Pixels)
      text << "0123456789abcdef"[value >> 4] << "0123456789abcdef"[value & 15];
    text << '\n';
  } else if (entry.Now == Entry::State::Refused) {
    text << "refused " << static_cast<int>(entry.Why) << ' ' << entry.Width << ' ' << entry.Height
         << '\n';
  } else {
    text << "hashed\n";
  }
  std::string bytes = text.str();
  WriteWhole(cache + "/" + entry.Key + ".info", bytes.data(), bytes.size());
}

bool ReadLook(const std::string& hex, Likeness& look) {
  if (hex.size() != look.Pixels.size() * 2)
    return false;
  for (std::size_t i = 0; i < look.Pixels.size(); ++i) {
    unsigned value = 0;
    if (std::sscanf(hex.c_str() + 2 * i, "%2x", &value) != 1)
      return false;
    look.Pixels[i] = static_cast<unsigned char>(value);
  }
  return true;
}

void Load(const std::string& cache, Entry& entry) {
  std::ifstream in(cache + "/" + entry.Key + ".info");
  std::string format, path, state;
  std::int64_t size = 0, modified = 0;
  if (!std::getline(in, format) || format != "zwikko-deck copy 1" || !std::getline(in, path) ||
      path != entry.File->Path || !(in >> size >> modified) || size != entry.File->Size ||
      modified != entry.File->ModifiedNs || !(in >> entry.Content >> state))
    return;
  if (state == "copy") {
    std::string look;
    if (in >> entry.Width >> entry.Height >> look && ReadLook(look, entry.Seen) &&
        access((cache + "/" + entry.Key + ".jpg").c_str(), R_OK) == 0)
      entry.Now = Entry::State::Copied;
    else
      entry.Now = Entry::State::Hashed;
  } else if (state == "refused") {
    int why = 0;
    if (in >> why >> entry.Width >> entry.Height && why > 0 &&
        why <= static_cast<int>(Refusal::Damaged)) {
      entry.Why = static_cast<Refusal>(why);
      entry.Now = Entry::State::Refused;
    }
  } else if (state == "hashed" && entry.Content.size() == 64) {
    entry.Now = Entry::State::Hashed;
  }
}

// Runs work(i) for i in [0, count) on a worker per core.
void OnAllCores(std::size_t count, const std::function<void(std::size_t)>& work,
                const std::atomic<bool>* stop) {
  std::atomic<std::size_t> next{0};
  unsigned workers = std::max(
      1u, std::min<unsigned>(std::thread::hardware_concurrency(), static_cast<unsigned>(count)));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (std::size_t i; (!stop || !*stop) && (i = next++) < count;)
        work(i);
      vips_thread_shutdown();
    });
  }
  for (std::thread& thread : threads)
    thread.join();
}

// Deletes what the cache holds beyond the keys in use: copies of photos gone or
// changed, and temporary files an interrupted run left behind.
void Prune(const std::string& cache, const std::set<std::string>& keys) {
  for (const std::string& name : FolderNames(cache).value_or(std::vector<std::string>{})) {
    if (name == ".lock")
      continue;
    std::string key = name.substr(0, name.find('.'));
    bool ours = name.size() == key.size() + 4 || name.size() == key.size() + 5;
    if (!ours || !keys.count(key) || name.find(".tmp-") != std::string::npos)
      unlink((cache + "/" + name).c_str());
  }
}

int Find(std::vector<int>& parent, int i) {
  while (parent[i] != i)
    i = parent[i] = parent[parent[i]];
  return i;
}

} // namespace

Library PrepareLibrary(const std::string& folder, bool flat, const std::string& cache,
                       const ProgressReport& progress, const std::atomic<bool>* stop) {
  SearchResult found = SearchFolder(folder, flat);
  Library library;
  library.Skips = found.Skips;

  // One run at a time works in a deck's cache.
  int lock = open((cache + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0)
    flock(lock, LOCK_EX);

  std::vector<Entry> entries(found.Files.size());
  std::set<std::string> keys;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].File = &found.Files[i];
    entries[i].Key = KeyOf(found.Files[i]);
    keys.insert(entries[i].Key);
    Load(cache, entries[i]);
  }
  Prune(cache, keys);

  std::vector<std::size_t> unhashed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Now == Entry::State::Unknown)
      unhashed.push_back(i);
  }
  OnAllCores(
      unhashed.size(),
      [&](std::size_t n) {
        Entry& entry = entries[unhashed[n]];
        entry.Content = ContentOf(entry.File->Path);
        if (!entry.Content.empty()) {
          entry.Now = Entry::State::Hashed;
          entry.HashedNow = true;
        }
      },
      stop);

  // Of photos with the same bytes only the first is copied; the others are
  // duplicates of it, or share its refusal.
  std::map<std::string, std::size_t> first_of;
  std::vector<std::size_t> to_copy;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Now == Entry::State::Unknown)
      continue; // unreadable after all, or stopped
    auto [kept, fresh] = first_of.emplace(entries[i].Content, i);
    if (fresh && entries[i].Now == Entry::State::Hashed)
      to_copy.push_back(i);
  }
  std::mutex report;
  int done = 0;
  if (progress && !to_copy.empty())
    progress(0, static_cast<int>(to_copy.size()));
  OnAllCores(
      to_copy.size(),
      [&](std::size_t n) {
        Entry& entry = entries[to_copy[n]];
        CopyResult copy = MakeCopy(entry.File->Path);
        if (copy.Made &&
            WriteWhole(cache + "/" + entry.Key + ".jpg", copy.Jpeg.data(), copy.Jpeg.size())) {
          entry.Now = Entry::State::Copied;
          entry.Seen = copy.Seen;
        } else {
          entry.Now = Entry::State::Refused;
          entry.Why = copy.Made ? Refusal::Damaged : copy.Why;
        }
        entry.Width = copy.Width;
        entry.Height = copy.Height;
        Save(cache, entry);
        std::lock_guard<std::mutex> guard(report);
        ++done;
        if (progress)
          progress(done, static_cast<int>(to_copy.size()));
      },
      stop);
  // Photos hashed but not copied keep their hash for the next run.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Now == Entry::State::Hashed && entries[i].HashedNow)
      Save(cache, entries[i]);
  }
  library.Stopped = stop && *stop;
  if (lock >= 0)
    close(lock);

  std::vector<std::size_t> usable;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    auto kept = first_of.find(entry.Content);
    if (entry.Now == Entry::State::Unknown || kept == first_of.end())
      continue;
    const Entry& first = entries[kept->second];
    if (kept->second != i && first.Now == Entry::State::Copied) {
      library.Duplicates.push_back({entry.File->Relative, first.File->Relative});
    } else if (first.Now == Entry::State::Refused) {
      library.Refused.push_back({entry.File->Relative, first.Why, first.Width, first.Height});
    } else if (kept->second == i && entry.Now == Entry::State::Copied) {
      usable.push_back(i);
    }
  }

  // Groups of look-alikes: photos joined by any chain of look-alike pairs.
  std::vector<int> parent(usable.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t a = 0; a < usable.size(); ++a) {
    for (std::size_t b = a + 1; b < usable.size(); ++b) {
      if (LookAlike(entries[usable[a]].Seen, entries[usable[b]].Seen))
        parent[Find(parent, static_cast<int>(b))] = Find(parent, static_cast<int>(a));
    }
  }
  std::map<int, int> group_of_root;
  for (std::size_t n = 0; n < usable.size(); ++n) {
    const Entry& entry = entries[usable[n]];
    auto [group, fresh] = group_of_root.emplace(Find(parent, static_cast<int>(n)), library.Groups);
    if (fresh)
      ++library.Groups;
    else
      ++library.NearCopies;
    library.Photos.push_back(
        {entry.File->Relative, cache + "/" + entry.Key + ".jpg", group->second});
  }
  return library;
}
