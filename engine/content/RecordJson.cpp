#include "engine/content/RecordJson.h"

#include "engine/core/Registration.h"

#include <fmt/format.h>

namespace engine::detail {

std::optional<std::string> ReadRecordText(const TypeInfo& type, void* record, std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return fmt::format("malformed JSON at byte {}", error.byte);
    }
    ReadContext context;
    context.rejectUnknownFields = false;
    try {
        if (!json.is_object()) context.Fail("expected a JSON object");
        ReadRecordFields(type, record, json, context);
        RecordHooks(type, record, true);
    } catch (const Error& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::string WriteRecordText(const TypeInfo& type, const void* record) {
    JsonWriter out;
    out.BeginObject();
    WriteRecordFields(type, record, out);
    out.EndObject();
    return out.Take();
}

} // namespace engine::detail
