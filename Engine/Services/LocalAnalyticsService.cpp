/*
 * Turns events into single JSON lines in memory and, on SendNow, appends them to a file as one
 * batch. The buffer is emptied only once the whole batch is written; after a failure the events
 * wait for the next call. Without a file, SendNow simply discards them.
 */
#include "Engine/Services/LocalAnalyticsService.h"
#include "Engine/Core/Log.h"
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Engine {

LocalAnalyticsService::LocalAnalyticsService(std::optional<std::filesystem::path> file, WallTime now)
    : _file(std::move(file)), _now(std::move(now)) {}

std::string LocalAnalyticsService::TimeStamp(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    // Division rounds toward zero, so times before 1970 need one second less: -1 ms gives second
    // -1 and, below, 999 ms.
    std::time_t seconds = std::time_t(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, (ms % 1000 + 1000) % 1000);
}

void LocalAnalyticsService::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json event;
    event["event"] = name;
    event["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) event["parameters"][key] = value;
    event["timestamp"] = TimeStamp(_now());
    // Broken UTF-8 in a name or value is replaced here, where the default handler would throw.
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

namespace {
// A file cut off in the middle of a line (a crash, a full disk) must not swallow our first line.
bool EndsInsideALine(int fd) {
    char last = '\n';
    const off_t size = ::lseek(fd, 0, SEEK_END);
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}
} // namespace

// One write with O_APPEND, so the batch lands whole after whatever is there.
bool LocalAnalyticsService::Append(const std::string& lines) {
    // The error is not checked, since a folder that could not be made shows up as a failed open.
    std::error_code ec;
    if (_file->has_parent_path()) std::filesystem::create_directories(_file->parent_path(), ec);
    // Read access is needed as well, because EndsInsideALine looks at the last byte.
    const int fd = ::open(_file->c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The extra newline closes the cut-off line, so only that one stays broken.
    const std::string batch = fd >= 0 && EndsInsideALine(fd) ? "\n" + lines : lines;
    ssize_t written = -1;
    if (fd >= 0) {
        do written = ::write(fd, batch.data(), batch.size());
        while (written < 0 && errno == EINTR);
    }
    // Saved before close, which may change errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (written == ssize_t(batch.size())) return true;
    Log::Warning("Analytics: could not append to {}: {}; {} events kept for the next send", _file->string(),
                 std::strerror(error), _buffered.size());
    return false;
}

} // namespace Engine
