#pragma once

#include "platform/di/service.h"
#include "platform/library/json/json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace varelon {

/// The one file that analytics, the social network's app events, crash keys and install attribution write to,
/// one JSON object a line, and nowhere else. It never grows past its bound: when a line would take it over,
/// the older half of the lines goes.
class EventJournal final : public Service {
public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 512 * 1024;

    /// The file in the data folder.
    EventJournal();
    explicit EventJournal(std::filesystem::path file, std::uintmax_t maxBytes = kMaxBytes);

    /// Adds {"to": service, "what": what, ...fields}, with the time of the device's clock.
    void Write(std::string_view service, std::string_view what, Json::Object fields = {});

    const std::filesystem::path& File() const {
        return file;
    }

    /// Every line read back, for tests and tools; a damaged line is skipped.
    std::vector<Json> ReadAll() const;

private:
    std::filesystem::path file;
    std::uintmax_t maxBytes;
};

/// The analytics of the backend kit: events with typed parameters, user properties and the user id.
class AnalyticsService final : public Service {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    explicit AnalyticsService(EventJournal& journal) : journal(journal) {}

    void LogEvent(const std::string& name, const Parameters& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& userId);

private:
    EventJournal& journal;
};

/// The social network's app events, which mirror the analytics events.
class SocialAppEvents final : public Service {
public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    explicit SocialAppEvents(EventJournal& journal) : journal(journal) {}

    void LogAppEvent(const std::string& name, const Parameters& parameters = {},
                     std::optional<double> valueToSum = std::nullopt);
    /// No currency when the product has no store data.
    void LogPurchase(double price, const std::string& currency, const Parameters& parameters = {});
    void UpdateUserProperties(const Parameters& properties);
    void SetUserId(const std::string& userId);

private:
    EventJournal& journal;
};

/// Keys that a crash report would carry.
class CrashKeys final : public Service {
public:
    explicit CrashKeys(EventJournal& journal) : journal(journal) {}

    void SetCustomKey(const std::string& key, const std::string& value);
    void SetUserId(const std::string& userId);

private:
    EventJournal& journal;
};

/// Install attribution: registered application ids, then a start. A second start is tolerated.
class AttributionService final : public Service {
public:
    explicit AttributionService(EventJournal& journal) : journal(journal) {}

    void SetAndroidAppId(const std::string& id);
    void SetIosAppId(const std::string& id);
    void Start();

    bool Started() const {
        return started;
    }

private:
    EventJournal& journal;
    std::string androidId;
    std::string iosId;
    bool started = false;
};

} // namespace varelon
