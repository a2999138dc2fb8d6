/*
 * Holds the one call log that the content tests read and registers their types with the engine,
 * each with the fields and methods listed here.
 */
#include "ContentTestTypes.h"

#include "engine/core/Registration.h"

namespace test {
// Built on the first call and shared by the whole process, so entries stay until a test clears
// them.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
} // namespace test

ENGINE_TYPE(test::Logger, "Test.Logger", engine::Component, FIELD(label));
ENGINE_ENUM(test::Side, "Test.Side", Angel, Devil);
ENGINE_RECORD(test::Info, "Test.Info", FIELD(id), FIELD(name), FIELD(entries));
ENGINE_TYPE(test::DoorSettings, "Test.DoorSettings", engine::ConfigAsset, FIELD(openTime), FIELD(names), FIELD(next));
ENGINE_TYPE(test::Light, "Test.Light", engine::Component, METHOD(OnOpened));
ENGINE_TYPE(test::Door, "Test.Door", engine::Component, FIELD(speed), FIELD(side), FIELD(count), FIELD(tags),
            FIELD(target), FIELD(partner), FIELD(light), FIELD(outside), FIELD(settings), FIELD(info), FIELD(curve),
            FIELD(opened));
