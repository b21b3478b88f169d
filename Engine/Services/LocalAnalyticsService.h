#pragma once
#include "Engine/Services/AnalyticsService.h"
#include <filesystem>
#include <optional>

namespace Engine {

// Analytics kept on this machine: SendNow appends the buffered events to a file as JSON lines,
// {"event": name, "parameters": {key: value, ...}} with the parameters in their order.
// Without a file nothing is written. Events that could not be written stay for the next send.
class LocalAnalyticsService : public AnalyticsService {
public:
    explicit LocalAnalyticsService(std::optional<std::filesystem::path> file);

    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SendNow() override;

    size_t BufferedCount() const { return _buffered.size(); }
    const std::optional<std::filesystem::path>& File() const { return _file; }

private:
    bool Append(const std::string& lines);

    std::optional<std::filesystem::path> _file;
    std::vector<std::string> _buffered; // one JSON line per event
};

} // namespace Engine
