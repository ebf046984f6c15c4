// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/deal.h"

#include "deck/language.h"
#include "deck/names.h"
#include "deck/records.h"
#include "game/pair_count.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// New copies tried in one start at most, so that a library of broken files
// never holds a start up for long; the next start tries others.
constexpr int MaxNewCopies = 10 * PairCount;

const char HistoryMagic[] = "zwikko-deck history 1";

PhotoId Identity(const PhotoId& photo) {
  return {photo.Device, photo.Inode, 0, 0};
}

PhotoId IdOfOpen(int fd) {
  struct stat info {};
  fstat(fd, &info);
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The order photos are tried in: at random, those shown longest ago (or never)
// first.
std::vector<std::size_t> DrawOrder(const PhotoIndex& index, const DealHistory& history,
                                   std::mt19937_64& random) {
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> game_of;
  for (std::size_t i = 0; i < history.size(); ++i)
    game_of[{history[i].Device, history[i].Inode}] = i / PairCount + 1;
  std::vector<std::size_t> order(index.Photos.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), random);
  auto age = [&](std::size_t i) {
    auto found = game_of.find({index.Photos[i].Id.Device, index.Photos[i].Id.Inode});
    return found == game_of.end() ? 0 : found->second;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return age(a) < age(b); });
  return order;
}

// A drawn photo on its way into the deal.
struct Drawn {
  const IndexedPhoto* Photo = nullptr;
  std::string Path;
  PhotoId Id;                        // as the file is now
  Descriptor File;                   // the photo, open for reading
  std::optional<TemporaryFile> Copy; // while a copy is being made
  std::optional<CacheRecord> Ready;  // once its copy is whole
};

bool SameBytes(const std::string& a, const std::string& b) {
  Descriptor one(open(a.c_str(), O_RDONLY | O_CLOEXEC)), two(open(b.c_str(), O_RDONLY | O_CLOEXEC));
  if (!one.Open() || !two.Open())
    return false;
  std::vector<char> left(1 << 16), right(1 << 16);
  for (;;) {
    ssize_t n = read(one.Get(), left.data(), left.size());
    ssize_t m = n > 0 ? read(two.Get(), right.data(), static_cast<std::size_t>(n)) : 0;
    if (n != m || n < 0)
      return false;
    if (n == 0)
      return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0)
      return false;
  }
}

class Dealer {
public:
  Dealer(const PhotoIndex& index, CopyCache& cache, const CopyLimits& limits,
         const DealProgress& progress, const std::atomic<bool>* stop, const CopyMaker& make)
      : index_(index), cache_(cache), limits_(limits), progress_(progress), stop_(stop),
        make_(make) {}

