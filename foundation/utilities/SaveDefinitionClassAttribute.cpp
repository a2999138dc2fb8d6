/*
 * Holds the process-wide list of save classes, filled by the static registrars at start-up, and
 * answers lookups in it by full name or by C++ type. Register also captures every field's value at
 * that moment, and RestoreDefaults writes those values back. Lookups scan the list in marking
 * order and give null for a class that is not marked.
 */
#include "foundation/utilities/SaveDefinitionClassAttribute.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <memory>

namespace Pellarin::Utilities {

namespace {

// Stable addresses: the save manager keeps pointers to the entries.
std::deque<SaveClassInfo>& Marked() {
    // Built on the first call, so a registrar running during static initialization finds the list
    // ready whatever the link order.
    static std::deque<SaveClassInfo> marked;
    return marked;
}

} // namespace

void SaveDefinitionClassAttribute::Register(SaveClassInfo saveClass) {
    // A clash of either name or type refuses the mark, so each Find overload has at most one
    // match.
    if (Find(saveClass.fullName) != nullptr || Find(saveClass.type) != nullptr) {
        engine::Log::Error("{0} is already marked as a save class; the second mark is ignored.", saveClass.fullName);
        return;
    }
    saveClass.defaults.clear();
    for (const SaveFieldInfo& field : saveClass.fields) saveClass.defaults.push_back(field.keep());
    Marked().push_back(std::move(saveClass));
}

void SaveDefinitionClassAttribute::RestoreDefaults() {
    for (const SaveClassInfo& saveClass : Marked())
        for (const auto& restore : saveClass.defaults) restore();
}

std::vector<const SaveClassInfo*> SaveDefinitionClassAttribute::MarkedClasses() {
    std::vector<const SaveClassInfo*> classes;
    for (const SaveClassInfo& saveClass : Marked()) classes.push_back(&saveClass);
    return classes;
}

const SaveClassInfo* SaveDefinitionClassAttribute::Find(std::string_view fullName) {
    for (const SaveClassInfo& saveClass : Marked()) {
        if (saveClass.fullName == fullName) return &saveClass;
    }
    return nullptr;
}

const SaveClassInfo* SaveDefinitionClassAttribute::Find(std::type_index type) {
    for (const SaveClassInfo& saveClass : Marked()) {
        if (saveClass.type == type) return &saveClass;
    }
    return nullptr;
}

std::string SaveDefinitionClassAttribute::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle hands over a malloc'ed buffer, hence std::free; the pointer must outlive
    // cppName, which views into it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view cppName = status == 0 && demangled != nullptr ? demangled.get() : type.name();
    std::string name;
    for (size_t i = 0; i < cppName.size(); ++i) {
        // The extra step skips the second colon, so `A::B` becomes `A.B` while a single colon is
        // copied unchanged.
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += cppName[i];
        }
    }
    return name;
}

} // namespace Pellarin::Utilities
