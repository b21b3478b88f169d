#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Text parameters of an analytics event, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// The analytics service as the game sees it: named events, buffered until SendNow.
// Reached through AnalyticsService::Current(); the local one (in memory only) is installed on
// first use when the app has not installed one.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    static AnalyticsService& Current();

    virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void SendNow() = 0;
};

} // namespace Engine
