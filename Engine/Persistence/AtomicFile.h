#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// the new contents go to "<file>.tmp", are flushed to disk, then renamed over the file.
class AtomicFile {
public:
    // With keepBackup, the file being replaced is first kept as "<file>.bak". Returns false and
    // fills error when the file could not be written; the old file is then untouched.
    static bool Replace(const std::filesystem::path& file, std::string_view contents, bool keepBackup,
                        std::string& error);

    // Several files that belong together: every new one is written and flushed first, and only
    // then are they renamed into place, so a failed write (a full disk) leaves every old file as
    // it was. Made readable by all, as outputs are (the umask applies).
    static bool ReplaceAll(const std::vector<std::pair<std::filesystem::path, std::string>>& files, std::string& error);

    static std::filesystem::path TempPath(const std::filesystem::path& file);
    static std::filesystem::path BackupPath(const std::filesystem::path& file);
    // "<file>.damaged", or "<file>.damaged.1", ... whichever does not exist yet.
    static std::filesystem::path AsidePath(const std::filesystem::path& file);

private:
    static bool WriteDurably(const std::filesystem::path& path, std::string_view contents, std::string& error,
                             int mode = 0600);
    static void KeepBackup(const std::filesystem::path& file);
    static void SyncDirectory(const std::filesystem::path& directory);
};

} // namespace Engine
