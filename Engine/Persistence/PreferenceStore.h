#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Integers and strings by key, kept for the player across launches. One per runtime:
// PreferenceStore::Current(). Open binds it to a JSON file; without one it lives in memory.
//
// Saving is atomic and keeps "<file>.bak", the previous good file. Loading is tolerant: a damaged
// file is renamed to "<file>.damaged" (one log line names it) and the backup, if good, is used;
// a file that cannot be read at all blocks saving rather than being overwritten.
class PreferenceStore {
public:
    static PreferenceStore& Current();

    void Open(std::filesystem::path file);
    const std::optional<std::filesystem::path>& File() const { return _file; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file now. False (with one log line) when it could not be written.
    bool Save();
    // Held, changes and saves are ignored: a continued match played again from its recording
    // leaves the player's preferences as they are now, whatever the recording did to them.
    void SetHeld(bool held) { _held = held; }

    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

private:
    enum class FileState { Missing, Good, Damaged, Unreadable };
    struct ReadResult {
        FileState state = FileState::Missing;
        Values values;
        std::string problem;
    };
    static ReadResult Read(const std::filesystem::path& file);
    static ReadResult Parse(const std::string& text);
    std::string Serialise() const;
    // Renames a damaged file out of the way; the log line says where it went.
    std::string KeepAside(const std::filesystem::path& file, const std::string& problem);

    Values _values;
    std::optional<std::filesystem::path> _file;
    bool _fileIsGood = false;     // the file on disk is one we may keep as the backup
    bool _fileIsBlocking = false; // a file we could not read or move away: never overwrite it
    bool _held = false;
};

} // namespace Engine
