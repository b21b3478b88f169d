/*
 * Reads a sweep file, expands the listed values into numbered points, and turns the reports of
 * those points into a CSV table and an SVG chart. Read does all checking of the file, so the other
 * methods can rely on paths, values and overrides lining up by index. FiguresOf comes next: it
 * accepts a report only if it matches the plan, then judges it against the goal. Table and Plot
 * take the resulting figures in the order of points. One index order, that of figureNames, runs
 * through goal, values and played.
 */
#include "App/SweepPlan.h"
#include "Engine/Core/JsonText.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace App {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The names a sweep file may give for its bot; the error text in Read spells out the same four and
// has to change with them.
const std::vector<std::string> botLevels{"passive", "random", "smart", "monkey"};

// Thrown by the checks below and caught at the end of Read. An empty where means the file as a
// whole, and the message then has no location in front.
struct Failure {
    std::string where, what;
};

// Returns a reference into j, so the result is good only as long as the parsed document lives.
const json& Need(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) throw Failure{where, fmt::format("\"{}\" is missing", key)};
    return j.at(key);
}

// The type is tested first because get throws its own exception on a string. The range is tested
// as long long before narrowing to long, so an oversized number is refused instead of cut short. A
// value written 64.0 is refused too, as it is not stored as an integer.
long WholeIn(const json& j, long min, long max, const std::string& where) {
    if (!j.is_number_integer() || j.get<long long>() < min || j.get<long long>() > max)
        throw Failure{where, fmt::format("expected a whole number from {} to {}", min, max)};
    return j.get<long>();
}

// Without this, a misspelt optional key would go unnoticed and its default would be used. A stray
// "vals" in the second field is reported as vary[1].vals.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (auto& [key, value] : j.items())
        if (std::find_if(known.begin(), known.end(), [&key = key](const char* k) { return key == k; }) == known.end())
            throw Failure{where.empty() ? key : where + "." + key, "unknown key"};
}

// Shown values: 0.9 as 0.9, "text" as text.
std::string Shown(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Quotes a cell only if it holds a comma, a quote or a line feed, and doubles the quotes inside:
// a,b becomes "a,b" with its quotes, while 0.9 stays bare.
std::string CsvCell(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Works character by character, so the ampersand of an entity it has just written is not escaped
// again.
std::string Xml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}
} // namespace

