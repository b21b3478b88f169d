/*
 * Keeps integers and strings in a map and carries them to and from a JSON file. Open reads the
 * main file and falls back to the backup, recording in two flags what a later save may do: whether
 * the file on disk deserves to become the backup, and whether it must not be touched at all. The
 * getters and setters work on memory alone; only Save writes, handing the serialised map to
 * AtomicFile.
 */
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Core/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Quote.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/AtomicFile.h"
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Unsigned numbers are compared as such: 18446744073709551615 is not -1.
bool FitsAnInt(const json& value) {
    // The JSON parser stores non-negative whole numbers as unsigned and negative ones as signed,
    // so both branches are needed.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}
} // namespace

PreferenceStore& PreferenceStore::Current() { return Runtime::Current().Global<PreferenceStore>(); }

PreferenceStore::ReadResult PreferenceStore::Parse(const std::string& text) {
    ReadResult r;
    std::string problem;
    std::optional<json> parsed = JsonText::Parse(text, problem);
    if (!parsed) return {FileState::Damaged, {}, problem};
    const json& doc = *parsed;
    // Valid JSON such as [1, 2] or 7 is still damaged here, because only an object has keys.
    if (!doc.is_object()) return {FileState::Damaged, {}, "not a JSON object"};
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            r.values[key] = value.get<std::string>();
        } else if (FitsAnInt(value)) {
            // FitsAnInt has checked the range, so the conversion cannot cut the number.
            r.values[key] = value.get<int>();
        } else {
            // One unusable value condemns the whole file, and the values read so far are dropped
            // with it. 1.5, true, null and 3000000000 all end here, the last because it does not
            // fit an int.
            return {FileState::Damaged,
                    {},
                    fmt::format("the value of {} is neither a whole number nor text", Quote::Short(key))};
        }
    }
    r.state = FileState::Good;
    return r;
}

PreferenceStore::ReadResult PreferenceStore::Read(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A default ReadResult means Missing, which Open treats as no damage at all.
    if (status.type() == fs::file_type::not_found) return {};
    // A pipe or a device may never end, and a folder reads as nothing: neither is a preference file.
    if (!ec && !fs::is_regular_file(status)) return {FileState::Unreadable, {}, "it is not a regular file"};
    // If the status could not be had for another reason, such as permissions, the attempt to open
    // decides.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) return {FileState::Unreadable, {}, std::strerror(errno)};
    return Parse(text.str());
}

std::string PreferenceStore::KeepAside(const fs::path& file, const std::string& problem) {
    std::error_code ec;
    const fs::path aside = AtomicFile::AsidePath(file);
    fs::rename(file, aside, ec);
    if (ec) {
        // Only the main file blocks saving; a backup that cannot be moved leaves the flag alone.
        // Once set, it stays set until the next Open.
        _fileIsBlocking = _fileIsBlocking || file == *_file;
        return fmt::format("{} is damaged ({}) and could not be moved aside: {}", file.string(), problem, ec.message());
    }
    return fmt::format("{} is damaged ({}); kept it as {}", file.string(), problem, aside.string());
}

void PreferenceStore::Open(fs::path file) {
    _file = std::move(file);
    _values.clear();
    // Both flags describe the file bound before, so they start afresh with each Open.
    _fileIsGood = _fileIsBlocking = false;
    ReadResult main = Read(*_file);
    if (main.state == FileState::Good) {
        _values = std::move(main.values);
        // Lets the next Save keep this file as the backup.
        _fileIsGood = true;
        return;
    }
    const fs::path backupPath = AtomicFile::BackupPath(*_file);
    std::string what;
    if (main.state == FileState::Damaged) what = KeepAside(*_file, main.problem);
    if (main.state == FileState::Unreadable) {
        // An unreadable file may still hold good data, so unlike a damaged one it is not renamed,
        // and Save will refuse to replace it.
        _fileIsBlocking = true;
        what = fmt::format("{} cannot be read ({}); it will not be overwritten", _file->string(), main.problem);
    }
    ReadResult backup = Read(backupPath);
    if (backup.state == FileState::Good) {
        _values = std::move(backup.values);
        Log::Warning("Preferences: {}; restored from {}", what.empty() ? _file->string() + " is missing" : what,
                     backupPath.string());
        // _fileIsGood stays false here, so the first Save leaves the backup just used as it is.
        // The main file comes back only with that Save.
        return;
    }
    if (!what.empty()) Log::Warning("Preferences: {}; starting from the defaults", what);
    // A damaged backup is kept aside too, so that no later save replaces it unseen.
    if (backup.state == FileState::Damaged) Log::Warning("Preferences: {}", KeepAside(backupPath, backup.problem));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if gives null when the key holds a string, so a value of the other type reads as the
    // default.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // Replaces the type as well as the value: a key that held text holds a number afterwards.
    if (!_held) _values.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!_held) _values.insert_or_assign(std::string(key), std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void PreferenceStore::DeleteAll() { _values.clear(); }

std::string PreferenceStore::Serialise() const {
    json doc = json::object();
    // The visit writes an int as a JSON number and a string as JSON text, so Parse gets back the
    // same type.
    for (const auto& [key, value] : _values) std::visit([&, &k = key](const auto& v) { doc[k] = v; }, value);
    // Text typed by the player may hold broken UTF-8; it is stored with replacement characters.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save() {
    // With no file bound, or while held, there is nothing to write, and that counts as success.
    if (!_file || _held) return true;
    if (_fileIsBlocking) {
        Log::Warning("Preferences: not saved: {} could not be read or moved aside, and is kept as it is",
                     _file->string());
        return false;
    }
    std::string error;
    // The old file becomes the backup only if it was read as good or written by an earlier Save.
    if (!AtomicFile::Replace(*_file, Serialise(), _fileIsGood, error)) {
        Log::Warning("Preferences: not saved: {}", error);
        return false;
    }
    // The file on disk is now our own output, so the next Save may keep it as the backup.
    _fileIsGood = true;
    return true;
}

} // namespace Engine
