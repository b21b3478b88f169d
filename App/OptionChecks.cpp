/*
 * Turns the text of command-line options into checked values for CLI11. The typed options all go
 * through Add, whose callback hands the text to a lambda that parses it strictly, throws
 * CLI::ValidationError if it does not fit, and writes to the caller's variable only once it does.
 * Those lambdas hold references to the variables, which must therefore outlive the parsing. The
 * validators check paths without creating anything, and Shortened cuts overlong words in a
 * finished message.
 */
#include "App/OptionChecks.h"
#include "Engine/Core/Quote.h"
#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>

namespace App {

namespace fs = std::filesystem;
using Engine::Quote;

namespace {
template <class T>
bool FromDecimal(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars takes no '+', no spaces and no base prefix: what is left is plain decimal.
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so without the test against `end` the
    // text "12x" would pass as 12. A number too big for T sets an error.
    return error == std::errc() && at == end && !text.empty();
}
} // namespace

CLI::Option* OptionChecks::Add(CLI::App& cli, const std::string& name, const std::string& description,
                               std::function<void(const std::string&)> store) {
    CLI::Option* option = cli.add_option(
        name,
        [store](const CLI::results_t& results) {
            store(results.back());
            // True tells CLI11 that the value was taken; a bad one leaves through the exception
            // thrown by `store`.
            return true;
        },
        description);
    option->expected(1);
    return option;
}

long long OptionChecks::ParseWhole(const std::string& name, std::string_view text, long long min, long long max,
                                   const std::string& expects) {
    long long value = 0;
    // Both bounds are allowed values. With 0 to 43, the texts "44", "4x" and "+4" all get the same
    // message.
    if (!FromDecimal(text, value) || value < min || value > max)
        throw CLI::ValidationError(name, fmt::format("expects {}, not {}", expects, Quote::Short(text)));
    return value;
}

CLI::Option* OptionChecks::AddSeed(CLI::App& cli, const std::string& name, std::optional<uint64_t>& target,
                                   const std::string& description) {
    return Add(cli, name, description, [&target, name](const std::string& text) {
        // Parsed as unsigned and not through ParseWhole, whose long long ends at half of the
        // seed's range.
        uint64_t value = 0;
        if (!FromDecimal(text, value))
            throw CLI::ValidationError(
                name, fmt::format("expects a whole number from 0 to {}, not {}", UINT64_MAX, Quote::Short(text)));
        target = value;
    });
}

CLI::Option* OptionChecks::AddLanguage(CLI::App& cli, const std::string& name, std::optional<int>& number,
                                       std::string& code, const std::string& description) {
    return Add(cli, name, description, [&number, &code, name](const std::string& text) {
        const std::string expects = "a language number from 0 to 43 or a language code such as es or zh-Hans";
        // The first character decides: "7" is a number and "es" a code, while "7a" fails as a
        // number and is not tried as a code. Only the matching variable is set.
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
            number = int(ParseWhole(name, text, 0, 43, expects));
            return;
        }
        // A code is 2 to 16 letters, digits or hyphens and starts with a letter: "zh-Hans" passes,
        // "e" and "es_ES" do not. Whether the language exists is not tested here. The casts are
        // needed because isalpha and isalnum are undefined for negative char values.
        bool plain = text.size() >= 2 && text.size() <= 16 && std::isalpha(static_cast<unsigned char>(text[0]));
        for (char c : text) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-');
        if (!plain) throw CLI::ValidationError(name, fmt::format("expects {}, not {}", expects, Quote::Short(text)));
        code = text;
    });
}

CLI::Option* OptionChecks::AddSeconds(CLI::App& cli, const std::string& name, double& target, double min, double max,
                                      const std::string& description) {
    return Add(cli, name, description, [&target, name, min, max](const std::string& text) {
        double value = 0;
        // from_chars also reads "nan", and both range comparisons are false for it, so without
        // isfinite it would get through.
        if (!FromDecimal(text, value) || !std::isfinite(value) || value < min || value > max)
            throw CLI::ValidationError(
                name, fmt::format("expects a duration in seconds from {} to {}, not {}", min, max, Quote::Short(text)));
        target = value;
    });
}

CLI::Validator OptionChecks::ExistingDirectory() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::error_code ec;
            // An empty result means the value is accepted. The error_code overloads keep a file
            // system error from throwing, so it ends up as one of the messages below.
            if (fs::is_directory(text, ec)) return {};
            if (fs::exists(text, ec)) return fmt::format("{} is not a directory", Quote::Short(text));
            return fmt::format("no directory {}", Quote::Short(text));
        },
        "DIR");
}

CLI::Validator OptionChecks::WritableFile() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::error_code ec;
            const fs::path path(text);
            // A path such as "out/" has no file name and is refused even if nothing exists there.
            if (text.empty() || fs::is_directory(path, ec) || !path.has_filename())
                return fmt::format("{} names a directory, not a file", Quote::Short(text));
            if (fs::exists(path, ec))
                return ::access(text.c_str(), W_OK) == 0 ? "" : fmt::format("{} cannot be written", Quote::Short(text));
            // A bare name such as "run.txt" has no parent path, so the current directory is the
            // one to test.
            const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
            if (!fs::is_directory(folder, ec)) return fmt::format("no directory {}", Quote::Short(folder.string()));
            // Creating a file takes both write and search permission on its folder.
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                return fmt::format("cannot write into {}", Quote::Short(folder.string()));
            return {};
        },
        "FILE");
}

std::string OptionChecks::Shortened(const std::string& message) {
    std::string out;
    size_t i = 0;
    while (i < message.size()) {
        size_t end = message.find_first_of(" \n", i);
        if (end == std::string::npos) end = message.size();
        std::string_view word(message.data() + i, end - i);
        // Words already cut by Quote::Short are a little longer than its limit and stay as they are.
        if (word.size() > Quote::maxShown + 8) {
            std::string quoted = Quote::Short(word); // "piece..." (N bytes): the quotes go, the piece stays
            // Skips the opening quote and stops before the dots: for "abc..." with its quotes,
            // find gives 4, so three characters from position 1 are kept, and the dots are added
            // again.
            out += quoted.substr(1, quoted.find("...\"") - 1) + "...";
        } else {
            out += word;
        }
        // Copies the space or line break as it was, so the layout of the message survives. The
        // last word has none after it, and `i` then moves past the end and stops the loop.
        if (end < message.size()) out += message[end];
        i = end + 1;
    }
    return out;
}

} // namespace App