// On failure the result is nullopt and error names the file, plus the place inside it where one is
// known.
std::optional<SweepPlan> SweepPlan::Read(const fs::path& file, std::string& error) {
    std::error_code ec;
    // The overload with an error code does not throw; a directory ends up here as well as a
    // missing path.
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("{}: no such file", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto j = Engine::JsonText::Parse(text.str(), problem);
    if (!j) {
        error = fmt::format("{}: {}", file.string(), problem);
        return std::nullopt;
    }
    // Starts with the defaults for bot and seed, which stay when the file leaves those keys out.
    SweepPlan plan;
    try {
        if (!j->is_object()) throw Failure{"", "expected an object (see the README's sweeps)"};
        CheckKeys(*j, {"bot", "matchesPerPoint", "seed", "vary", "goal"}, "");
        if (j->contains("bot")) {
            const json& bot = j->at("bot");
            if (!bot.is_string() ||
                std::find(botLevels.begin(), botLevels.end(), bot.get<std::string>()) == botLevels.end())
                throw Failure{"bot", "expected passive, random, smart or monkey"};
            plan.bot = bot.get<std::string>();
        }
        plan.matchesPerPoint = WholeIn(Need(*j, "matchesPerPoint", ""), 1, 1000000, "matchesPerPoint");
        if (j->contains("seed")) {
            const json& seed = j->at("seed");
            // The JSON library stores parsed whole numbers from 0 up as unsigned, so this one test
            // refuses negatives, fractions and text while keeping the full 64-bit range.
            if (!seed.is_number_unsigned()) throw Failure{"seed", "expected a whole number, 0 or more"};
            plan.seed = seed.get<uint64_t>();
        }
        const json& vary = Need(*j, "vary", "");
        if (!vary.is_array() || vary.empty())
            throw Failure{"vary", "expected a list of {\"path\": ..., \"values\": [...]}"};
        // Holds one list per field, parallel to plan.paths; both grow together in the loop below.
        std::vector<std::vector<json>> values;
        for (size_t i = 0; i < vary.size(); ++i) {
            const std::string where = fmt::format("vary[{}]", i);
            if (!vary[i].is_object()) throw Failure{where, "expected {\"path\": ..., \"values\": [...]}"};
            CheckKeys(vary[i], {"path", "values"}, where);
            // An equals sign in the path would blur where the path ends once it is joined to its
            // value as PATH=VALUE.
            const json& path = Need(vary[i], "path", where);
            if (!path.is_string() || path.get<std::string>().find('=') != std::string::npos)
                throw Failure{where + ".path", "expected a path as report --set takes it, without \"=VALUE\""};
            const json& list = Need(vary[i], "values", where);
            if (!list.is_array() || list.empty()) throw Failure{where + ".values", "expected a list of values"};
            plan.paths.push_back(path.get<std::string>());
            values.push_back(list.get<std::vector<json>>());
        }
        // The limit is checked after each factor, before any point is built, so the product stops
        // growing as soon as it is too large: lists of 40 and 30 values give 1200 and are refused.
        size_t count = 1;
        for (auto& v : values) {
            count *= v.size();
            if (count > maxPoints)
                throw Failure{"vary", fmt::format("more than {} combinations; sweep fewer values at once", maxPoints)};
        }
        for (size_t n = 0; n < count; ++n) {
            Point point;
            point.number = long(n + 1);
            size_t rest = n;
            point.values.resize(values.size());
            // Reads n as a number with one digit per field, the last field being the lowest digit.
            // With lists of 4 and 2 values, n = 5 gives 5 % 2 = 1 for the second field, then 5 / 2
            // = 2 and 2 % 4 = 2 for the first. Point 6 therefore takes the third value of the
            // first list and the second value of the second.
            for (size_t f = values.size(); f-- > 0;) {
                point.values[f] = values[f][rest % values[f].size()];
                rest /= values[f].size();
            }
            // dump keeps the JSON form, so text keeps its quotes in the override. FiguresOf later
            // compares these strings exactly with those in the report.
            for (size_t f = 0; f < values.size(); ++f)
                point.overrides.push_back(plan.paths[f] + "=" + point.values[f].dump());
            plan.points.push_back(std::move(point));
        }
        if (j->contains("goal")) {
            const json& goal = j->at("goal");
            if (!goal.is_object()) throw Failure{"goal", "expected {\"easy\": [min, max], ...}"};
            for (auto& [key, range] : goal.items()) {
                // The browser's clang 14 cannot capture a structured binding implicitly.
                auto at = std::find_if(figureNames.begin(), figureNames.end(),
                                       [&key = key](const char* n) { return key == n; });
                if (at == figureNames.end())
                    throw Failure{"goal." + key, "unknown figure (known: overall, easy, middle, hard, rounds)"};
                if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number() ||
                    range[0].get<double>() > range[1].get<double>())
                    throw Failure{"goal." + key, "expected [min, max], min not above max"};
                // The position in figureNames is the index for goal, so reordering the names also
                // moves the slots that FiguresOf fills by number.
                plan.goal[size_t(at - figureNames.begin())] =
                    std::array{range[0].get<double>(), range[1].get<double>()};
            }
        }
    } catch (const Failure& f) {
        error = fmt::format("{}: {}{}", file.string(), f.where.empty() ? "" : f.where + ": ", f.what);
        return std::nullopt;
    }
    return plan;
}

// With an empty out this yields a relative path such as points/3, which PlanJson uses.
fs::path SweepPlan::PointDir(const fs::path& out, long number) { return out / "points" / std::to_string(number); }

