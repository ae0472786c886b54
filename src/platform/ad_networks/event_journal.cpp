/*
 * Turns calls on four small reporting services into JSON lines of one shared local file. The
 * services build their fields and hand them to EventJournal::Write, which stamps the time, adds
 * the service's name and appends the line at once, with no queue between. When the next line would
 * cross the bound, Write replaces the file with its newer lines plus that line. The id setters of
 * AttributionService only remember their values, which reach the file with Start.
 */
#include "platform/ad_networks/event_journal.h"

#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/library/calendar.h"
#include "platform/library/disk/files.h"
#include "platform/library/log.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace varelon {
namespace {

// A template because the two Parameters types differ: social values may also be bool. The visit
// passes Json the held type itself, so a number is not turned into text first.
template <class Parameters>
Json::Object AsObject(const Parameters& parameters) {
    Json::Object object;
    for (const auto& [name, value] : parameters) {
        std::visit([&, &key = name](const auto& held) { object.Set(key, Json(held)); }, value);
    }
    return object;
}

} // namespace

EventJournal::EventJournal() : EventJournal(Folders::Data() / kFileName) {}

EventJournal::EventJournal(std::filesystem::path file, std::uintmax_t maxBytes)
    : file(std::move(file)), maxBytes(maxBytes) {}

void EventJournal::Write(std::string_view service, std::string_view what, Json::Object fields) {
    Json::Object line;
    line.Set("at", Json(ToUnixMilliseconds(Clock::UtcNow())));
    line.Set("to", Json(service));
    line.Set("what", Json(what));
    for (auto& [key, value] : fields)
        line.Set(key, std::move(value));
    // The newline is part of the text, so the size check counts it and the trim below can find
    // where a line ends.
    const std::string text = Json(std::move(line)).ToString() + "\n";

    try {
        // With an error code, file_size does not throw for a file that is not there yet; the check
        // is then skipped and the line goes to the append.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error && size + text.size() > maxBytes) {
            // Keep the newer lines that fill half of the bound, so the file is not cut at every event.
            const std::string kept = ReadTextFile(file);
            std::size_t from = kept.size() > maxBytes / 2 ? kept.size() - maxBytes / 2 : 0;
            // Searching from one byte before the cut keeps a line that begins exactly there. With
            // a bound of 100 and 90 bytes read, the cut is at 40 and the search starts at 39: a
            // newline at 39 keeps all 50 bytes, while one at 45 drops the partial line and keeps
            // 44.
            from = kept.find('\n', from == 0 ? 0 : from - 1);
            const std::string tail = from == std::string::npos ? std::string() : kept.substr(from + 1);
            WriteFileAtomically(file, tail + text);
            return;
        }
        AppendToFile(file, text);
    } catch (const std::filesystem::filesystem_error& failure) {
        Log::Warning("[EventJournal] Could not write {}: {}", file.string(), failure.what());
    }
}

std::vector<Json> EventJournal::ReadAll() const {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (auto parsed = Json::TryParse(line)) lines.push_back(std::move(*parsed));
    }
    return lines;
}

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    journal.Write("analytics", "event", {{"name", Json(name)}, {"parameters", Json(AsObject(parameters))}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    journal.Write("analytics", "user_property", {{"name", Json(name)}, {"value", Json(value)}});
}

void AnalyticsService::SetUserId(const std::string& userId) {
    journal.Write("analytics", "user_id", {{"value", Json(userId)}});
}

void SocialAppEvents::LogAppEvent(const std::string& name, const Parameters& parameters,
                                  std::optional<double> valueToSum) {
    Json::Object fields{{"name", Json(name)}, {"parameters", Json(AsObject(parameters))}};
    // Left out when absent, so a reader can tell no value from a value of 0.
    if (valueToSum) fields.Set("value_to_sum", Json(*valueToSum));
    journal.Write("social", "event", std::move(fields));
}

void SocialAppEvents::LogPurchase(double price, const std::string& currency, const Parameters& parameters) {
    Json::Object fields{{"price", Json(price)}, {"parameters", Json(AsObject(parameters))}};
    if (!currency.empty()) fields.Set("currency", Json(currency));
    journal.Write("social", "purchase", std::move(fields));
}

void SocialAppEvents::UpdateUserProperties(const Parameters& properties) {
    journal.Write("social", "user_properties", {{"values", Json(AsObject(properties))}});
}

void SocialAppEvents::SetUserId(const std::string& userId) {
    journal.Write("social", "user_id", {{"value", Json(userId)}});
}

void CrashKeys::SetCustomKey(const std::string& key, const std::string& value) {
    journal.Write("crash", "key", {{"name", Json(key)}, {"value", Json(value)}});
}

void CrashKeys::SetUserId(const std::string& userId) {
    journal.Write("crash", "user_id", {{"value", Json(userId)}});
}

void AttributionService::SetAndroidAppId(const std::string& id) {
    androidId = id;
}

void AttributionService::SetIosAppId(const std::string& id) {
    iosId = id;
}

void AttributionService::Start() {
    // Both ids are written as they stand now, so they must be set before. The flag changes after
    // the write, which makes the first line "start" and later ones "restart".
    journal.Write("attribution", started ? "restart" : "start",
                  {{"android_app_id", Json(androidId)}, {"ios_app_id", Json(iosId)}});
    started = true;
}

} // namespace varelon
