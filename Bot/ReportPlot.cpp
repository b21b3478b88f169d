/*
 * Builds one SVG string from a report's JSON by appending shapes and text in drawing order. Svg
 * writes a headline, then three panels side by side: two of win-rate bars and one of gear lines,
 * standing on a common baseline at chartTop + chartHeight. SVG's y grows downwards, so the helpers
 * subtract a value's height from that baseline.
 */
#include "Bot/ReportPlot.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace Bot {

using nlohmann::json;

namespace {
constexpr int width = 980, height = 440;
// The baseline falls at 90 + 250 = 340, which leaves 100 units below it for labels and captions.
constexpr int chartTop = 90, chartHeight = 250;
constexpr const char* ink = "#223344";
constexpr const char* playerColour = "#2f7fd8";
constexpr const char* opponentColour = "#d8492f";

struct Bar {
    std::string label;
    double rate;
    int matches;
};

// The string goes into the markup as it stands, so text that may hold markup characters has to
// pass through Escaped first. The y is the text's baseline, not its top.
std::string Text(double x, double y, const std::string& s, int size = 13, const char* anchor = "middle") {
    return fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="{}" text-anchor="{}" fill="{}">{}</text>)", x, y, size,
                       anchor, ink, s);
}

// Bars of a win rate (0..1) in a box starting at `left`.
std::string RateBars(double left, double boxWidth, const std::string& title, const std::vector<Bar>& bars) {
    std::string out = Text(left + boxWidth / 2, chartTop - 30, title, 15);
    const double base = chartTop + chartHeight;
    out +=
        fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}"/>)", left, base, left + boxWidth, base, ink);
    // The extra 4 lowers each label so that its middle, not its baseline, is level with the value:
    // 50 % is written at 340 - 125 + 4 = 219.
    for (int pct : {0, 50, 100})
        out += Text(left - 6, base - chartHeight * pct / 100.0 + 4, fmt::format("{} %", pct), 11, "end");
    // A bar fills the middle 60 % of its slot: three bars in 230 units get slots of about 76.7, so
    // each is 46 wide with 15.3 free on either side.
    const double slot = bars.empty() ? boxWidth : boxWidth / double(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // The clamp keeps the bar inside the chart; the percentage printed above it uses the
        // unclamped rate.
        const double h = chartHeight * std::clamp(bars[i].rate, 0.0, 1.0);
        const double x = left + slot * double(i) + slot * 0.2;
        out += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"/>)", x, base - h,
                           slot * 0.6, h, playerColour);
        out += Text(x + slot * 0.3, base - h - 6, fmt::format("{:.0f} %", bars[i].rate * 100), 12);
        out += Text(x + slot * 0.3, base + 18, bars[i].label, 12);
        out += Text(x + slot * 0.3, base + 34, fmt::format("{}", bars[i].matches), 10);
    }
    return out;
}

