#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Bot {

// Draws a balance report as one SVG picture: win rates by difficulty and by level, and the gears
// both sides earn and spend round by round.
class ReportPlot {
public:
    static std::string Svg(const nlohmann::json& report);
};

} // namespace Bot
