#pragma once
#include "Engine/Services/AnalyticsService.h"
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace Engine {

// Analytics kept on this machine: SendNow appends the buffered events to a file as JSON lines,
// {"event": name, "parameters": {key: value, ...}, "timestamp": "2026-01-31T12:00:00.000Z"} with the
// parameters in their order and the UTC time of the report. The file is only ever appended to:
// what is there already, damaged or not, is left as it is. Without a file nothing is written.
// Events that could not be written stay for the next send.
class LocalAnalyticsService : public AnalyticsService {
public:
    using WallTime = std::function<std::chrono::system_clock::time_point()>;

    // `now` gives the time stamps; tests pass a fixed one.
    explicit LocalAnalyticsService(
        std::optional<std::filesystem::path> file, WallTime now = [] { return std::chrono::system_clock::now(); });

    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SendNow() override;

    size_t BufferedCount() const { return _buffered.size(); }
    const std::optional<std::filesystem::path>& File() const { return _file; }

    // "YYYY-MM-DDThh:mm:ss.mmmZ".
    static std::string TimeStamp(std::chrono::system_clock::time_point at);

private:
    bool Append(const std::string& lines);

    std::optional<std::filesystem::path> _file;
    WallTime _now;
    std::vector<std::string> _buffered; // one JSON line per event
};

} // namespace Engine
