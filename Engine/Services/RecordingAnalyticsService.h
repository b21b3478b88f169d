#pragma once
#include "Engine/Services/AnalyticsService.h"
#include <vector>

namespace Engine {

// A test double: keeps every reported event, and what had been reported at each SendNow.
class RecordingAnalyticsService : public AnalyticsService {
public:
    struct Report {
        std::string name;
        AnalyticsParameters parameters;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    std::vector<size_t> sentAt; // reports.size() at each SendNow

    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        reports.push_back({std::string(name), parameters});
    }
    void SendNow() override { sentAt.push_back(reports.size()); }
};

} // namespace Engine
