#pragma once
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/FileSystem.h"

namespace testfs {

// Files kept in memory the way a disk with a page cache keeps them: what was written is
// seen at once, but only fsync makes a file's bytes durable and only an fsync of its
// folder makes the folder's changes (create, rename, unlink) durable. A power cut keeps
// the durable state plus any chosen subset of the folder changes not yet synced, applied
// in order; a killed process keeps everything. Folders exist implicitly.
class MemoryFileSystem : public eng::FileSystem {
 public:
  using Files = std::map<std::string, std::string>;

  // Replaces everything with these files, all durable.
  void Reset(const Files& files) {
    inodes_.clear();
    names_.clear();
    pending_.clear();
    fds_.clear();
    for (const auto& [path, bytes] : files) {
      inodes_.push_back({bytes, bytes});
      names_[path] = int(inodes_.size()) - 1;
    }
    durableNames_ = names_;
  }

  // What a restarted process sees after a kill: every file as last written.
  Files Current() const {
    Files out;
    for (const auto& [path, inode] : names_) out[path] = inodes_[size_t(inode)].data;
    return out;
  }
  // Folder changes not yet synced, the ones a power cut may drop.
  size_t PendingChanges() const { return pending_.size(); }
  // What the disk holds after a power cut that kept the pending changes whose bit is set.
  Files AfterPowerCut(unsigned keptChanges) const {
    std::map<std::string, int> names = durableNames_;
    for (size_t i = 0; i < pending_.size(); ++i)
      if (keptChanges & (1u << i)) Apply(pending_[i], names);
    Files out;
    for (const auto& [path, inode] : names) out[path] = inodes_[size_t(inode)].durable;
    return out;
  }

  int Open(const std::string& path, int flags, mode_t) override {
    if (flags & O_DIRECTORY) {
      if (names_.count(path)) return Fail(ENOTDIR);
      return NewFd({-1, Normal(path), 0});
    }
    auto it = names_.find(path);
    if (it == names_.end()) {
      if (!(flags & O_CREAT)) return Fail(ENOENT);
      inodes_.push_back({});
      Change change{Change::kLink, "", path, int(inodes_.size()) - 1};
      Apply(change, names_);
      pending_.push_back(change);
      it = names_.find(path);
    } else if (flags & O_TRUNC) {
      inodes_[size_t(it->second)].data.clear();
    }
    return NewFd({it->second, "", 0});
  }
  ssize_t Read(int fd, void* buffer, size_t size) override {
    Handle* h = Find(fd);
    if (!h || h->inode < 0) return Fail(EBADF);
    const std::string& data = inodes_[size_t(h->inode)].data;
    const size_t n = h->offset < data.size() ? std::min(size, data.size() - h->offset) : 0;
    std::memcpy(buffer, data.data() + h->offset, n);
    h->offset += n;
    return ssize_t(n);
  }
  ssize_t Write(int fd, const void* bytes, size_t size) override {
    Handle* h = Find(fd);
    if (!h || h->inode < 0) return Fail(EBADF);
    std::string& data = inodes_[size_t(h->inode)].data;
    if (data.size() < h->offset + size) data.resize(h->offset + size);
    data.replace(h->offset, size, static_cast<const char*>(bytes), size);
    h->offset += size;
    return ssize_t(size);
  }
  int Fsync(int fd) override {
    Handle* h = Find(fd);
    if (!h) return Fail(EBADF);
    if (h->inode >= 0) {
      inodes_[size_t(h->inode)].durable = inodes_[size_t(h->inode)].data;
      return 0;
    }
    std::vector<Change> rest;
    for (const Change& c : pending_) {
      if (Folder(c.to.empty() ? c.from : c.to) == h->folder ||
          (!c.from.empty() && Folder(c.from) == h->folder))
        Apply(c, durableNames_);
      else
        rest.push_back(c);
    }
    pending_ = std::move(rest);
    return 0;
  }
  int Close(int fd) override { return fds_.erase(fd) ? 0 : Fail(EBADF); }
  int Fstat(int fd, struct stat* st) override {
    Handle* h = Find(fd);
    if (!h) return Fail(EBADF);
    *st = {};
    st->st_mode = h->inode >= 0 ? S_IFREG : S_IFDIR;
    if (h->inode >= 0) st->st_size = off_t(inodes_[size_t(h->inode)].data.size());
    return 0;
  }
  int Stat(const std::string& path, struct stat* st) override {
    auto it = names_.find(path);
    if (it == names_.end()) return Fail(ENOENT);
    *st = {};
    st->st_mode = S_IFREG;
    st->st_size = off_t(inodes_[size_t(it->second)].data.size());
    return 0;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (!names_.count(from)) return Fail(ENOENT);
    Change change{Change::kRename, from, to, names_[from]};
    Apply(change, names_);
    pending_.push_back(change);
    return 0;
  }
  int Unlink(const std::string& path) override {
    if (!names_.count(path)) return Fail(ENOENT);
    Change change{Change::kUnlink, path, "", -1};
    Apply(change, names_);
    pending_.push_back(change);
    return 0;
  }

 private:
  struct Inode {
    std::string data, durable;
  };
  struct Handle {
    int inode;  // -1: a folder
    std::string folder;
    size_t offset;
  };
  struct Change {
    enum Kind { kLink, kRename, kUnlink } kind;
    std::string from, to;
    int inode;
  };

  static std::string Normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
  }
  static std::string Folder(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return Normal(dir.empty() ? "." : dir);
  }
  // A change whose source a power cut already dropped does nothing.
  static void Apply(const Change& c, std::map<std::string, int>& names) {
    switch (c.kind) {
      case Change::kLink:
        names[c.to] = c.inode;
        break;
      case Change::kRename: {
        auto it = names.find(c.from);
        if (it == names.end() || it->second != c.inode) break;
        names.erase(it);
        names[c.to] = c.inode;
        break;
      }
      case Change::kUnlink:
        names.erase(c.from);
        break;
    }
  }
  static int Fail(int code) {
    errno = code;
    return -1;
  }
  int NewFd(Handle h) {
    fds_[next_] = std::move(h);
    return next_++;
  }
  Handle* Find(int fd) {
    auto it = fds_.find(fd);
    return it == fds_.end() ? nullptr : &it->second;
  }

  std::vector<Inode> inodes_;
  std::map<std::string, int> names_, durableNames_;
  std::vector<Change> pending_;
  std::map<int, Handle> fds_;
  int next_ = 100;
};

}  // namespace testfs
