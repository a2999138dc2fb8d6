/*
 * Moves the static fields of marked classes to and from the preference store: saving turns them
 * into one text per class, loading parses that text back, and deleting stores an empty text and
 * resets the fields. The bulk calls run the single-class calls in list order and then raise their
 * own event. Loading and saving accept only classes in a list fixed on first use, while resetting
 * searches the current marks. The component part only decides which instance is registered and
 * starts the automatic load: OnAfterLoad claims the registration, OnCreate checks it and OnDestroy
 * releases it.
 */
#include "foundation/utilities/SaveManager.h"

#include "foundation/utilities/SaveSystemDeserializer.h"
#include "foundation/utilities/SaveSystemSerializer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"

#include <functional>

namespace Pellarin::Utilities {

namespace {

constexpr std::string_view kNoSaveClass = "Could not find any class with SaveDefinitionClass attribute.";

} // namespace

const std::vector<const SaveClassInfo*>& SaveManager::SaveClassList() {
    // Filled once, on the first call: a class marked later is absent from the list, so LoadClass
    // and SaveClass refuse it with a logged error.
    static const std::vector<const SaveClassInfo*> list = GetStaticTypesWithAttribute();
    return list;
}

std::vector<const SaveClassInfo*> SaveManager::GetStaticTypesWithAttribute() {
    return SaveDefinitionClassAttribute::MarkedClasses();
}

const SaveClassInfo* SaveManager::Listed(std::string_view fullName) {
    for (const SaveClassInfo* saveClass : SaveClassList()) {
        if (saveClass->fullName == fullName) return saveClass;
    }
    return nullptr;
}

void SaveManager::LoadAllClasses() {
    if (SaveClassList().empty()) {
        engine::Log::Info(kNoSaveClass);
        return;
    }
    for (const SaveClassInfo* saveClass : SaveClassList()) LoadClass(saveClass->fullName);
    // Raised even when some classes failed to load, because LoadClass logs a read error and
    // returns instead of throwing.
    OnAllSaveClassesLoaded.Raise();
}

void SaveManager::LoadClass(std::string_view fullName) {
    const SaveClassInfo* saveClass = Listed(fullName);
    if (saveClass == nullptr) {
        engine::Log::Error("{0} class is can not be loaded this type.", fullName);
        return;
    }
    const std::string text = engine::Prefs::GetString(saveClass->fullName, "");
    // A deleted class has an empty text and ends here too, with its fields untouched and no loaded
    // event.
    if (text.empty()) return;

    // A text read halfway must not leave the class half-changed: every field goes back.
    std::vector<std::function<void()>> kept;
    kept.reserve(saveClass->fields.size());
    for (const SaveFieldInfo& field : saveClass->fields) kept.push_back(field.keep());
    try {
        SaveSystemDeserializer::Deserialize(text, *saveClass);
    } catch (const engine::Error& error) {
        for (const auto& restore : kept) restore();
        engine::Log::Error("{0} class could not be loaded and keeps its values: {1}", saveClass->fullName, error.what());
        return;
    }

    if (IsShowDebugLog) {
        engine::Log::Info(text);
        engine::Log::Info("{0} class has been loaded successfully.", saveClass->fullName);
    }
    OnSaveClassLoaded.Raise(saveClass->fullName);
}

void SaveManager::SaveAllClasses() {
    if (SaveClassList().empty()) {
        engine::Log::Info(kNoSaveClass);
        return;
    }
    // SaveClass rethrows a write error, so the first class that cannot be written ends the loop:
    // later classes are not saved and the event below is not raised.
    for (const SaveClassInfo* saveClass : SaveClassList()) SaveClass(saveClass->fullName);
    OnAllSaveClassesSaved.Raise();
}

void SaveManager::SaveClass(std::string_view fullName) {
    const SaveClassInfo* saveClass = Listed(fullName);
    if (saveClass == nullptr) {
        engine::Log::Error("{0} class is can not be saved this type.", fullName);
        return;
    }
    // The text is completed before the store is touched; an exception during serialization
    // therefore leaves the previous save in place.
    std::string text;
    try {
        text = SaveSystemSerializer::SerializeType(*saveClass);
    } catch (const engine::Error& error) {
        engine::Log::Error("{0} class could not be saved and keeps its previous save: {1}", saveClass->fullName,
                           error.what());
        throw;
    }
    engine::Prefs::SetString(saveClass->fullName, text);
    if (IsShowDebugLog) {
        engine::Log::Info(text);
        engine::Log::Info("{0} class has been saved successfully.", saveClass->fullName);
    }
    OnSaveClassSaved.Raise(saveClass->fullName);
}

void SaveManager::DeleteSaveClass(std::string_view fullName) {
    const std::string name(fullName);
    // No lookup comes first: an unmarked name also gets an empty entry and a deleted event, while
    // ResetSaveClass does nothing for it.
    engine::Prefs::SetString(name, "");
    ResetSaveClass(name);
    if (IsShowDebugLog) engine::Log::Info("{0} class has been deleted successfully.", name);
    OnSaveClassDeleted.Raise(name);
}

void SaveManager::DeleteAllSaveClasses() {
    for (const SaveClassInfo* saveClass : SaveClassList()) DeleteSaveClass(saveClass->fullName);
    if (IsShowDebugLog) engine::Log::Info("All save classes have been deleted successfully.");
    OnAllSaveClassesDeleted.Raise();
}

void SaveManager::ResetSaveClass(std::string_view fullName) {
    const SaveClassInfo* saveClass = SaveDefinitionClassAttribute::Find(fullName);
    if (saveClass == nullptr) return;
    for (const SaveFieldInfo& field : saveClass->fields) field.reset();
}

bool SaveManager::ResetField(std::string_view fullName, std::string_view fieldName) {
    const SaveClassInfo* saveClass = SaveDefinitionClassAttribute::Find(fullName);
    if (saveClass == nullptr) return false;
    for (const SaveFieldInfo& field : saveClass->fields) {
        // Fields may share a name; the first one in declaration order is reset and the search
        // stops.
        if (field.name == fieldName) {
            field.reset();
            return true;
        }
    }
    return false;
}

void SaveManager::OnAfterLoad() {
    IsShowDebugLog = isShowDebugLog;
    // If components A and B load in that order before either is created, B replaces A here, and A
    // then finds itself unregistered in OnCreate and destroys itself.
    instance_ = engine::Ref<SaveManager>(this);
}

void SaveManager::OnCreate() {
    if (instance_.Get() != this) {
        engine::Log::Error("There is already another instance of SaveManager. You should avoid having two instances of "
                           "SaveManager at the same time. Destroying second instance that is attached to : {0}",
                           Owner().Name());
        DestroyImmediate();
        // Leaving at once keeps the rejected component from loading the classes or touching itself
        // after its destruction.
        return;
    }
    if (isAutoLoadAtAwake) LoadAllClasses();
}

void SaveManager::OnDestroy() {
    // The test matters when a rejected duplicate is destroyed: without it, the duplicate would
    // clear the registration of the component that stays.
    if (instance_.Get() == this) instance_ = nullptr;
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::SaveManager, "Pellarin.Utilities.SaveManager", engine::Component,
            FIELD(isAutoLoadAtAwake), FIELD(isFoldoutVariablesWhenLoad), FIELD(isShowDebugLog));
