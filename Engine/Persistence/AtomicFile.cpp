/*
 * Writes files by way of a temporary neighbour: create, write, fsync, rename over the target, then
 * fsync the folder so that the rename itself lasts. One path handles a single file and can keep
 * the old one as a backup; the other prepares a whole set before it renames the first. The
 * temporary name is fixed for each target, so two writers of the same file must not run at once.
 */
#include "Engine/Persistence/AtomicFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

fs::path AtomicFile::TempPath(const fs::path& file) { return fs::path(file.string() + ".tmp"); }
fs::path AtomicFile::BackupPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

fs::path AtomicFile::AsidePath(const fs::path& file) {
    std::error_code ec;
    fs::path aside(file.string() + ".damaged");
    // With .damaged and .damaged.1 present the result is .damaged.2. If the existence check itself
    // fails, it counts as free and the loop ends.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = fs::path(fmt::format("{}.damaged.{}", file.string(), n));
    return aside;
}

bool AtomicFile::WriteDurably(const fs::path& path, std::string_view contents, std::string& error, int mode) {
    // The mode matters only when open creates the file; a leftover temporary is emptied but keeps
    // its permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        // A signal that arrives before any byte is written is no failure; the same piece is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A write may take only part of the data, so the next one continues from here.
        written += size_t(n);
    }
    // The flush runs only once every byte is written.
    const bool ok = written == contents.size() && ::fsync(fd) == 0;
    if (!ok) error = fmt::format("cannot write {}: {}", path.string(), std::strerror(errno));
    // Closing can report a late write error. It counts only if all went well before, so the first
    // error message is kept.
    if (::close(fd) != 0 && ok) {
        error = fmt::format("cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    return ok;
}

// The backup is made by a hard link when the file system has them, so the main file never
// disappears, even for a moment; otherwise by a copy. Both go through a temporary name.
void AtomicFile::KeepBackup(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    const fs::path next(BackupPath(file).string() + ".tmp");
    // link fails when the new name exists, so a leftover from an interrupted run has to go first.
    fs::remove(next, ec);
    // The link is a second name for the old contents. When Replace then renames the new file over
    // the main name, this one still leads to the old data.
    if (::link(file.c_str(), next.c_str()) != 0) {
        fs::copy_file(file, next, fs::copy_options::overwrite_existing, ec);
        if (ec) return;
    }
    // A backup is a best effort: a failure here is not reported and Replace carries on.
    fs::rename(next, BackupPath(file), ec);
}

void AtomicFile::SyncDirectory(const fs::path& directory) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool AtomicFile::Replace(const fs::path& file, std::string_view contents, bool keepBackup, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = fmt::format("cannot create the folder {}: {}", file.parent_path().string(), ec.message());
            return false;
        }
    }
    const fs::path temp = TempPath(file);
    if (!WriteDurably(temp, contents, error)) {
        fs::remove(temp, ec);
        return false;
    }
    // Comes after the new contents are on disk, so a failed write leaves the earlier backup in
    // place.
    if (keepBackup) KeepBackup(file);
    fs::rename(temp, file, ec);
    if (ec) {
        error = fmt::format("cannot replace {}: {}", file.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

bool AtomicFile::ReplaceAll(const std::vector<std::pair<fs::path, std::string>>& files, std::string& error) {
    std::error_code ec;
    size_t written = 0;
    for (; written < files.size(); ++written)
        if (!WriteDurably(TempPath(files[written].first), files[written].second, error, 0666)) break;
    if (written < files.size()) {
        // Includes the index that failed, since its temporary may be half written: a failure at
        // index 1 removes temporaries 0 and 1.
        for (size_t i = 0; i <= written && i < files.size(); ++i) fs::remove(TempPath(files[i].first), ec);
        return false;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        fs::rename(TempPath(files[i].first), files[i].first, ec);
        if (ec) {
            error = fmt::format("cannot replace {}: {}", files[i].first.string(), ec.message());
            // Files before i already have their new contents and keep them; only the temporaries
            // not yet renamed are removed.
            for (size_t j = i; j < files.size(); ++j) fs::remove(TempPath(files[j].first), ec);
            return false;
        }
    }
    // Each folder is flushed once, however many of the files it holds.
    std::vector<fs::path> folders;
    for (auto& [file, contents] : files)
        if (std::find(folders.begin(), folders.end(), file.parent_path()) == folders.end())
            folders.push_back(file.parent_path());
    for (auto& folder : folders) SyncDirectory(folder);
    return true;
}

} // namespace Engine