  // Opens the photo and finds its copy in the cache; false when it is out
  // for this start (gone, known as refused, or no room to make its copy).
  bool Prepare(Drawn& drawn) {
    drawn.Path = index_.Folder + "/" + drawn.Photo->Relative;
    // Not blocking: a FIFO put in the photo's place since set-up must not
    // hold the start up; it is no regular file and is passed over.
    drawn.File = Descriptor(open(drawn.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!drawn.File.Open()) {
      Say(drawn, errno == ENOENT ? Text("nicht mehr da", "gone since the folder was set up")
                                 : Text("nicht lesbar: ", "cannot be read: ") + ErrorText(errno));
      return false;
    }
    struct stat kind {};
    if (fstat(drawn.File.Get(), &kind) != 0 || !S_ISREG(kind.st_mode)) {
      Say(drawn, Text("keine gewöhnliche Datei mehr", "no longer a regular file"));
      return false;
    }
    drawn.Id = IdOfOpen(drawn.File.Get());
    const CacheRecord* known = cache_.Find(drawn.Id);
    if (known && known->Now == CacheRecord::State::Refused)
      return false; // the photo's own fault, reported when it was found
    if (known && cache_.CopyIsWhole(*known)) {
      drawn.Ready = *known;
      return true;
    }
    if (cache_failed_ || made_ >= MaxNewCopies)
      return false;
    drawn.Copy.emplace(cache_.Folder());
    if (drawn.Copy->Error()) {
      CacheFailed(drawn.Copy->Error());
      drawn.Copy.reset();
      return false;
    }
    ++made_;
    return true;
  }

  // Makes the copies the batch lacks, all at once.
  void MakeMissing(std::vector<Drawn>& batch) {
    std::vector<CopyTask> tasks;
    std::vector<Drawn*> making;
    for (Drawn& drawn : batch) {
      if (drawn.Copy) {
        tasks.push_back({drawn.File.Get(), drawn.Copy->Get()});
        making.push_back(&drawn);
      }
    }
    if (tasks.empty())
      return;
    const int before = done_;
    std::vector<CopyOutcome> outcomes = make_(
        tasks, limits_,
        [&](int done, int total) {
          done_ = before + done;
          if (progress_)
            progress_(done_, before + total);
        },
        stop_);
    for (std::size_t i = 0; i < making.size(); ++i) {
      warnings_ += outcomes[i].Warnings;
      Settle(*making[i], outcomes[i]);
    }
  }

  void Say(const Drawn& drawn, const std::string& why) {
    lines_.push_back(Shown(drawn.Photo->Relative) + ": " + why);
  }
  std::vector<std::string>& Lines() { return lines_; }
  int Warnings() const { return warnings_; }

private:
  static std::string Text(const std::string& german, const std::string& english) {
    return ::Say(german, english);
  }

  void CacheFailed(int error) {
    if (cache_failed_)
      return;
    cache_failed_ = true;
    std::string where = Shown(cache_.Folder());
    lines_.push_back(
        error == ENOSPC || error == EDQUOT
            ? ::Say("kein Platz mehr in ", "no space left in ") + where
            : ::Say("kann nicht in " + where + " schreiben: ", "cannot write in " + where + ": ") +
                  ErrorText(error));
  }

  // What the copy's outcome means: a whole copy is put in place, the photo's
  // own fault remembered, every other failure only said.
  void Settle(Drawn& drawn, const CopyOutcome& outcome) {
    TemporaryFile copy = std::move(*drawn.Copy);
    drawn.Copy.reset();
    switch (outcome.Fault) {
    case CopyFault::None: {
      struct stat info {};
      fstat(copy.Get(), &info);
      if (!IsWholeJpeg(copy.Get(), info.st_size)) {
        Say(drawn, Text("Kopie unvollständig", "the copy came out incomplete"));
        return;
      }
      if (int error = copy.Commit(cache_.CopyPath(drawn.Id)))
        return CacheFailed(error);
      CacheRecord record{drawn.Id,
                         CacheRecord::State::Copied,
                         Refusal::None,
                         outcome.Result.Width,
                         outcome.Result.Height,
                         info.st_size,
                         0,
                         outcome.Result.Seen};
      cache_.Remember(record);
      drawn.Ready = record;
      return;
    }
    case CopyFault::Refused:
      cache_.Remember({drawn.Id,
                       CacheRecord::State::Refused,
                       outcome.Result.Why,
                       outcome.Result.Width,
                       outcome.Result.Height,
                       0,
                       0,
                       {}});
      return Say(drawn, ::Explain(outcome.Result.Why, outcome.Result.Width, outcome.Result.Height));
    case CopyFault::OutOfMemory:
      lines_.push_back(::Say("nicht genug Speicher für ", "not enough memory for ") +
                       Shown(drawn.Photo->Relative));
      return;
    case CopyFault::WriteFailed:
      return CacheFailed(outcome.Error ? outcome.Error : EIO);
    case CopyFault::ReadFailed:
      return Say(drawn, Text("nicht lesbar: ", "cannot be read: ") + ErrorText(outcome.Error));
    case CopyFault::Crashed:
      return Say(drawn,
                 Text("das Lesen brach ab (Absturz des Decoders)", "the decoder crashed on it"));
    case CopyFault::TimedOut:
      return Say(drawn, Text("das Lesen dauerte zu lange", "decoding took too long"));
    case CopyFault::Stopped:
      return;
    }
  }

  const PhotoIndex& index_;
  CopyCache& cache_;
  const CopyLimits& limits_;
  const DealProgress& progress_;
  const std::atomic<bool>* stop_;
  const CopyMaker& make_;
  std::vector<std::string> lines_;
  bool cache_failed_ = false;
  int made_ = 0, done_ = 0, warnings_ = 0;
};

// Whether drawn may join the deal: no exact copy of a photo in it, and like
// none of them. Counts the ones set aside.
bool Joins(const Drawn& drawn, const std::vector<Drawn>& deal, Deal& result) {
  for (const Drawn& other : deal) {
    bool same_file = Identity(other.Id) == Identity(drawn.Id);
    if (same_file || (other.Id.Size == drawn.Id.Size && SameBytes(other.Path, drawn.Path))) {
      ++result.ExactCopies;
      return false;
    }
  }
  for (const Drawn& other : deal) {
    if (LookAlike(other.Ready->Seen, drawn.Ready->Seen)) {
      ++result.LookAlikes;
      return false;
    }
  }
  return true;
}

} // namespace

Deal DrawDeal(const PhotoIndex& index, CopyCache& cache, DealHistory& history,
              std::mt19937_64& random, const CopyLimits& limits, const DealProgress& progress,
              const std::atomic<bool>* stop, const CopyMaker& make) {
  Deal result;
  Dealer dealer(index, cache, limits, progress, stop, make);
  std::vector<std::size_t> order = DrawOrder(index, history, random);
  std::vector<Drawn> deal;
  std::size_t next = 0;
  while (static_cast<int>(deal.size()) < PairCount && next < order.size() && !(stop && *stop)) {
    std::vector<Drawn> batch;
    while (static_cast<int>(deal.size() + batch.size()) < PairCount && next < order.size()) {
      Drawn drawn;
      drawn.Photo = &index.Photos[order[next++]];
      if (dealer.Prepare(drawn))
        batch.push_back(std::move(drawn));
    }
    dealer.MakeMissing(batch);
    for (Drawn& drawn : batch) {
      if (drawn.Ready && Joins(drawn, deal, result)) {
        cache.Remember(*drawn.Ready);
        deal.push_back(std::move(drawn));
      }
    }
  }
  result.Stopped = stop && *stop;
  result.Lines = std::move(dealer.Lines());
  result.Warnings = dealer.Warnings();
  for (const Drawn& drawn : deal) {
    result.Copies.push_back(cache.CopyPath(drawn.Id));
    history.push_back(Identity(drawn.Id));
  }
  std::size_t most = static_cast<std::size_t>(RememberedGames) * PairCount;
  if (history.size() > most)
    history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(most));
  return result;
}

DealHistory LoadHistory(const std::string& path) {
  std::string bytes;
  DealHistory history;
  if (!ReadWholeFile(path, bytes))
    return history;
  RecordReader in(bytes);
  std::string magic;
  if (!in.GetText(magic) || magic != HistoryMagic)
    return history;
  PhotoId id;
  while (in.Get(id))
    history.push_back(id);
  return history;
}

int SaveHistory(const std::string& path, const DealHistory& history) {
  RecordWriter out;
  out.PutText(HistoryMagic);
  for (const PhotoId& id : history)
    out.Put(id);
  return ReplaceFile(path, out.Bytes());
}
