#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shown texts by key, one table a language: Assets/Languages/<code>.json, a flat JSON object
// of key to text, listed in Assets/Languages/languages.json. One per runtime:
// Translations::Current(). A key the chosen table lacks shows the English text (one log line the
// first time); log lines are never translated.
class Translations {
public:
    struct Language {
        std::string code;                 // "en", "zh-Hans"
        std::string name;                 // in its own language, as the LANGUAGE choice shows it
        std::vector<int> systemLanguages; // the device's language numbers that pick it, the main one first
        bool rightToLeft = false;
    };
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* englishCode = "en";
    static constexpr const char* preferenceKey = "language"; // the stored LANGUAGE choice

    static Translations& Current();

    void SetRoot(std::filesystem::path assetsRoot);
    // The shipped languages in the order the LANGUAGE choice offers them.
    const std::vector<Language>& Languages();
    const Language* Find(std::string_view code);
    // The shipped language for a device language number; English where none is shipped.
    const Language& ForSystemLanguage(int number);

    // Switches the shown texts to a shipped language. Throws TranslationError, naming the file,
    // when the table is damaged; the texts shown before stay.
    void Use(std::string_view code);
    const Language& Chosen();
    const std::string& Text(std::string_view key);
    // Changes whenever the language does, so labels know to look their text up again.
    uint64_t Generation() const { return _generation; }

    // The text with "{name}" replaced by value, for texts that carry a figure.
    static std::string Filled(std::string_view text, std::string_view name, std::string_view value);
    // A table file read and checked: a JSON object of non-empty keys to strings.
    static Table ReadTable(const std::filesystem::path& file);
    std::filesystem::path TableFile(std::string_view code);

private:
    void LoadList();
    const Table& English();

    std::optional<std::filesystem::path> _root;
    std::optional<std::vector<Language>> _languages;
    std::optional<Table> _english;
    Table _table;
    size_t _current = 0; // into Languages()
    bool _loaded = false;
    uint64_t _generation = 1;
    std::set<std::string, std::less<>> _reported; // missing keys already logged
};

} // namespace Engine
