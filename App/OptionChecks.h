#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// CLI11 is costly to compile; only the sources that build the command line include it.
namespace CLI {
class App;
class Option;
class Validator;
} // namespace CLI

namespace App {

// How the command line's values are read and checked, one way for every option: numbers are
// decimal (a leading 0 is no octal), durations finite, files and folders checked before the
// first frame, and a message quotes at most a short piece of a bad token.
class OptionChecks {
public:
    // Decimal whole numbers from `min` to `max`; "expects <expects>, not "..."" otherwise.
    template <class T>
    static CLI::Option* AddWhole(CLI::App& cli, const std::string& name, T& target, long long min, long long max,
                                 const std::string& expects, const std::string& description) {
        return Add(cli, name, description, [&target, name, min, max, expects](const std::string& text) {
            target = T(ParseWhole(name, text, min, max, expects));
        });
    }
    static CLI::Option* AddSeed(CLI::App& cli, const std::string& name, std::optional<uint64_t>& target,
                                const std::string& description);
    // A system language number from 0 to 43, or a language code ("ar", "zh-Hans") for `code`,
    // which the game checks against its shipped languages once it knows where its assets are.
    static CLI::Option* AddLanguage(CLI::App& cli, const std::string& name, std::optional<int>& number,
                                    std::string& code, const std::string& description);
    // A finite number of seconds from `min` to `max`.
    static CLI::Option* AddSeconds(CLI::App& cli, const std::string& name, double& target, double min, double max,
                                   const std::string& description);

    // Checks for string options.
    static CLI::Validator ExistingDirectory();
    // A file the program may create or replace: its folder exists and is writable.
    static CLI::Validator WritableFile();

    // A parse message with every over-long word cut short (CLI11 quotes whole tokens).
    static std::string Shortened(const std::string& message);

    static long long ParseWhole(const std::string& name, std::string_view text, long long min, long long max,
                                const std::string& expects);

private:
    static CLI::Option* Add(CLI::App& cli, const std::string& name, const std::string& description,
                            std::function<void(const std::string&)> store);
};

} // namespace App