std::optional<SweepPlan::Figures> SweepPlan::FiguresOf(const Point& point, const ReportFiles& report,
                                                       std::string& error) const {
    // Guards against folders left by another sweep or by a run that stopped early. Bot, seed,
    // match count and overrides must equal the plan's, and the series must begin at 1 and end at
    // the number expected for that many matches.
    if (report.bot != bot || report.seed != seed || report.plannedMatches != matchesPerPoint ||
        report.overrides != point.overrides || report.series.empty() || report.series.front().number != 1 ||
        report.series.back().number != ReportFiles::SeriesCount(matchesPerPoint)) {
        error = fmt::format("the report of point {} is not this sweep's, or not all of it", point.number);
        return std::nullopt;
    }
    const json j = report.ReportJson();
    Figures f;
    f.matches = j.at("matches").get<long>();
    f.undecided = report.Undecided();
    f.values[0] = j["winRate"]["overall"]["rate"].get<double>();
    f.played[0] = f.matches > 0;
    // Difficulties 0, 1 and 2 go to slots 1, 2 and 3, since slot 0 holds the overall rate.
    for (int d = 0; d < 3; ++d) {
        const json& rate = j["winRate"]["byDifficulty"][std::to_string(d)];
        f.values[size_t(d + 1)] = rate["rate"].get<double>();
        f.played[size_t(d + 1)] = rate["matches"].get<int>() > 0;
    }
    f.values[4] = j["rounds"]["median"].get<double>();
    f.played[4] = f.matches > 0;
    // A single undecided match rules the point out. After that, each figure with a goal must have
    // been played and lie within its range, ends included; figures without a goal are not looked
    // at.
    f.meetsGoal = f.undecided == 0;
    for (size_t i = 0; i < goal.size(); ++i)
        if (goal[i] && (!f.played[i] || f.values[i] < (*goal[i])[0] || f.values[i] > (*goal[i])[1]))
            f.meetsGoal = false;
    return f;
}

// The folders are relative, so a script can put them under an output directory of its own
// choosing.
json SweepPlan::PlanJson() const {
    json list = json::array();
    for (auto& p : points)
        list.push_back(
            {{"number", p.number}, {"dir", PointDir("", p.number).generic_string()}, {"overrides", p.overrides}});
    return {{"bot", bot},
            {"matches", matchesPerPoint},
            {"seed", seed},
            {"series", ReportFiles::SeriesCount(matchesPerPoint)},
            {"points", list}};
}

std::string SweepPlan::Table(const std::vector<Figures>& figures) const {
    std::string out = "point";
    for (auto& p : paths) out += "," + CsvCell(p);
    out += ",matches,undecided,overall,easy,middle,hard,rounds,goal\n";
    for (size_t i = 0; i < points.size() && i < figures.size(); ++i) {
        const Figures& f = figures[i];
        out += std::to_string(points[i].number);
        for (auto& v : points[i].values) out += "," + CsvCell(Shown(v));
        out += fmt::format(",{},{}", f.matches, f.undecided);
        // A figure that was not played leaves its cell empty, so that its stored 0 is not taken
        // for a rate of zero.
        for (size_t k = 0; k < f.values.size(); ++k) out += f.played[k] ? fmt::format(",{}", f.values[k]) : ",";
        out += f.meetsGoal ? ",met\n" : ",\n";
    }
    return out;
}

