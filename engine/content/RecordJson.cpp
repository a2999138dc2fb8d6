/*
 * Fills a record from JSON text and writes it back, field by field through its TypeInfo. The
 * header's templates supply that TypeInfo and, for copyable types, pass in a copy.
 */
#include "engine/content/RecordJson.h"

#include "engine/core/Registration.h"

#include <fmt/format.h>

namespace engine::detail {

std::optional<std::string> ReadRecordText(const TypeInfo& type, void* record, std::string_view text) {
    const JsonDocument document = JsonDocument::Parse(text, JsonSyntax::Strict);
    if (!document.IsValid()) return "malformed JSON at " + document.Error().ToString();
    ReadContext context;
    context.rejectUnknownFields = false;
    // Fields go straight into the record, so a failure midway leaves the earlier ones changed; the
    // header's copy absorbs that. Errors thrown by the after-load hooks are returned as text too.
    try {
        if (document.Root().Kind() != JsonKind::Object) context.Fail("expected a JSON object");
        ReadRecordFields(type, record, document.Root(), context);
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
