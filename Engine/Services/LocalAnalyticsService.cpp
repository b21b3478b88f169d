#include "Engine/Services/LocalAnalyticsService.h"
#include "Engine/Core/Log.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Engine {

LocalAnalyticsService::LocalAnalyticsService(std::optional<std::filesystem::path> file) : _file(std::move(file)) {}

void LocalAnalyticsService::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json event;
    event["event"] = name;
    event["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) event["parameters"][key] = value;
    _buffered.push_back(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalAnalyticsService::SendNow() {
    if (!_file) {
        _buffered.clear();
        return;
    }
    if (_buffered.empty()) return;
    std::string lines;
    for (const auto& line : _buffered) lines += line + "\n";
    if (Append(lines)) _buffered.clear();
}

// One write with O_APPEND, so the batch lands whole after whatever is there.
bool LocalAnalyticsService::Append(const std::string& lines) {
    std::error_code ec;
    if (_file->has_parent_path()) std::filesystem::create_directories(_file->parent_path(), ec);
    const int fd = ::open(_file->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ssize_t written = -1;
    if (fd >= 0) {
        do written = ::write(fd, lines.data(), lines.size());
        while (written < 0 && errno == EINTR);
    }
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (written == ssize_t(lines.size())) return true;
    Log::Format("Analytics: could not append to {}: {}; {} events kept for the next send", _file->string(),
                std::strerror(error), _buffered.size());
    return false;
}

} // namespace Engine