std::string SweepPlan::Plot(const std::vector<Figures>& figures) const {
    constexpr int top = 70, chart = 260, left = 70;
    constexpr const char* ink = "#223344";
    static constexpr std::array<const char*, 4> colours{"#223344", "#3a9a4a", "#2f7fd8", "#d8492f"};
    // Taking the smaller count keeps both lists in range. Two points get columns of 560 / 2 = 280
    // pixels; twenty would get 28, so the minimum of 56 applies and the width becomes 70 + 40 + 20
    // * 56 = 1230.
    const size_t n = std::min(points.size(), figures.size());
    // Columns share at least 560 pixels, and grow past that with more points.
    const int slot = std::max(56, 560 / int(std::max<size_t>(n, 1))), width = left + 40 + int(n) * slot,
              height = top + chart + 60 + 16 * int(paths.size());
    const double base = top + chart;
    // The half places a point in the middle of its column.
    auto x = [&](size_t i) { return left + slot * (double(i) + 0.5); };
    // SVG counts y downwards, so a higher rate gives a smaller y: rate 0 lies at 330, 0.5 at 200
    // and 1 at 70.
    auto y = [&](double rate) { return base - chart * std::clamp(rate, 0.0, 1.0); };
    std::string out = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif">)",
        width, height);
    out += fmt::format(R"(<rect width="{}" height="{}" fill="#ffffff"/>)", width, height);
    out += fmt::format(R"(<text x="{}" y="24" font-size="15" text-anchor="middle" fill="{}">)", width / 2, ink) +
           Xml(fmt::format("win rate by point: {} matches of the {} bot each, seed {}", matchesPerPoint, bot, seed)) +
           "</text>";
    // The goal's win-rate bands, in their difficulty's colour.
    for (size_t k = 0; k < 4; ++k)
        if (goal[k])
            out += fmt::format(R"(<rect x="{}" y="{:.1f}" width="{}" height="{:.1f}" fill="{}" fill-opacity="0.12"/>)",
                               left, y((*goal[k])[1]), slot * int(n), y((*goal[k])[0]) - y((*goal[k])[1]), colours[k]);
    for (int pct : {0, 25, 50, 75, 100})
        out += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#dde3ea"/>)"
                           R"(<text x="{}" y="{:.1f}" font-size="11" text-anchor="end" fill="{}">{} %</text>)",
                           left, y(pct / 100.0), left + slot * int(n), y(pct / 100.0), left - 6, y(pct / 100.0) + 4,
                           ink, pct);
    for (size_t k = 0; k < 4; ++k) {
        // Collects the corners of this figure's line. A point that was not played adds none, so
        // the line runs straight from the point before it to the one after.
        std::string line;
        for (size_t i = 0; i < n; ++i)
            if (figures[i].played[k]) {
                line += fmt::format("{:.1f},{:.1f} ", x(i), y(figures[i].values[k]));
                out += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="3" fill="{}"/>)", x(i),
                                   y(figures[i].values[k]), colours[k]);
            }
        out += fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="{}"/>)", line, colours[k],
                           k == 0 ? 3 : 2);
        out += fmt::format(R"(<text x="{}" y="{}" font-size="12" fill="{}">{}</text>)", left + 8 + 70 * int(k),
                           top - 22, colours[k], figureNames[k]);
    }
    // Points that meet the goal: a ring over the column and the number in bold.
    for (size_t i = 0; i < n; ++i) {
        const bool met = figures[i].meetsGoal;
        if (met)
            out += fmt::format(
                R"(<rect x="{:.1f}" y="{}" width="{}" height="{}" fill="none" stroke="#e0a800" stroke-width="3" rx="6"/>)",
                x(i) - slot / 2.0 + 3, top - 6, slot - 6, chart + 12);
        out += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="middle" fill="{}"{}>{}</text>)",
                           x(i), base + 18, ink, met ? R"( font-weight="bold")" : "", points[i].number);
        // One row of values per field, 16 pixels apart; the field names further down use the same
        // offsets to stay level with them.
        for (size_t f = 0; f < paths.size(); ++f)
            out += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="10" text-anchor="middle" fill="{}">{}</text>)",
                               x(i), base + 34 + 16 * double(f), ink, Xml(Shown(points[i].values[f])));
    }
    // Labels a row with what follows the last colon of its path. Without a colon rfind gives npos,
    // which wraps to 0 when 1 is added, so the whole path is shown.
    for (size_t f = 0; f < paths.size(); ++f)
        out += fmt::format(R"(<text x="{}" y="{:.1f}" font-size="10" text-anchor="end" fill="{}">{}</text>)", left - 6,
                           base + 34 + 16 * double(f), ink, Xml(paths[f].substr(paths[f].rfind(':') + 1)));
    bool anyGoal = false;
    for (auto& g : goal) anyGoal = anyGoal || g.has_value();
    if (anyGoal)
        out += fmt::format(
            R"(<text x="{}" y="{}" font-size="11" text-anchor="end" fill="#a07800">framed: meets the goal (bands)</text>)",
            width - 10, top - 22);
    out += "</svg>\n";
    return out;
}

} // namespace App
