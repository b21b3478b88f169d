#pragma once
#include "App/ReportFiles.h"
#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace App {

// A sweep: reports of the same bot, matches and seed, one per combination of the values to try,
// and a goal the figures of a point should meet. Its file (JSON):
//
//   { "bot": "smart", "matchesPerPoint": 64, "seed": 1,
//     "vary": [ {"path": "Templates/AbmPrice.json:price", "values": [8, 11, 14, 17]},
//               {"path": "Templates/AbmBuilding.json:radius", "values": [0.9, 1.1]} ],
//     "goal": { "easy": [0.8, 1], "middle": [0.55, 0.8], "hard": [0.3, 0.5] } }
//
// Paths are those of `report --set`. The points are every combination, the first field varying
// slowest. The goal's figures (each [min, max], both included) are win rates from 0 to 1,
// "overall", "easy", "middle" and "hard", and "rounds", the median rounds a match.
class SweepPlan {
public:
    static constexpr size_t maxPoints = 1000;
    static constexpr std::array<const char*, 5> figureNames{"overall", "easy", "middle", "hard", "rounds"};

    struct Point {
        long number = 0; // from 1
        std::vector<nlohmann::json> values;
        std::vector<std::string> overrides; // "PATH=VALUE" for report --set
    };
    struct Figures {
        std::array<double, 5> values{}; // by figureNames
        std::array<bool, 5> played{};   // a difficulty no match reached has no rate
        long matches = 0;
        int undecided = 0;
        bool meetsGoal = false;
    };

    std::string bot = "smart";
    long matchesPerPoint = 0;
    uint64_t seed = 1;
    std::vector<std::string> paths;
    std::vector<Point> points;
    std::array<std::optional<std::array<double, 2>>, 5> goal;

    // The plan, or nullopt with `error` ("FILE: vary[1].values: expected a list of values").
    static std::optional<SweepPlan> Read(const std::filesystem::path& file, std::string& error);

    static std::filesystem::path PointDir(const std::filesystem::path& out, long number);
    // A point's figures from its report, checked to be that point's whole report.
    std::optional<Figures> FiguresOf(const Point& point, const ReportFiles& report, std::string& error) const;
    // For scripts: the bot, matches and seed, and every point with its folder and overrides.
    nlohmann::json PlanJson() const;
    std::string Table(const std::vector<Figures>& figures) const; // CSV, one line a point
    std::string Plot(const std::vector<Figures>& figures) const;  // SVG
};

} // namespace App
