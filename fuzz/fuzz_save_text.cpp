// Feeds arbitrary bytes to the save-text reader as the stored text of a class holding every
// value kind. The reader may refuse a text (SaveFormatError, engine::ArgumentError) but must
// never crash or hang, and whatever it accepted must write out as strict JSON that it reads
// again without error, unless a float became infinite (the one value the format cannot carry).
#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "foundation/utilities/SaveFormatError.h"
#include "foundation/utilities/SaveSystemDeserializer.h"
#include "foundation/utilities/SaveSystemSerializer.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzSave {

enum class Side : int32_t { Angel, Devil };

struct Plot {
    int32_t level = 0;
    std::optional<std::string> owner;
    std::vector<engine::Vector2Int> cells;
    static auto SaveFields() {
        using Pellarin::Utilities::SaveMember;
        return std::tuple{SaveMember("level", &Plot::level), SaveMember("owner", &Plot::owner),
                          SaveMember("cells", &Plot::cells)};
    }
};

class Everything {
public:
    static std::string Name;
    static bool Flag;
    static float Ratio;
    static double Precise;
    static int32_t Count;
    static int64_t Big;
    static uint8_t Small;
    static Side Team;
    static engine::Vector2 Aim;
    static engine::Vector2Int Cell;
    static engine::Vector3 Spot;
    static engine::Vector4 Tint4;
    static engine::Quaternion Turn;
    static engine::Color Paint;
    static engine::Rect Frame;
    static engine::Bounds Box;
    static std::vector<std::string> Names;
    static std::array<float, 2> Pair;
    static std::map<int32_t, std::vector<engine::Bounds>> ById;
    static std::map<std::string, std::optional<engine::Color>> ByName;
    static Plot Home;
    static std::optional<std::vector<Plot>> Plots;
    static std::vector<std::vector<std::optional<Side>>> Nested;
};

std::string Everything::Name;
bool Everything::Flag;
float Everything::Ratio;
double Everything::Precise;
int32_t Everything::Count;
int64_t Everything::Big;
uint8_t Everything::Small;
Side Everything::Team;
engine::Vector2 Everything::Aim;
engine::Vector2Int Everything::Cell;
engine::Vector3 Everything::Spot;
engine::Vector4 Everything::Tint4;
engine::Quaternion Everything::Turn;
engine::Color Everything::Paint;
engine::Rect Everything::Frame;
engine::Bounds Everything::Box;
std::vector<std::string> Everything::Names;
std::array<float, 2> Everything::Pair;
std::map<int32_t, std::vector<engine::Bounds>> Everything::ById;
std::map<std::string, std::optional<engine::Color>> Everything::ByName;
Plot Everything::Home;
std::optional<std::vector<Plot>> Everything::Plots;
std::vector<std::vector<std::optional<Side>>> Everything::Nested;

} // namespace FuzzSave

ENGINE_ENUM(FuzzSave::Side, "FuzzSave.Side", Angel, Devil);

SAVE_DEFINITION_CLASS(FuzzSave::Everything, "FuzzSave.Everything", SAVE_FIELD(Name), SAVE_FIELD(Flag), SAVE_FIELD(Ratio),
                      SAVE_FIELD(Precise), SAVE_FIELD(Count), SAVE_FIELD(Big), SAVE_FIELD(Small), SAVE_FIELD(Team),
                      SAVE_FIELD(Aim), SAVE_FIELD(Cell), SAVE_FIELD(Spot), SAVE_FIELD(Tint4), SAVE_FIELD(Turn),
                      SAVE_FIELD(Paint), SAVE_FIELD(Frame), SAVE_FIELD(Box), SAVE_FIELD(Names), SAVE_FIELD(Pair),
                      SAVE_FIELD(ById), SAVE_FIELD(ByName), SAVE_FIELD(Home), SAVE_FIELD(Plots), SAVE_FIELD(Nested));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Pellarin::Utilities;
    static const SaveClassInfo& saveClass = *SaveDefinitionClassAttribute::Find("FuzzSave.Everything");
    static engine::LogCapture quiet; // enum errors are logged; keep the run's output clean
    quiet.Clear();

    for (const SaveFieldInfo& field : saveClass.fields) field.reset();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        SaveSystemDeserializer::Deserialize(text, saveClass);
    } catch (const SaveFormatError&) {
        return 0;
    } catch (const engine::ArgumentError&) {
        return 0;
    }

    std::string written;
    try {
        written = SaveSystemSerializer::SerializeType(saveClass);
    } catch (const SaveFormatError&) {
        return 0; // a null element or value was read: the writer refuses it, as it must
    }
    if (written.find("Infinity") != std::string::npos || written.find("NaN") != std::string::npos) return 0;
    const engine::JsonDocument again = engine::JsonDocument::Parse(written, engine::JsonSyntax::Strict);
    if (!again.IsValid()) std::abort();
    try {
        SaveSystemDeserializer::Deserialize(written, saveClass);
    } catch (const engine::Error&) {
        std::abort(); // the reader refuses what the writer wrote
    }
    return 0;
}