std::string Escaped(const std::string& s) {
    std::string out;
    // Works on one source character at a time, so the ampersands it writes itself are not escaped
    // again.
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// Anything but an object gives no bars, and the panel then shows just its title and axis.
std::vector<Bar> BarsOf(const json& rates, const std::vector<std::string>& names) {
    std::vector<Bar> bars;
    if (!rates.is_object()) return bars;
    for (const auto& [key, value] : rates.items()) {
        // Keys must begin with a number, or stoi throws. The number indexes the names: "1" becomes
        // "middle" for difficulties, while levels come with no names and keep the key as label.
        size_t i = size_t(std::stoi(key));
        std::string label = i < names.size() ? names[i] : key;
        bars.push_back({label, value.value("rate", 0.0), value.value("matches", 0)});
    }
    return bars;
}

std::string GearLines(double left, double boxWidth, const json& perRound) {
    std::string out = Text(left + boxWidth / 2, chartTop - 30, "gears a round", 15);
    out += Text(left + boxWidth / 2, chartTop - 12, "earned solid, spent dashed", 11);
    const double base = chartTop + chartHeight;
    out +=
        fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}"/>)", left, base, left + boxWidth, base, ink);
    // Rounds past the 15th are not drawn and do not affect the scale.
    const size_t rounds = std::min<size_t>(perRound.size(), 15);
    if (rounds == 0) return out;
    // All four lines share this scale, so they can be compared directly. Starting at 1 keeps the
    // division by top off zero when no gears moved. With a top of 40, a value of 10 is drawn 250 *
    // 10 / 40 = 62.5 above the baseline.
    double top = 1;
    for (size_t r = 0; r < rounds; ++r)
        for (const char* side : {"player", "opponent"})
            for (const char* what : {"earned", "spent"}) top = std::max(top, perRound[r][side].value(what, 0.0));
    out += Text(left - 6, chartTop + 4, fmt::format("{:.0f}", top), 11, "end");
    // A single round sits in the middle, since rounds - 1 would make the division 0 / 0. Five
    // rounds lie a quarter of the width apart.
    auto x = [&](size_t r) { return left + boxWidth * (rounds == 1 ? 0.5 : double(r) / double(rounds - 1)); };
    for (const char* side : {"player", "opponent"})
        for (const char* what : {"earned", "spent"}) {
            std::string points;
            for (size_t r = 0; r < rounds; ++r)
                points +=
                    fmt::format("{:.1f},{:.1f} ", x(r), base - chartHeight * perRound[r][side].value(what, 0.0) / top);
            out += fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2"{}/>)", points,
                               std::string(side) == "player" ? playerColour : opponentColour,
                               std::string(what) == "spent" ? R"( stroke-dasharray="6 4")" : "");
        }
    // Below 8 rounds the integer division gives 0, and without the max the loop would never
    // advance.
    for (size_t r = 0; r < rounds; r += std::max<size_t>(1, rounds / 8))
        out += Text(x(r), base + 18, fmt::format("{}", r + 1), 11);
    out += Text(left + boxWidth / 2, base + 36, "round", 11);
    return out;
}
} // namespace

std::string ReportPlot::Svg(const json& report) {
    std::string out = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}" font-family="sans-serif">)",
        width, height, width, height);
    out += fmt::format(R"(<rect width="{}" height="{}" fill="#ffffff"/>)", width, height);
    // A report of no matches lacks some parts; reading an absent key of a const document is undefined.
    const json rounds = report.value("rounds", json::object());
    const json winRate = report.value("winRate", json::object());
    out += Text(width / 2.0, 28,
                fmt::format("{} matches by the {} bot: {:.0f} % won, {} rounds a match (median; 10-90 %: {}-{})",
                            report.value("matches", 0), report.value("bot", std::string("?")),
                            100 * winRate.value("overall", json::object()).value("rate", 0.0),
                            rounds.value("median", 0.0), rounds.value("p10", 0.0), rounds.value("p90", 0.0)),
                15);
    // What-if runs say what they changed.
    std::string changed;
    // Each override must be a JSON string; get throws on another type.
    for (const auto& o : report.value("overrides", json::array()))
        changed += (changed.empty() ? "" : ", ") + o.get<std::string>();
    if (!changed.empty()) out += Text(width / 2.0, 48, Escaped("with " + changed), 12);
    // The panels span 60-290, 360-590 and 680-940 of the 980 units; the gaps between them hold the
    // axis labels, which end 6 units left of their panel.
    out += RateBars(60, 230, "win rate by difficulty",
                    BarsOf(winRate.value("byDifficulty", json::object()), {"easy", "middle", "hard"}));
    out += RateBars(360, 230, "win rate by level", BarsOf(winRate.value("byLevel", json::object()), {}));
    // Explains the small counts under the bars, centred on its panel: 60 + 230 / 2 = 175, and 475
    // for the next.
    out += Text(175, chartTop + chartHeight + 52, "matches played at each", 11);
    out += Text(475, chartTop + chartHeight + 52, "matches played at each", 11);
    out += GearLines(680, 260, report.value("gearsPerRound", json::array()));
    out += fmt::format(R"(<text x="690" y="{}" font-size="12" fill="{}">player</text>)", chartTop + 14, playerColour);
    out +=
        fmt::format(R"(<text x="690" y="{}" font-size="12" fill="{}">opponent</text>)", chartTop + 30, opponentColour);
    out += "</svg>\n";
    return out;
}

} // namespace Bot
