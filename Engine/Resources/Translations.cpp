/*
 * Answers text lookups from the chosen language's table, then from the English one, and last with
 * the key itself. Files are read on first need: the language list by Languages, the English table
 * by English, and English becomes the choice if Text or Chosen is called before Use. The list has
 * to load before a table can be chosen, because a code is accepted only if it is listed. A damaged
 * file surfaces as a TranslationError from whichever call needed it, so even a plain lookup can
 * throw.
 */
#include "Engine/Resources/Translations.h"
#include "Engine/Core/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/TextResources.h"
#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// Both a file that cannot be opened and one that does not parse end in a TranslationError that
// starts with the file's path.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TranslationError(fmt::format("{}: cannot be read", file.string()));
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string problem;
    auto doc = JsonText::Parse(bytes.str(), problem);
    if (!doc) throw TranslationError(fmt::format("{}: {}", file.string(), problem));
    return *doc;
}

// Codes become file names: letters, digits and '-' only, so none can name another folder.
bool IsPlainCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}
} // namespace

Translations& Translations::Current() { return Runtime::Current().Global<Translations>(); }

// Replacing the whole object drops the list, the tables and the choice read from the former root,
// so they load again from the new one. References handed out earlier by Text, Find or Languages
// end here.
void Translations::SetRoot(std::filesystem::path assetsRoot) {
    *this = Translations();
    // Has to follow the reset, which clears the root too.
    _root = std::move(assetsRoot);
}

std::filesystem::path Translations::TableFile(std::string_view code) {
    if (!_root) _root = TextResources::DefaultRoot();
    return *_root / "Languages" / (std::string(code) + ".json");
}

std::string Translations::Filled(std::string_view text, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    std::string out(text);
    // The search goes on behind the inserted value, so a value that itself contains the mark
    // cannot loop forever. With name "n" and value "3", "{n} of {n}" becomes "3 of {n}", the
    // search resumes at 1, and the result is "3 of 3".
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
        out.replace(at, mark.size(), value);
    return out;
}

Translations::Table Translations::ReadTable(const std::filesystem::path& file) {
    nlohmann::json doc = ReadJson(file);
    if (!doc.is_object()) throw TranslationError(fmt::format("{}: expected an object of key to text", file.string()));
    Table table;
    for (auto& [key, value] : doc.items()) {
        if (key.empty()) throw TranslationError(fmt::format("{}: a text has an empty key", file.string()));
        if (!value.is_string())
            throw TranslationError(fmt::format("{}: \"{}\": expected a text in double quotes", file.string(), key));
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

void Translations::LoadList() {
    const std::filesystem::path file = TableFile("languages");
    nlohmann::json doc = ReadJson(file);
    if (!doc.is_array() || doc.empty())
        throw TranslationError(fmt::format("{}: expected a list of languages", file.string()));
    // Filled aside and stored only at the end, so a bad entry leaves the list unset and the next
    // call reads the file again.
    std::vector<Language> list;
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& entry = doc[i];
        // Entries are counted from 0, so a fault in the second one is reported as language 1.
        auto where = [&](std::string_view what) {
            return TranslationError(fmt::format("{}: language {}: {}", file.string(), i, what));
        };
        // The order of the tests matters: operator[] on a const JSON object needs the key to
        // exist, so contains comes before each lookup.
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() || !entry.contains("name") ||
            !entry["name"].is_string() || !entry.contains("system") || !entry["system"].is_array() ||
            entry["system"].empty())
            throw where("expected \"code\", \"name\" and \"system\" (a list of language numbers)");
        Language language{entry["code"], entry["name"], {}, false};
        for (const nlohmann::json& number : entry["system"]) {
            // The range is checked on the wide type, before the value is narrowed to int below.
            if (!number.is_number_integer() || number.get<long long>() < 0 || number.get<long long>() > 42)
                throw where("\"system\" holds language numbers from 0 to 42");
            language.systemLanguages.push_back(number.get<int>());
        }
        if (entry.contains("rightToLeft")) {
            if (!entry["rightToLeft"].is_boolean()) throw where("\"rightToLeft\" is true or false");
            language.rightToLeft = entry["rightToLeft"];
        }
        if (!IsPlainCode(language.code)) throw where("the code may hold only letters, digits and '-'");
        for (const Language& other : list)
            if (other.code == language.code) throw where(fmt::format("\"{}\" is listed twice", language.code));
        list.push_back(std::move(language));
    }
    // ForSystemLanguage falls back to the first entry, which makes this position a rule and not
    // just a matter of display.
    if (list.front().code != englishCode)
        throw TranslationError(fmt::format("{}: English (\"en\") must come first", file.string()));
    _languages = std::move(list);
}

const std::vector<Translations::Language>& Translations::Languages() {
    if (!_languages) LoadList();
    return *_languages;
}

// The pointer leads into the cached list and stays good until SetRoot.
const Translations::Language* Translations::Find(std::string_view code) {
    for (const Language& language : Languages())
        if (language.code == code) return &language;
    return nullptr;
}

// If two languages claim the same number, the one listed first wins.
const Translations::Language& Translations::ForSystemLanguage(int number) {
    for (const Language& language : Languages())
        for (int n : language.systemLanguages)
            if (n == number) return language;
    return Languages().front();
}

const Translations::Table& Translations::English() {
    if (!_english) _english = ReadTable(TableFile(englishCode));
    return *_english;
}

// An unlisted code is refused before it can become part of a file path.
void Translations::Use(std::string_view code) {
    const Language* language = Find(code);
    if (!language) throw TranslationError(fmt::format("no language \"{}\" is shipped", code));
    const Table& english = English();
    // English is copied from its cached table; another language is read from disk on each call,
    // even if it is already the chosen one.
    Table table = language->code == englishCode ? english : ReadTable(TableFile(language->code));
    // The steps that can fail on a bad file are done by now, so table and index change together.
    _table = std::move(table);
    _current = size_t(language - Languages().data());
    _loaded = true;
    // A key missing from the new table deserves its own log line, even if it was reported for the
    // former language.
    _reported.clear();
    ++_generation;
}

const Translations::Language& Translations::Chosen() {
    if (!_loaded) Use(englishCode);
    return Languages()[_current];
}

// The reference leads into the chosen table, the English table or the set of reported keys. Use
// and SetRoot can end it, so copy the text if it must last longer.
const std::string& Translations::Text(std::string_view key) {
    if (!_loaded) Use(englishCode);
    if (auto it = _table.find(key); it != _table.end()) return it->second;
    // Use has already loaded this table, so a missing key costs no file read.
    const Table& english = English();
    auto fallback = english.find(key);
    if (!_reported.contains(key)) {
        _reported.emplace(key);
        if (fallback != english.end())
            Log::Warning("Translations: \"{}\" is missing from the {} table; showing the English text", key,
                         Chosen().code);
        else Log::Warning("Translations: no text has the key \"{}\"", key);
    }
    if (fallback != english.end()) return fallback->second;
    // The key itself, so the gap shows on screen rather than an empty label.
    return *_reported.find(key);
}

} // namespace Engine
